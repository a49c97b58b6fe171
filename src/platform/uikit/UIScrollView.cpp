/*
 * Scrolls by moving the bounds origin: animated and rectangle requests end in setContentOffset,
 * which tells the delegate. Animation delays only the closing callback, not the offset.
 */
#include "platform/uikit/UIScrollView.h"

#include <algorithm>

void UIScrollView::setContentOffset(CGPoint offset) {
  if (offset == contentOffset()) return;
  setBounds({offset, bounds().size});
  setNeedsLayout();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
  setContentOffset(offset);
  if (!animated || !delegate()) return;
  // Held weakly so that a pending animation does not keep the view alive.
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(kScrollAnimationDuration, nullptr, [weak](bool) {
    auto self = std::static_pointer_cast<UIScrollView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

void UIScrollView::scrollRectToVisibleAnimated(CGRect rect, bool animated) {
  const CGSize size = bounds().size;
  auto axis = [](CGFloat offset, CGFloat length, CGFloat low, CGFloat high, CGFloat start, CGFloat end) {
    // The start is fitted last, so it wins when the rectangle is longer than the view. With offset
    // 0, length 100 and a rectangle from 150 to 180, the offset becomes 80.
    if (end > offset + length) offset = end - length;
    if (start < offset) offset = start;
    // Content smaller than the view puts high below low; raising it to low pins the offset there.
    return std::max(low, std::min(offset, std::max(low, high)));
  };
  const CGPoint offset{
      axis(contentOffsetX(), size.width, -contentInset_.left, contentSize_.width + contentInset_.right - size.width,
           rect.minX(), rect.maxX()),
      axis(contentOffsetY(), size.height, -contentInset_.top,
           contentSize_.height + contentInset_.bottom - size.height, rect.minY(), rect.maxY())};
  if (offset != contentOffset()) setContentOffsetAnimated(offset, animated);
}
