/*
 * Goes through a document's topics and elements and stops at the first image element whose picture
 * the store cannot return; null topics and elements are skipped, and a document without image
 * elements lacks nothing.
 */
#include "organisations/internal/ZuAdvertisementImages.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"

bool ZuAdvertisementImages::documentLacksImages(const ZuDocument& document, const ZuDocumentManager& store) {
  for (const auto& topic : document.documentTopics()) {
    if (!topic) continue;
    for (const auto& element : topic->documentElements()) {
      if (element && element->documentElementType() == ZuDocumentElement::kImage &&
          !store.getImageWithDocumentElementId(element->documentElementId())) {
        return true;
      }
    }
  }
  return false;
}
