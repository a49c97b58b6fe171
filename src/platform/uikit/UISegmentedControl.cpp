/*
 * Keeps a vector of segments, each holding a label subview, and one selected index that follows
 * its segment as others come and go. Changes to titles, images or the selection end in
 * updateLabels(), which rewrites texts and colours and asks for layout; layoutSubviews() then
 * shares out the width. A tap is turned back into an index by the same division, and that path
 * alone sends ValueChanged. An index out of range is ignored or answered with an empty value,
 * except on insertion, where it appends.
 */
#include "platform/uikit/UISegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UITouch.h"

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& titles) {
  for (const auto& title : titles) insertSegmentWithTitleAtIndexAnimated(title, numberOfSegments(), false);
  sizeToFit();
}

void UISegmentedControl::setSelectedSegmentIndex(std::int64_t index) {
  if (index != kNoSegment && !isIndex(index)) return;
  selected_ = index;
  updateLabels();
}

void UISegmentedControl::insertSegmentWithTitleAtIndexAnimated(const std::string& title, std::int64_t index,
                                                               bool /*animated*/) {
  Segment segment;
  segment.title = title;
  segment.label = std::make_shared<UILabel>();
  segment.label->setTextAlignment(NSTextAlignment::Center);
  // A title wider than its segment is shortened, not wrapped.
  segment.label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
  segment.label->setFont(UIFont::systemFontOfSize(13));
  addSubview(segment.label);
  // A negative index appends too. The new segment is not counted yet, so numberOfSegments() is the
  // position just past the last one.
  const auto at = index < 0 || index > numberOfSegments() ? numberOfSegments() : index;
  segments_.insert(segments_.begin() + at, std::move(segment));
  // Keeps the same segment selected: with 1 selected, inserting at 0 or 1 makes it 2, while
  // inserting at 2 leaves it at 1.
  if (selected_ != kNoSegment && selected_ >= at) ++selected_;
  updateLabels();
}

void UISegmentedControl::removeSegmentAtIndexAnimated(std::int64_t index, bool /*animated*/) {
  if (!isIndex(index)) return;
  // Taken out of the view tree before the erase, which drops the vector's hold on the label.
  segments_[static_cast<std::size_t>(index)].label->removeFromSuperview();
  segments_.erase(segments_.begin() + index);
  // With 2 selected, removing 0 makes it 1 and removing 2 itself leaves nothing selected. No event
  // is sent either way.
  if (selected_ == index) {
    selected_ = kNoSegment;
  } else if (selected_ > index) {
    --selected_;
  }
  updateLabels();
}

void UISegmentedControl::removeAllSegments() {
  while (!segments_.empty()) removeSegmentAtIndexAnimated(0, false);
}

std::optional<std::string> UISegmentedControl::titleForSegmentAtIndex(std::int64_t index) const {
  return isIndex(index) ? segments_[static_cast<std::size_t>(index)].title : std::nullopt;
}

void UISegmentedControl::setTitleForSegmentAtIndex(const std::string& title, std::int64_t index) {
  if (!isIndex(index)) return;
  auto& segment = segments_[static_cast<std::size_t>(index)];
  segment.title = title;
  // A segment has a title or an image, not both. sizeThatFits() looks at the image first, so one
  // left here would be measured in place of the new title.
  segment.image.reset();
  updateLabels();
}

std::shared_ptr<UIImage> UISegmentedControl::imageForSegmentAtIndex(std::int64_t index) const {
  return isIndex(index) ? segments_[static_cast<std::size_t>(index)].image : nullptr;
}

void UISegmentedControl::setImageForSegmentAtIndex(std::shared_ptr<UIImage> image, std::int64_t index) {
  if (!isIndex(index)) return;
  auto& segment = segments_[static_cast<std::size_t>(index)];
  segment.image = std::move(image);
  segment.title.reset();
  updateLabels();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(std::int64_t index) const {
  return isIndex(index) && segments_[static_cast<std::size_t>(index)].enabled;
}

void UISegmentedControl::setEnabledForSegmentAtIndex(bool enabled, std::int64_t index) {
  if (isIndex(index)) segments_[static_cast<std::size_t>(index)].enabled = enabled;
}

std::shared_ptr<UILabel> UISegmentedControl::segmentViewAtIndex(std::int64_t index) const {
  return isIndex(index) ? segments_[static_cast<std::size_t>(index)].label : nullptr;
}

void UISegmentedControl::setSelectedTitleColor(std::shared_ptr<UIColor> color) {
  selectedTitleColor_ = std::move(color);
  updateLabels();
}

void UISegmentedControl::updateLabels() {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    auto& label = *segments_[i].label;
    label.setText(segments_[i].title.value_or(""));
    const bool selected = static_cast<std::int64_t>(i) == selected_;
    label.setTextColor(!selected ? tintColor() : selectedTitleColor_ ? selectedTitleColor_ : UIColor::whiteColor());
  }
  setNeedsLayout();
}

// The size offered is ignored. Widths are rounded up before comparing: titles 30.2 and 41.5 wide
// count as 31 and 42, giving (42 + 20) * 2 = 124 by 29. With no segments the width is 0.
CGSize UISegmentedControl::sizeThatFits(CGSize /*size*/) const {
  CGFloat widest = 0;
  for (const auto& segment : segments_) {
    const CGFloat width = segment.image ? segment.image->size().width
                                        : NSString::widthWithFont(segment.title.value_or(""), *segment.label->font());
    widest = std::max(widest, std::ceil(width));
  }
  return {(widest + kSegmentPadding) * static_cast<CGFloat>(segments_.size()), kHeight};
}

void UISegmentedControl::layoutSubviews() {
  if (segments_.empty()) return;
  const CGFloat width = bounds().width() / static_cast<CGFloat>(segments_.size());
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    // Left edges are rounded down from the exact share, so rounding does not add up: three
    // segments in 100 points start at 0, 33 and 66, each 33 wide.
    segments_[i].label->setFrame(
        {std::floor(width * static_cast<CGFloat>(i)), 0, std::floor(width), bounds().height()});
  }
}

void UISegmentedControl::touchesEnded(UITouch& touch) {
  if (!isEnabled() || segments_.empty()) return UIControl::touchesEnded(touch);
  // Action handlers may drop the last outside reference to the control, and its members are still
  // used after they run. The control must be owned by a shared_ptr for this call.
  auto keep = shared_from_this();
  UIControl::touchesEnded(touch);
  const CGPoint point = touch.locationInView(this);
  if (!pointInside(point)) return;
  // Uses the exact, unrounded share: in 100 points with three segments, x = 70 gives 70 / 33.33 =
  // 2.1, so index 2.
  const auto index = static_cast<std::int64_t>(point.x / (bounds().width() / static_cast<CGFloat>(segments_.size())));
  // Also refuses an index past the last segment, for which the answer is false.
  if (!isEnabledForSegmentAtIndex(index)) return;
  if (index == selected_ && !momentary_) return;
  // Set before the event goes out, so that a handler reading selectedSegmentIndex() sees the
  // tapped segment.
  selected_ = index;
  updateLabels();
  sendActionsForControlEvents(UIControlEventValueChanged);
  // A momentary control shows the selection only while it reports it.
  if (momentary_) setSelectedSegmentIndex(kNoSegment);
}

std::string UISegmentedControl::debugAttributes() const {
  return " selected=" + std::to_string(selected_) + UIControl::debugAttributes();
}
