#pragma once
// ZuSocialMediaButton: the sign-in button of an outside social service, in
// the service's colour with its icon on the left and a check on the right
// while signed in. Type 0 is Facebook, any other type Twitter; the state is
// 0 signed out, 1 signed in, 2 a reminder.
//
//   auto button = std::make_shared<ZuSocialMediaButton>(CGRect{20, 200, 280, 44}, ZuSocialMediaButton::kFacebook);
//   button->setState(ZuSocialMediaButton::kSignedIn);   // "SocialMediaFacebookSignedIn", check shown
//
// Main loop only.

#include <cstdint>
#include <memory>

#include "platform/uikit/UIButton.h"

class ZuSocialMediaButton : public UIButton {
 public:
  static constexpr std::int32_t kFacebook = 0;
  static constexpr std::int32_t kTwitter = 1;
  static constexpr std::int32_t kSignedOut = 0;
  static constexpr std::int32_t kSignedIn = 1;
  static constexpr std::int32_t kReminder = 2;

  ZuSocialMediaButton(CGRect frame, std::int32_t type);

  std::int32_t type() const { return type_; }
  // Other than the three states, the value is kept and title and check
  // stay as they were.
  void setState(std::int32_t state);
  // The value last set (state() is the control's highlight flags).
  std::int32_t buttonState() const { return state_; }
  const std::shared_ptr<UIImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<UIImageView>& signedInCheck() const { return signedInCheck_; }

 private:
  std::int32_t type_;
  std::int32_t state_ = kSignedOut;
  std::shared_ptr<UIImageView> iconView_;
  std::shared_ptr<UIImageView> signedInCheck_;
};
