#pragma once
// ZuDocumentVideoUnit: a video element on a document page: the element's
// player (ZuDocumentVideoFileView), as wide as the unit and 9/16 of that
// high, in the screen's style, muted with its own buttons when the screen
// shows an advertisement. The screen starts and pauses it
// (ZuDocumentUnitContext::addVideoFileView).
//
//   auto unit = ZuDocumentVideoUnit::addVideoToViewElement(*element, *screen, 375);
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentVideoFileView;

class ZuDocumentVideoUnit : public ZuDocumentElementUnit {
 public:
  ZuDocumentVideoUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width);
  static std::shared_ptr<ZuDocumentVideoUnit> addVideoToViewElement(const ZuDocumentElement& element,
                                                                    ZuDocumentUnitContext& context, CGFloat width) {
    return std::make_shared<ZuDocumentVideoUnit>(element, context, width);
  }

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
  const std::shared_ptr<ZuDocumentVideoFileView>& videoView() const { return videoView_; }
  // Takes the player apart with the page.
  void reset() override;

 private:
  std::shared_ptr<ZuDocumentVideoFileView> videoView_;
};
