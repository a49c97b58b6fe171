#pragma once
// ZuDimmedBackgroundView: a dark blur over the whole window with the caller's
// view (the container) in its middle, shown for a time or until dismissed.
// The container waits below the visible area, slides up to the centre with
// a spring and takes the window's width less 60 points; dismissing slides
// it back down, fades the blur and reports through a block, once.
//
//   auto overlay = ZuDimmedBackgroundView::dimmedBackgroundViewWithContainerView(scoreCard);
//   overlay->setOnDidDismissDimmedBackgroundView([screen] { screen->refreshScore(); });
//   overlay->showWithDuration(3.0);   // visible after the 0.3 s fade, gone 3.0 s later
//
// A tap on the blur dismisses it when tapBackgroundToDismiss was YES when
// the overlay was made. Only a visible overlay can be dismissed: a tap or a
// timed dismissal while it fades in, while it is already going, or after
// it has gone, does nothing. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIView.h"

class ZuDimmedBackgroundView : public UIView {
 public:
  static constexpr CGFloat kSideMargin = 30;

  static std::shared_ptr<ZuDimmedBackgroundView> dimmedBackgroundView();
  static std::shared_ptr<ZuDimmedBackgroundView> dimmedBackgroundViewWithContainerView(
      const std::shared_ptr<UIView>& containerView);

  explicit ZuDimmedBackgroundView(CGRect frame, const std::shared_ptr<UIView>& containerView = nullptr);

  const std::shared_ptr<UIView>& containerView() const { return containerView_; }
  // Replaces the container; the new one waits below the visible area.
  void setContainerView(const std::shared_ptr<UIView>& containerView);
  const std::shared_ptr<UIView>& backgroundDimmingView() const { return backgroundDimmingView_; }
  bool tapBackgroundToDismiss() const { return tapBackgroundToDismiss_; }
  // Read when the overlay is made; a later change does not change the tap.
  void setTapBackgroundToDismiss(bool dismiss) { tapBackgroundToDismiss_ = dismiss; }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  bool isVisible() const { return isVisible_; }
  const std::function<void()>& onDidDismissDimmedBackgroundView() const { return onDidDismiss_; }
  void setOnDidDismissDimmedBackgroundView(std::function<void()> block) { onDidDismiss_ = std::move(block); }

  // Shows the overlay until dismissed.
  void show() { showWithDuration(-1); }
  // Shows the overlay; a positive duration dismisses it that many seconds
  // after it has become visible.
  void showWithDuration(double seconds);
  // Slides the container out and fades the blur; then reports and goes.
  void dismissDimmedBackgroundView();

 private:
  using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

  void buildBackgroundDimmingView();
  void connectBackgroundTap();
  void replaceContainerConstraints(Constraints constraints);
  Constraints waitingConstraints() const;
  Constraints centredConstraints() const;

  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> backgroundDimmingView_;
  bool tapBackgroundToDismiss_ = true;
  bool tapDismisses_ = false;  // as tapBackgroundToDismiss was when made
  bool tapConnected_ = false;
  double animationDuration_ = 0.5;
  bool isVisible_ = false;
  bool dismissing_ = false;
  unsigned showCount_ = 0;  // a timed dismissal belongs to one showing
  std::function<void()> onDidDismiss_;
  Constraints containerConstraints_;
  Constraints windowPins_;
};
