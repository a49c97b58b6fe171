#pragma once
// TovelMinimalNotification: the in-app top banner that slides in over the
// app's window, runs a block when tapped and dismisses itself after a delay.
// It has the app's own look, style 5: a light grey notification card 64
// points high (icon, "JustNow" caption, a two-line title) with a close
// button, always coming from the top. The coloured styles 0 to 4 come with
// the screens that show them; until then those styles make no banner.
//
//   auto banner = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
//       5, "Opening hours", "", 4.0, [] { openTheDocument(); });
//   window->addSubview(banner);
//   banner->setPresentFromTop(true);
//   banner->show();   // slides in over 0.6 s; slides out 4.0 s after that
//
// A tap runs the handler and leaves the banner up: the handler dismisses it.
// A dismissed banner stays in its superview, off-screen above the top edge.
// The status bar is hidden from the show until the dismissal has ended, so
// that it does not draw over the card.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/TovelMinimalNotificationDelegate.h"
#include "ui/ZuInAppBanner.h"

class NSTimer;
class UIButton;
class UITapGestureRecognizer;

class TovelMinimalNotification : public ZuInAppBanner {
  struct Passkey {};

 public:
  // The app's own style.
  static constexpr std::int64_t kAppStyle = 5;
  // The spring of showing and dismissing.
  static constexpr double kSlideDuration = 0.6;

  // A banner of the style with the title (the subtitle is not shown in
  // style 5), dismissed `dismissalDelay` seconds after it is shown (0 or less:
  // never by itself), running `touchHandler`, when given, on a tap. Nothing
  // for a style without a look yet.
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

  // The style-5 card above the top edge (y -64).
  TovelMinimalNotification(Passkey, const std::string& title);

  // Style 5 always comes from the top; the flag is kept.
  void setPresentFromTop(bool fromTop) override { presentFromTop_ = fromTop; }
  // Slides the banner to y 0; without a superview logs and does nothing.
  void show() override;
  // Stops the dismissal timer and slides the banner back above the top edge.
  void dismiss() override;
  // Runs the touch handler, when there is one.
  void handleTap();
  // YES once the banner has a superview.
  bool isReadyToDisplay() const { return superview() != nullptr; }

  // Told before and after showing and dismissing; held weakly.
  std::shared_ptr<TovelMinimalNotificationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TovelMinimalNotificationDelegate> delegate) { delegate_ = std::move(delegate); }

  std::int64_t currentStyle() const { return kAppStyle; }
  bool presentFromTop() const { return presentFromTop_; }
  double dismissalDelay() const { return dismissalDelay_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  const std::shared_ptr<UIButton>& closeButton() const { return closeButton_; }
  // The running automatic dismissal, between the end of the slide in and
  // the dismissal.
  const std::shared_ptr<NSTimer>& dismissalTimer() const { return dismissalTimer_; }

 private:
  std::weak_ptr<TovelMinimalNotification> weakSelf();
  // Animates the banner to y `top` with the spring, then runs `done`.
  void slideTo(double top, std::function<void(TovelMinimalNotification&)> done);

  std::weak_ptr<TovelMinimalNotificationDelegate> delegate_;
  bool presentFromTop_ = false;
  double dismissalDelay_ = 0;
  std::function<void()> touchHandler_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIButton> closeButton_;
  std::shared_ptr<UITapGestureRecognizer> tapGesture_;
  std::shared_ptr<NSTimer> dismissalTimer_;
};
