/*
 * Turns a graph element, a record's values and the wanted look into one request to the Documents
 * service, and passes the download's outcome to the caller. The caller's own parameters come
 * first; the graph id, the values, the size and the colours are appended in that order.
 */
#include "documents/internal/ZuDocumentGraphImage.h"

#include <cstdio>
#include <string>
#include <utility>

#include "documents/ZuDocumentElement.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"

void ZuDocumentGraphImage::load(ZuDocumentServices::Parameters parameters, const ZuDocumentElement& element,
                                const Values& values, const std::shared_ptr<UIColor>& backgroundColor,
                                const std::shared_ptr<UIColor>& foregroundColor, float width, float height,
                                OnLoaded onLoaded) {
  constexpr std::int32_t kGraph = 22;
  // Returns before any request and without running onLoaded, so a caller cannot count on the
  // completion for other element types.
  if (element.documentElementType() != kGraph) return;
  parameters.emplace_back(
      "DocumentElementGraphId",
      NSString::stringByStrippingBrackets(element.getDocumentPropertyValueWithDocumentPropertyCode("ElementId")));
  for (const auto& value : values) {
    // The order of the tests matters: the entry and then its optional text are checked before
    // being dereferenced. Null entries and values with a missing or empty text add no parameter.
    if (!value || !value->documentPropertyValue() || value->documentPropertyValue()->empty()) continue;
    parameters.emplace_back(value->documentPropertyCode(),
                            NSString::stringByStrippingBrackets(*value->documentPropertyValue()));
  }
  // Rounds to a whole number with no decimal sign, so 299.6 is sent as "300".
  const auto pixels = [](float size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(size));
    return std::string(text);
  };
  // Zero and negative sizes leave the parameter out, and the request then names no size for that
  // side.
  if (width > 0) parameters.emplace_back("ImageWidth", pixels(width));
  if (height > 0) parameters.emplace_back("ImageHeight", pixels(height));
  if (backgroundColor) {
    parameters.emplace_back("DocumentGraphBackgroundColor", KemColor::toDecimalWithColor(backgroundColor));
  }
  if (foregroundColor) {
    parameters.emplace_back("DocumentGraphForegroundColor", KemColor::toDecimalWithColor(foregroundColor));
  }
  // The download is capped at the size limit for images.
  ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(
      ZuDocumentServices::urlWithServiceParameters("Documents", parameters),
      ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kImage), std::move(onLoaded));
}
