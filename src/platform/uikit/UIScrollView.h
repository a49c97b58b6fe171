#pragma once
// UIScrollView: a view that shows a part of larger content. The content
// offset is the origin of its bounds; the insets add room around the content.
//
//   auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 480});
//   scroll->setContentSize({320, 2000});
//   scroll->setContentInset({64, 0, 0, 0});
//   scroll->setContentOffset({0, 100});     // the delegate hears scrollViewDidScroll
//
// The delegate is not owned.

#include <memory>

#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIScrollView : public UIView {
 public:
  // Seconds an animated change of the content offset takes.
  static constexpr double kScrollAnimationDuration = 0.3;

  // Clips its content to its bounds, as on the phone.
  explicit UIScrollView(CGRect frame = CGRectZero) : UIView(frame) { setClipsToBounds(true); }

  CGSize contentSize() const { return contentSize_; }
  void setContentSize(CGSize size) { contentSize_ = size; }

  UIEdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(UIEdgeInsets insets) { contentInset_ = insets; }

  UIEdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
  void setScrollIndicatorInsets(UIEdgeInsets insets) { scrollIndicatorInsets_ = insets; }

  CGPoint contentOffset() const { return bounds().origin; }
  // Moves the content at once and tells the delegate.
  void setContentOffset(CGPoint offset);
  // Moves the content; the delegate hears scrollViewDidScroll at once and,
  // when animated, scrollViewDidEndScrollingAnimation after
  // kScrollAnimationDuration on the main run loop.
  void setContentOffsetAnimated(CGPoint offset, bool animated);

  // Scrolls the least that shows the rectangle (content coordinates), its
  // top first when it is taller than the view, kept within the content and
  // its insets.
  void scrollRectToVisibleAnimated(CGRect rect, bool animated);

  // Single parts of the content size, insets and offset; each setter keeps
  // the other parts. The offset setters move without animation unless told.
  CGFloat contentSizeWidth() const { return contentSize_.width; }
  void setContentSizeWidth(CGFloat width) { contentSize_.width = width; }
  CGFloat contentSizeHeight() const { return contentSize_.height; }
  void setContentSizeHeight(CGFloat height) { contentSize_.height = height; }
  CGFloat contentInsetTop() const { return contentInset_.top; }
  void setContentInsetTop(CGFloat top) { contentInset_.top = top; }
  CGFloat contentInsetLeft() const { return contentInset_.left; }
  void setContentInsetLeft(CGFloat left) { contentInset_.left = left; }
  CGFloat contentInsetBottom() const { return contentInset_.bottom; }
  void setContentInsetBottom(CGFloat bottom) { contentInset_.bottom = bottom; }
  CGFloat contentInsetRight() const { return contentInset_.right; }
  void setContentInsetRight(CGFloat right) { contentInset_.right = right; }
  CGFloat scrollIndicatorInsetTop() const { return scrollIndicatorInsets_.top; }
  void setScrollIndicatorInsetTop(CGFloat top) { scrollIndicatorInsets_.top = top; }
  CGFloat scrollIndicatorInsetLeft() const { return scrollIndicatorInsets_.left; }
  void setScrollIndicatorInsetLeft(CGFloat left) { scrollIndicatorInsets_.left = left; }
  CGFloat scrollIndicatorInsetBottom() const { return scrollIndicatorInsets_.bottom; }
  void setScrollIndicatorInsetBottom(CGFloat bottom) { scrollIndicatorInsets_.bottom = bottom; }
  CGFloat scrollIndicatorInsetRight() const { return scrollIndicatorInsets_.right; }
  void setScrollIndicatorInsetRight(CGFloat right) { scrollIndicatorInsets_.right = right; }
  void setContentAndScrollIndicatorInsetTop(CGFloat top) { contentInset_.top = scrollIndicatorInsets_.top = top; }
  void setContentAndScrollIndicatorInsetLeft(CGFloat left) { contentInset_.left = scrollIndicatorInsets_.left = left; }
  void setContentAndScrollIndicatorInsetBottom(CGFloat bottom) {
    contentInset_.bottom = scrollIndicatorInsets_.bottom = bottom;
  }
  void setContentAndScrollIndicatorInsetRight(CGFloat right) {
    contentInset_.right = scrollIndicatorInsets_.right = right;
  }
  CGFloat contentOffsetX() const { return contentOffset().x; }
  void setContentOffsetX(CGFloat x) { setContentOffsetXAnimated(x, false); }
  void setContentOffsetXAnimated(CGFloat x, bool animated) {
    setContentOffsetAnimated({x, contentOffsetY()}, animated);
  }
  CGFloat contentOffsetY() const { return contentOffset().y; }
  void setContentOffsetY(CGFloat y) { setContentOffsetYAnimated(y, false); }
  void setContentOffsetYAnimated(CGFloat y, bool animated) {
    setContentOffsetAnimated({contentOffsetX(), y}, animated);
  }

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }

  // The control a pull past the top sets refreshing (ZuUIDriver::pullToRefresh); not a subview.
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  void setRefreshControl(std::shared_ptr<UIRefreshControl> control) { refreshControl_ = std::move(control); }

  std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  CGSize contentSize_;
  UIEdgeInsets contentInset_;
  UIEdgeInsets scrollIndicatorInsets_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool showsVerticalScrollIndicator_ = true;
  bool showsHorizontalScrollIndicator_ = true;
  std::weak_ptr<UIScrollViewDelegate> delegate_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
};
