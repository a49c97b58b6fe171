/*
 * Shows one page at a time by shifting a wide strip sideways: x 0 shows the first page, and going
 * one page on moves x left by one page width. Button moves and jumps go through moveStripTo, which
 * holds them within the limits, while a drag sets the frame itself and is clamped on release. Page
 * numbers are read back from the strip's x, so no current page is stored. Call updateStripLimits
 * whenever the strip's width changes, before any move.
 */
#include "documents/screen/ZuDocumentTopicPaging.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentTopic.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentTopicStripHeader.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/UIPanGestureRecognizer.h"

namespace {

// In seconds; the drag also uses it to project the release speed, so a longer animation makes a
// flick carry further.
constexpr double kPageAnimation = 0.35;

}  // namespace

ZuDocumentTopicPaging::ZuDocumentTopicPaging(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

std::int32_t ZuDocumentTopicPaging::currentVisibleTopicIndex() const {
  const auto& strip = screen_->topicViewer();
  if (!strip || screen_->pageWidth() <= 0) return 1;
  // The fraction is cut off, not rounded: with a page width of 320, x -640 gives 3 and x -479
  // gives 2.
  return static_cast<std::int32_t>(std::fabs(strip->originX() / screen_->pageWidth())) + 1;
}

std::int32_t ZuDocumentTopicPaging::currentActualTopicIndex() const {
  // Walks the built pages until as many shown ones are passed as the visible index says. With
  // pages shown, hidden, shown, visible 2 is actual 3. If too few pages are shown, the visible
  // index is returned unchanged.
  const std::int32_t c = currentVisibleTopicIndex();
  const auto answers = screen_->answers();
  const auto& pages = screen_->topicsAndTopicViews();
  std::int32_t count = 0;
  for (std::size_t a = 0; a < pages.size(); ++a) {
    if (screen_->expressionsHold(pages[a].topic->visibilityExpressions(), answers)) ++count;
    if (count == c) return static_cast<std::int32_t>(a) + 1;
  }
  return c;
}

std::int32_t ZuDocumentTopicPaging::getVisibleTopicIndexWithCount(std::int32_t count) const {
  // The count is applied to the actual position, hidden pages included, and then turned into a
  // visible one. With pages shown, hidden, shown, a count of -1 from page 3 lands on hidden page 2
  // and gives visible 1. A target outside the pages is returned as it is, for toTopicAtIndex to
  // clamp.
  const std::int32_t target = currentActualTopicIndex() + count;
  const auto answers = screen_->answers();
  const auto& pages = screen_->topicsAndTopicViews();
  std::int32_t shown = 0;
  for (std::size_t a = 0; a < pages.size(); ++a) {
    if (screen_->expressionsHold(pages[a].topic->visibilityExpressions(), answers)) ++shown;
    if (static_cast<std::int32_t>(a) + 1 == target) return shown;
  }
  return target;
}

void ZuDocumentTopicPaging::updateStripLimits() {
  const auto& strip = screen_->topicViewer();
  // Three pages of 320 make a strip of 960 and a lower limit of -640, where the third page fills
  // the screen.
  topicViewerMinX_ = static_cast<std::int32_t>(screen_->pageWidth() - (strip ? strip->width() : 0));
  topicViewerMaxX_ = 0;
}

void ZuDocumentTopicPaging::moveStripTo(float x, bool animated) {
  auto strip = screen_->topicViewer();
  if (!strip) return;
  x = std::clamp(x, static_cast<float>(topicViewerMinX_), static_cast<float>(topicViewerMaxX_));
  const CGRect target{x, strip->originY(), strip->width(), strip->height()};
  if (animated) {
    UIView::animateWithDurationAnimations(kPageAnimation, [strip, target] { strip->setFrame(target); });
  } else {
    strip->setFrame(target);
  }
}

void ZuDocumentTopicPaging::toPreviousTopic() {
  const auto& strip = screen_->topicViewer();
  if (!strip) return;
  moveStripTo(static_cast<float>(strip->originX() + screen_->pageWidth()), true);
}

void ZuDocumentTopicPaging::toNextTopicWithValidation(bool validate) {
  const auto& strip = screen_->topicViewer();
  if (!strip) return;
  if (validate) {
    auto& validation = screen_->validation();
    validation.setButtonValidationMode(1);
    // The check counts all built pages from 0, so actual page 3 is passed as 2. When it fails the
    // strip stays where it is.
    if (!validation.hasValidInputAnswersForTopicWithIndex(currentActualTopicIndex() - 1)) return;
  }
  moveStripTo(static_cast<float>(strip->originX() - screen_->pageWidth()), true);
  screen_->stripHeader().setTopicPositionForViewAtPosX(static_cast<std::int32_t>(strip->originX()));
}

void ZuDocumentTopicPaging::toTopicAtIndex(std::int32_t index) {
  moveStripTo(static_cast<float>(-screen_->pageWidth() * (index - 1)), false);
  // The bullets or the topic slider show where the jump landed.
  if (const auto& strip = screen_->topicViewer()) {
    screen_->stripHeader().setTopicPositionForViewAtPosX(static_cast<std::int32_t>(strip->originX()));
  }
}

void ZuDocumentTopicPaging::onUserIsDragging(UIPanGestureRecognizer& recognizer) {
  auto dragged = recognizer.view();
  auto stripView = screen_->topicViewer();
  if (!stripView || !dragged) return;
  const double W = screen_->pageWidth();
  const double translation = recognizer.translationInView(*dragged).x;
  const double velocity = recognizer.velocityInView(*dragged).x;
  auto& strip = *stripView;
  if (recognizer.state() == UIGestureRecognizerState::Began) {
    // A pan's translation counts from its start, so x is computed from this stored place rather
    // than from the moving strip.
    topicViewerFirstX_ = strip.originX();
    topicViewerFirstY_ = strip.originY();
    topicViewerMaxPageX_ = velocity < 0 ? topicViewerFirstX_ - W : topicViewerFirstX_ + W;
  }
  // The limit follows the finger's current direction: one page at most.
  auto limited = [&](double x) {
    return velocity < 0 ? std::max(x, topicViewerMaxPageX_) : std::min(x, topicViewerMaxPageX_);
  };
  const double x = limited(topicViewerFirstX_ + translation);
  strip.setFrame({x, strip.originY(), strip.width(), strip.height()});
  if (recognizer.state() != UIGestureRecognizerState::Ended) return;
  // Adds the way the finger would still travel, then rounds to a page. At width 320, released at
  // -100 with velocity -400 gives -240 and lands on -320; with velocity -100 it gives -135 and
  // returns to 0.
  const double released = limited(x + velocity * kPageAnimation);
  double target = W * std::floor(static_cast<double>(static_cast<std::int64_t>(released)) / W + 0.5);
  // A page width of 0 makes the product NaN, which clamp would let through.
  if (std::isnan(target)) target = 0;
  target = std::clamp(target, static_cast<double>(topicViewerMinX_), static_cast<double>(topicViewerMaxX_));
  const CGRect frame{target, topicViewerFirstY_, strip.width(), strip.height()};
  UIView::animateWithDurationDelayOptionsAnimationsCompletion(
      kPageAnimation, 0, UIView::UIViewAnimationOptionCurveEaseOut, [stripView, frame] { stripView->setFrame(frame); },
      nullptr);
  screen_->stripHeader().setTopicPositionForViewAtPosX(static_cast<std::int32_t>(target));
}

void ZuDocumentTopicPaging::attachDragRecognizerToView(UIView& view) {
  if (!dragRecognizer_) {
    dragRecognizer_ = std::make_shared<UIPanGestureRecognizer>();
    // shared_from_this needs a shared_ptr to own this object already, so this can't move into the
    // constructor.
    dragRecognizer_->addTargetAction(shared_from_this(), &ZuDocumentTopicPaging::onUserIsDragging);
  }
  view.addGestureRecognizer(dragRecognizer_);
}

void ZuDocumentTopicPaging::detachDragRecognizer() {
  if (auto dragged = dragRecognizer_ ? dragRecognizer_->view() : nullptr) {
    dragged->removeGestureRecognizer(dragRecognizer_);
  }
  dragRecognizer_.reset();
}

void ZuDocumentTopicPaging::setBackStepOfBuiltTopicWithCount(std::int32_t count) {
  // The key must match what currentActualTopicIndex returns later, a position that counts hidden
  // pages too.
  topicBackButtons_[std::to_string(screen_->topicIndex())] = std::to_string(count);
}

bool ZuDocumentTopicPaging::toBackStepOfCurrentTopic() {
  const auto back = topicBackButtons_.find(std::to_string(currentActualTopicIndex()));
  if (back == topicBackButtons_.end()) return false;
  toTopicAtIndex(getVisibleTopicIndexWithCount(NSString::intValue(back->second)));
  return true;
}
