/*
 * Fills a page unit with a video element's player: the constructor sizes, builds and registers it
 * with the screen, and reset goes to the player before the base unit.
 */
#include "documents/screen/ZuDocumentVideoUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentVideoFileView.h"
#include "documents/screen/ZuDocumentUnitContext.h"

ZuDocumentVideoUnit::ZuDocumentVideoUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context,
                                         CGFloat width)
    : ZuDocumentElementUnit(element, CGRect{0, 0, width, width * 9 / 16}, element.visibilityExpressions()) {
  const auto& style = context.documentViewerStyle();
  // The style may be null, which counts as no advertisement.
  videoView_ = std::make_shared<ZuDocumentVideoFileView>(bounds(), element, style,
                                                         style && style->isAdvertisement());
  addSubview(videoView_);
  videoView_->build();
  context.addVideoFileView(*videoView_);
}

void ZuDocumentVideoUnit::reset() {
  if (videoView_) videoView_->reset();
  ZuDocumentElementUnit::reset();
}
