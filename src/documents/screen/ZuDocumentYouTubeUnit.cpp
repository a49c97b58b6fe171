/*
 * Turns an element's video id into an embedded player in a 16:9 unit, 180 high at width 320.
 * Callers go through the factory, which reads the id first, since the constructor does not check
 * it.
 */
#include "documents/screen/ZuDocumentYouTubeUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "platform/uikit/YTPlayerView.h"

std::shared_ptr<ZuDocumentYouTubeUnit> ZuDocumentYouTubeUnit::addYouTubeVideoToViewElement(
    const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width) {
  std::string videoId;
  // Runs through the whole list, so a later "Url" wins even when it is empty: "abc" followed by ""
  // gives no unit.
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Url") videoId = property->documentPropertyValue();
  }
  if (videoId.empty()) return nullptr;
  return std::make_shared<ZuDocumentYouTubeUnit>(element, context, width, videoId);
}

ZuDocumentYouTubeUnit::ZuDocumentYouTubeUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context,
                                             CGFloat width, const std::string& videoId)
    : ZuDocumentElementUnit(element, {0, 0, width, width * 9 / 16}, element.visibilityExpressions()) {
  playerView_ = std::make_shared<YTPlayerView>(CGRect{0, 0, width, width * 9 / 16});
  playerView_->loadWithVideoIdPlayerVars(videoId, {{"playsinline", 1}});
  context.addYouTubePlayerView(*playerView_);
  addSubview(playerView_);
}
