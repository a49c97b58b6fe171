#pragma once
// TovelMinimalNotification: the in-app top banner that slides in over the
// app's window, runs a block when tapped and dismisses itself after a delay.
// Two families of looks:
// - styles 0 to 4 (any value but 5 takes the blue style 0): a coloured bar 85
//   points high with a title, an optional subtitle and a circular icon at
//   the left, placed by constraints at the top or the bottom of its
//   superview;
// - style 5, the app's own look: a light grey notification card 64 points
//   high (icon, "JustNow" caption, a two-line title) with a close button,
//   always coming from the top.
//
//   auto banner = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
//       2, "Archived", "Find it under Kept", 1.5, nullptr);
//   window->addSubview(banner);
//   banner->setPresentFromTop(true);
//   banner->show();   // slides in over 0.6 s; slides out 1.5 s after that
//
// A tap runs the handler and leaves the banner up: the handler dismisses it.
// A dismissed banner stays in its superview, off-screen on its side. The
// status bar is hidden while a banner covers the top, from the show until
// the dismissal has ended, so that it does not draw over the banner.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/TovelMinimalNotificationDelegate.h"
#include "platform/uikit/ZuStatusBarHiding.h"
#include "ui/ZuInAppBanner.h"

class NSLayoutConstraint;
class NSTimer;
class UIButton;
class UIColor;
class UIFont;
class UILabel;
class UITapGestureRecognizer;

class TovelMinimalNotification : public ZuInAppBanner {
  struct Passkey {};

 public:
  using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

  static constexpr std::int64_t kStyleInfo = 0;
  static constexpr std::int64_t kStyleError = 1;
  static constexpr std::int64_t kStyleSuccess = 2;
  static constexpr std::int64_t kStyleMessage = 3;
  static constexpr std::int64_t kStyleWarning = 4;
  // The app's own style.
  static constexpr std::int64_t kAppStyle = 5;
  // The spring of showing and dismissing.
  static constexpr double kSlideDuration = 0.6;
  // The coloured styles' height.
  static constexpr double kHeight = 85;

