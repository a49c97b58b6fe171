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

#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIScrollView : public UIView {
 public:
  using UIView::UIView;

  CGSize contentSize() const { return contentSize_; }
  void setContentSize(CGSize size) { contentSize_ = size; }

  UIEdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(UIEdgeInsets insets) { contentInset_ = insets; }

  UIEdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
  void setScrollIndicatorInsets(UIEdgeInsets insets) { scrollIndicatorInsets_ = insets; }

  CGPoint contentOffset() const { return bounds().origin; }
  // Moves the content at once and tells the delegate.
  void setContentOffset(CGPoint offset);
  // Moves the content; the delegate hears scrollViewDidScroll and, when
  // animated, scrollViewDidEndScrollingAnimation once the content is there.
  void setContentOffsetAnimated(CGPoint offset, bool animated);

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
};
