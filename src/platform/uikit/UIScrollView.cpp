#include "platform/uikit/UIScrollView.h"

void UIScrollView::setContentOffset(CGPoint offset) {
  if (offset == contentOffset()) return;
  setBounds({offset, bounds().size});
  setNeedsLayout();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
  setContentOffset(offset);
  if (!animated || !delegate()) return;
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(kScrollAnimationDuration, nullptr, [weak](bool) {
    auto self = std::static_pointer_cast<UIScrollView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}
