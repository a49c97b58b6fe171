#pragma once
// ZuFacebookLoginButton: the Facebook client kit's login button. A tap logs
// in with the read permissions and tells the delegate the answer; a tap
// while the kit holds an access token logs out instead.
//
//   auto button = ZuFacebookLoginButton::buttonWithFrame(CGRect{20, 300, 280, 44});
//   button->setReadPermissions({"email", "public_profile"});
//   button->setDelegate(handler);        // held weakly
//   screen->view()->addSubview(button);
//
// Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"

class ZuFacebookLoginButtonDelegate;

class ZuFacebookLoginButton : public UIButton {
  struct Passkey {};

 public:
  // A button that acts on its own taps.
  static std::shared_ptr<ZuFacebookLoginButton> buttonWithFrame(CGRect frame);
  ZuFacebookLoginButton(Passkey, CGRect frame);

  void setDelegate(const std::shared_ptr<ZuFacebookLoginButtonDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<ZuFacebookLoginButtonDelegate> delegate() const { return delegate_.lock(); }
  void setReadPermissions(std::vector<std::string> permissions) { readPermissions_ = std::move(permissions); }
  const std::vector<std::string>& readPermissions() const { return readPermissions_; }

  // The tap: logs in, or out while the kit holds an access token.
  void onTapped();

 private:
  std::weak_ptr<ZuFacebookLoginButtonDelegate> delegate_;
  std::vector<std::string> readPermissions_;
};
