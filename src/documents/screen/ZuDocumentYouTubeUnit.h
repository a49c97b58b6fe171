#pragma once
// ZuDocumentYouTubeUnit: a YouTube element on a document page: the
// embedded player of the video whose id is its "Url" (the last one
// counts), as wide as the unit and 9/16 of that high, playing inside the
// page. The screen keeps one of its players playing
// (ZuDocumentUnitContext::addYouTubePlayerView).
//
//   if (auto unit = ZuDocumentYouTubeUnit::addYouTubeVideoToViewElement(*element, *screen, 320)) ...
//
// Main thread only.

#include <memory>
#include <string>

#include "documents/screen/ZuDocumentElementUnit.h"

class YTPlayerView;

class ZuDocumentYouTubeUnit : public ZuDocumentElementUnit {
 public:
  // None without a video id.
  static std::shared_ptr<ZuDocumentYouTubeUnit> addYouTubeVideoToViewElement(const ZuDocumentElement& element,
                                                                             ZuDocumentUnitContext& context,
                                                                             CGFloat width);

  ZuDocumentYouTubeUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width,
                        const std::string& videoId);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
  const std::shared_ptr<YTPlayerView>& playerView() const { return playerView_; }

 private:
  std::shared_ptr<YTPlayerView> playerView_;
};
