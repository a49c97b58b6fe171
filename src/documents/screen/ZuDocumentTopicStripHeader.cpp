/*
 * Draws the page indicator that the document's header mode asks for, and nothing for modes other
 * than 0 and 1. After the strip moves, setTopicPositionForViewAtPosX either rebuilds the bullets
 * or shifts and recolours the slider's labels. Hidden topics get no label, so label positions
 * agree with visible page numbers. The bullets' height is provisional until
 * placeBulletsAboveFooterAt pins it, and resetForBuild frees it again.
 */
#include "documents/screen/ZuDocumentTopicStripHeader.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuDocumentTopicStripHeader::ZuDocumentTopicStripHeader(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

void ZuDocumentTopicStripHeader::setTopicBullets() {
  if (screen_->document()->documentTypeTopicHeaderViewMode() != 1 || screen_->topicCount() <= 1) return;
  // This runs on each page change in mode 1, so the former row has to go first or rows would pile
  // up.
  if (topicBulletsView_) topicBulletsView_->removeFromSuperview();
  const CGFloat n = screen_->currentTopicCount();
  const CGFloat gap = ZuDocumentIdiom::tabletOr(10, 5);
  const CGFloat size = ZuDocumentIdiom::tabletOr(15, 10);
  // Three bullets of 10 with gaps of 5 take 40, which centres the row at x 140 on a page 320 wide.
  // Without the check for 0, an empty row would get a negative width.
  const CGFloat rowWidth = n > 0 ? size * n + gap * (n - 1) : 0;
  // Once pinned, the row keeps its height through later rebuilds; before that it stands a fixed
  // distance above the screen's bottom.
  const CGFloat y = topicBulletsViewFrame_ ? topicBulletsViewFrame_->origin.y
                                           : screen_->height() - ZuDocumentIdiom::tabletOr(150, 100);
  topicBulletsView_ = std::make_shared<UIView>(CGRect{(screen_->pageWidth() - rowWidth) * 0.5, y, rowWidth, size});
  // Read from the strip itself, not from the x given to setTopicPositionForViewAtPosX, so the
  // strip must be moved first.
  const std::int32_t current = screen_->paging().currentVisibleTopicIndex();
  for (std::int32_t i = 0; i < screen_->currentTopicCount(); ++i) {
    auto bullet = std::make_shared<UIView>(CGRect{i * (size + gap), 0, size, size});
    bullet->setClipsToBounds(true);
    // Half the bullet's size, which makes it a circle; change both together.
    bullet->layer()->setCornerRadius(ZuDocumentIdiom::tabletOr(7.5, 5));
    bullet->setBackgroundColor(current == i + 1 ? screen_->documentViewerStyle()->buttonBackgroundColor()
                                                : KemColor::grayTextColor());
    topicBulletsView_->addSubview(bullet);
  }
  screen_->addSubview(topicBulletsView_);
}

