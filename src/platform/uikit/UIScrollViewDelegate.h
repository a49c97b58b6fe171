#pragma once
// UIScrollViewDelegate: what a scroll view tells the object that follows its
// scrolling. Every operation is optional.

class UIScrollView;

class UIScrollViewDelegate {
 public:
  virtual ~UIScrollViewDelegate() = default;

  // After every change of the content offset.
  virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
  // When a person starts dragging the content.
  virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
  // When a person lifts the finger; decelerate says whether it keeps moving.
  virtual void scrollViewDidEndDraggingWillDecelerate(UIScrollView& /*scrollView*/, bool /*decelerate*/) {}
  // When an animated change of the offset has finished.
  virtual void scrollViewDidEndScrollingAnimation(UIScrollView& /*scrollView*/) {}
};
