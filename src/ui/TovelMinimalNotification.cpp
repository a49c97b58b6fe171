#include "ui/TovelMinimalNotification.h"

#include <iostream>

#include "ui/internal/ZuNotificationCard.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITapGestureRecognizer.h"

namespace {

constexpr double kDamping = 0.7;
constexpr double kVelocity = 0.3;
// The option that lets the banner's content animate with it.
constexpr std::uint32_t kAllowAnimatedContent = 1u << 2;

}  // namespace

std::shared_ptr<TovelMinimalNotification>
TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
    std::int64_t style, const std::string& title, const std::string& /*subTitle*/, double dismissalDelay,
    std::function<void()> touchHandler) {
  if (style != kAppStyle) return nullptr;
  auto banner = std::make_shared<TovelMinimalNotification>(Passkey{}, title);
  if (dismissalDelay > 0) banner->dismissalDelay_ = dismissalDelay;
  if (touchHandler) {
    banner->touchHandler_ = std::move(touchHandler);
    banner->tapGesture_ = std::make_shared<UITapGestureRecognizer>();
    banner->tapGesture_->addTargetAction(banner, &TovelMinimalNotification::handleTap);
    banner->addGestureRecognizer(banner->tapGesture_);
    banner->setUserInteractionEnabled(true);
  }
  banner->closeButton_->addTargetActionForControlEvents(banner, &TovelMinimalNotification::dismiss,
                                                        UIControlEventTouchUpInside);
  return banner;
}

std::shared_ptr<TovelMinimalNotification> TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelay(
    std::int64_t style, const std::string& title, const std::string& subTitle, double dismissalDelay) {
  return notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(style, title, subTitle, dismissalDelay, nullptr);
}

std::shared_ptr<TovelMinimalNotification> TovelMinimalNotification::notificationWithStyleTitleSubTitle(
    std::int64_t style, const std::string& title, const std::string& subTitle) {
  return notificationWithStyleTitleSubTitleDismissalDelay(style, title, subTitle, 0);
}

TovelMinimalNotification::TovelMinimalNotification(Passkey, const std::string& title) {
  contentView_ = ZuNotificationCard::make(title, UIColor::colorWithRedGreenBlueAlpha(239 / 255.0, 239 / 255.0,
                                                                                        239 / 255.0, 1));
  const CGRect card = contentView_->frame();
  closeButton_ = std::make_shared<UIButton>(CGRect{card.size.width - 45, 12, 40, 40});
  closeButton_->setImageForState(UIImage::imageNamed("IconNotificationClose"), UIControlStateNormal);
  closeButton_->setImageEdgeInsets(UIEdgeInsets{10, 10, 10, 10});
  contentView_->addSubview(closeButton_);
  setFrame(CGRect{card.origin.x, -card.size.height, card.size.width, card.size.height});
  addSubview(contentView_);
}

void TovelMinimalNotification::show() {
  if (!superview()) {
    std::clog << "TovelMinimalNotification: show needs a superview\n";
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->willShowNotification(*this);
  // The card covers the top of the window, where the status bar would draw
  // over its caption.
  UIApplication::sharedApplication()->setStatusBarHidden(true);
  slideTo(0, [](TovelMinimalNotification& banner) {
    if (banner.dismissalDelay_ > 0) {
      auto weak = banner.weakSelf();
      banner.dismissalTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
          ZuClock::seconds(banner.dismissalDelay_), false, [weak](NSTimer&) {
            if (auto self = weak.lock()) self->dismiss();
          });
    }
    if (auto delegate = banner.delegate_.lock()) delegate->didShowNotification(banner);
  });
}

void TovelMinimalNotification::dismiss() {
  if (auto delegate = delegate_.lock()) delegate->willDisimissNotification(*this);
  if (dismissalTimer_) {
    dismissalTimer_->invalidate();
    dismissalTimer_ = nullptr;
  }
  slideTo(-contentView_->frame().size.height, [](TovelMinimalNotification& banner) {
    UIApplication::sharedApplication()->setStatusBarHidden(false);
    if (auto delegate = banner.delegate_.lock()) delegate->didDismissNotification(banner);
  });
}

void TovelMinimalNotification::handleTap() {
  if (touchHandler_) touchHandler_();
}

std::weak_ptr<TovelMinimalNotification> TovelMinimalNotification::weakSelf() {
  return std::static_pointer_cast<TovelMinimalNotification>(shared_from_this());
}

void TovelMinimalNotification::slideTo(double top, std::function<void(TovelMinimalNotification&)> done) {
  auto weak = weakSelf();
  UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
      kSlideDuration, 0, kDamping, kVelocity, kAllowAnimatedContent,
      [this, top] {
        const CGRect card = contentView_->frame();
        setFrame(CGRect{card.origin.x, top, card.size.width, card.size.height});
      },
      [weak, done = std::move(done)](bool) {
        if (auto self = weak.lock()) done(*self);
      });
}
