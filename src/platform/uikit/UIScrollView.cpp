#include "platform/uikit/UIScrollView.h"

void UIScrollView::setContentOffset(CGPoint offset) {
  if (offset == contentOffset()) return;
  setBounds({offset, bounds().size});
  setNeedsLayout();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
  setContentOffset(offset);
  if (!animated) return;
  if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
}