  // A banner of the style with the title and subtitle (style 5 shows no
  // subtitle), dismissed `dismissalDelay` seconds after it is shown (0 or
  // less: never by itself), running `touchHandler`, when given, on a tap.
  static std::shared_ptr<TovelMinimalNotification> notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      std::int64_t style, const std::string& title, const std::string& subTitle, double dismissalDelay,
      std::function<void()> touchHandler);

  // The same without a handler; with delay 0 too, so that it stays until
  // dismissed.
  static std::shared_ptr<TovelMinimalNotification> notificationWithStyleTitleSubTitleDismissalDelay(
      std::int64_t style, const std::string& title, const std::string& subTitle, double dismissalDelay);
  static std::shared_ptr<TovelMinimalNotification> notificationWithStyleTitleSubTitle(std::int64_t style,
                                                                                      const std::string& title,
                                                                                      const std::string& subTitle);

  // Style 5: the card above the top edge (y -64). Any other style: an empty
  // content view that the class operations fill.
  TovelMinimalNotification(Passkey, std::int64_t style, const std::string& title);

  // Styles 0 to 4 are placed off-screen again on that side; style 5 always
  // comes from the top, the flag is only kept. Call it once the banner has a
  // superview.
  void setPresentFromTop(bool fromTop) override;
  // Slides the banner in; without a superview logs and does nothing.
  void show() override;
  // Stops the dismissal timer and slides the banner back off-screen.
  void dismiss() override;
  // Runs the touch handler, when there is one.
  void handleTap();
  // YES once the banner has a superview.
  bool isReadyToDisplay() const { return superview() != nullptr; }

  // Styles 0 to 4 only: the colours, the icon and the left accessory view.
  // A style-5 banner ignores it.
  void setStyleAnimated(std::int64_t style, bool animated);
  // Creates, updates or removes the title and subtitle labels (styles 0 to
  // 4); an empty text removes its label.
  void setTitleWithSubTitle(const std::string& title, const std::string& subTitle);
  // No effect on a label that does not exist, and so none in style 5.
  void setTitleFont(std::shared_ptr<UIFont> font);
  void setSubTitleFont(std::shared_ptr<UIFont> font);
  void setTitleColor(std::shared_ptr<UIColor> color);
  void setSubTitleColor(std::shared_ptr<UIColor> color);
  // Puts a circular 60-point view (or none) beside the labels, fading over
  // 0.3 s when animated.
  void setLeftAccessoryViewAnimated(std::shared_ptr<UIView> view, bool animated);
  void setRightAccessoryViewAnimated(std::shared_ptr<UIView> view, bool animated);

  // Told before and after showing and dismissing; held weakly.
  std::shared_ptr<TovelMinimalNotificationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TovelMinimalNotificationDelegate> delegate) { delegate_ = std::move(delegate); }

  std::int64_t currentStyle() const { return currentStyle_; }
  bool presentFromTop() const { return presentFromTop_; }
  double dismissalDelay() const { return dismissalDelay_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  // Style 5 only.
  const std::shared_ptr<UIButton>& closeButton() const { return closeButton_; }
  // Styles 0 to 4 only.
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& subTitleLabel() const { return subTitleLabel_; }
  const std::shared_ptr<UIView>& leftAccessoryView() const { return leftAccessoryView_; }
  const std::shared_ptr<UIView>& rightAccessoryView() const { return rightAccessoryView_; }
  // The icon's circular backing, made the left accessory view.
  const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
  // The running automatic dismissal, between the end of the slide in and
  // the dismissal.
  const std::shared_ptr<NSTimer>& dismissalTimer() const { return dismissalTimer_; }

 protected:
  // Styles 0 to 4 go off-screen on their side once they have a superview.
  void didMoveToSuperview() override;

 private:
  enum class Side { Left, Right };

  bool isColoured() const { return currentStyle_ != kAppStyle; }
  std::weak_ptr<TovelMinimalNotification> weakSelf();
  // Animates the banner into or out of view with the spring, then runs
  // `done`.
  void slide(bool in, std::function<void(TovelMinimalNotification&)> done);
  // Styles 0 to 4: pins the banner 85 high just outside its superview's top
  // or bottom edge, across its width.
  void configureInitialNotificationConstraintsForTopPresentation(bool top);
  // A label of the coloured styles in the content view.
  std::shared_ptr<UILabel> makeLabel(const std::string& text);
  void setAccessoryViewAnimated(Side side, std::shared_ptr<UIView> view, bool animated);
  // The labels' horizontal constraints for the accessory views present,
  // `side` being the one that changed.
  void replaceLabelsHorizontalConstraints(Side side);
  Constraints horizontalConstraintsOf(const std::shared_ptr<UILabel>& label, Side side) const;
  // A label made now: beside the accessory views already there, else across
  // the bar.
  Constraints horizontalConstraintsOfNewLabel(const std::shared_ptr<UILabel>& label) const;
  std::shared_ptr<UIView>& accessoryOf(Side side) { return side == Side::Left ? leftAccessoryView_ : rightAccessoryView_; }

  std::weak_ptr<TovelMinimalNotificationDelegate> delegate_;
  bool presentFromTop_ = false;
  std::int64_t currentStyle_ = kStyleInfo;
  double dismissalDelay_ = 0;
  // Held while the banner covers the top, also when it goes with its window.
  std::unique_ptr<ZuStatusBarHiding> statusBarHiding_;
  std::function<void()> touchHandler_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIButton> closeButton_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> subTitleLabel_;
  std::shared_ptr<UIView> leftAccessoryView_;
  std::shared_ptr<UIView> rightAccessoryView_;
  std::shared_ptr<UIView> accessoryView_;
  Constraints notificationVerticalConstraints_;
  Constraints notificationHorizontalConstraints_;
  Constraints titleLabelHorizontalConsraints_;
  Constraints titleLabelVerticalConsraints_;
  Constraints subTitleLabelHorizontalConsraints_;
  Constraints subTitleLabelVerticalConsraints_;
  std::shared_ptr<UITapGestureRecognizer> tapGesture_;
  std::shared_ptr<NSTimer> dismissalTimer_;
};
