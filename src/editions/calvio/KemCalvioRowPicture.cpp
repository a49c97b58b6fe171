#include "editions/calvio/KemCalvioRowPicture.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/ZuImageLoader.h"

std::shared_ptr<ZuDocumentTopic> KemCalvioRowPicture::firstListTopic(const ZuDocument& document) {
  for (const auto& topic : document.documentTopics()) {
    if (topic && topic->documentTopicTypeCode() == "List") return topic;
  }
  return nullptr;
}

void KemCalvioRowPicture::loadImageOfElementIntoImageView(const ZuDocumentElement& image,
                                                          const std::shared_ptr<UIImageView>& imageView) {
  // The element's address already asks for the screen's pixels (twice the points).
  const std::string url = image.getImageUrlWithWidthHeight(imageView->bounds().width(), imageView->bounds().height());
  if (url.empty()) return;
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      url, imageView, "IconProfileDefault", ZuImageLoader::kRefreshCached, nullptr);
}