void ZuDocumentTopicStripHeader::setTopicSlider() {
  if (screen_->document()->documentTypeTopicHeaderViewMode() != 0 || screen_->topicCount() < 2) return;
  if (topicSliderBackground_) topicSliderBackground_->removeFromSuperview();
  if (topicSliderItems_) topicSliderItems_->removeFromSuperview();
  const CGFloat W = screen_->pageWidth();
  // A label is half a page wide and the first starts at a quarter, so it is centred. At width 320
  // the labels start at 80, 240 and 400, and the next name shows halfway at the right edge.
  std::int32_t labelX = static_cast<std::int32_t>(W * 0.25);
  topicItemWidth_ = static_cast<std::int32_t>(W * 0.5);
  const auto& strip = screen_->topicViewer();
  // The strip must exist by now. It gives up the slider's height at its top and keeps its x and
  // width.
  strip->setFrame({strip->originX(), kSliderHeight, strip->width(), screen_->pageHeight() - kSliderHeight});
  topicSliderBackground_ = std::make_shared<UIView>(CGRect{strip->originX(), 0, strip->width(), kSliderHeight});
  topicSliderBackground_->setBackgroundColor(screen_->documentViewerStyle()->topicSliderBackgroundColor());
  topicSliderItems_ = std::make_shared<UIView>(topicSliderBackground_->frame());
  topicSliderItems_->setBackgroundColor(UIColor::clearColor());
  bool first = true;
  const auto answers = screen_->answers();
  for (const auto& topic : screen_->topics()) {
    if (!screen_->expressionsHold(topic->visibilityExpressions(), answers)) continue;
    auto label = std::make_shared<UILabel>(
        CGRect{static_cast<CGFloat>(labelX), 0, static_cast<CGFloat>(topicItemWidth_), kSliderHeight});
    label->setText(topic->documentTopicName());
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::colorWithWhiteAlpha(first ? 0.333 : 0.573, 1));
    topicSliderItems_->addSubview(label);
    labelX += topicItemWidth_;
    first = false;
  }
  // labelX has moved past the last label, so it is the right edge of the row: 560 for three labels
  // at width 320.
  topicSliderItems_->setWidth(labelX);
  screen_->addSubview(topicSliderBackground_);
  screen_->addSubview(topicSliderItems_);
  // Comes last because it needs the finished labels; it replaces the strip's x, taken over above,
  // with the slider's own and sets the final colours.
  setTopicPositionForViewAtPosX(static_cast<std::int32_t>(strip->originX()));
}

void ZuDocumentTopicStripHeader::setTopicPositionForViewAtPosX(std::int32_t x) {
  const std::int32_t mode = screen_->document()->documentTypeTopicHeaderViewMode();
  if (mode == 1) {
    setTopicBullets();
    return;
  }
  if (mode != 0 || !topicSliderItems_) return;
  // The page is rounded to the nearest and counted from 0. At width 320, x -159 gives 0, x -160
  // gives 1 and x -640 gives 2.
  const float W = static_cast<float>(screen_->pageWidth());
  const auto& labels = topicSliderItems_->subviews();
  // A screen not laid out yet has no page width, and so no page past the
  // first; nor is there a label past the last to move to.
  const float page = W > 0 ? std::floor((std::fabs(static_cast<float>(x)) - W * 0.5f) / W) + 1 : 0;
  const auto k = static_cast<std::int32_t>(std::clamp(page, 0.0f, static_cast<float>(labels.size())));
  // One label width per page brings the chosen label to the centre: for page 2 at width 320 the
  // row moves to -320, and the label at 400 shows at 80.
  topicSliderItems_->setOriginX(-static_cast<CGFloat>(k) * topicItemWidth_);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(labels[i])) {
      label->setTextColor(UIColor::colorWithWhiteAlpha(static_cast<std::int32_t>(i) == k ? 0.333 : 0.573, 1));
    }
  }
}

void ZuDocumentTopicStripHeader::placeBulletsAboveFooterAt(CGFloat bottom) {
  // Just the first call after resetForBuild that finds bullets counts, so pages laid out later
  // don't move them. With a footer top of 500 and bullets 10 high, y becomes 482.
  if (topicBulletsViewFrame_ || !topicBulletsView_) return;
  topicBulletsViewFrame_ = CGRect{topicBulletsView_->originX(), bottom - topicBulletsView_->height() - 8,
                                  topicBulletsView_->width(), topicBulletsView_->height()};
  topicBulletsView_->setFrame(*topicBulletsViewFrame_);
}

void ZuDocumentTopicStripHeader::removeBullets() {
  // The pinned frame is kept, so bullets made again before the next build return to the same
  // height.
  if (topicBulletsView_) topicBulletsView_->removeFromSuperview();
  topicBulletsView_.reset();
}

void ZuDocumentTopicStripHeader::removeSlider() {
  if (topicSliderBackground_) topicSliderBackground_->removeFromSuperview();
  if (topicSliderItems_) topicSliderItems_->removeFromSuperview();
  // With the items gone, setTopicPositionForViewAtPosX does nothing in mode 0 until setTopicSlider
  // runs again. The strip's frame is not changed here.
  topicSliderBackground_.reset();
  topicSliderItems_.reset();
}
