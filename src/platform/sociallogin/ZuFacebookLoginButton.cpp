/*
 * Turns a tap into a login or a log-out, depending on whether a token is current, and passes the
 * outcome to the weakly held delegate: a log-out at once, a login when its posted answer arrives.
 */
#include "platform/sociallogin/ZuFacebookLoginButton.h"

#include "platform/sociallogin/ZuFacebookLoginButtonDelegate.h"
#include "platform/sociallogin/ZuFacebookLoginManager.h"

std::shared_ptr<ZuFacebookLoginButton> ZuFacebookLoginButton::buttonWithFrame(CGRect frame) {
  auto button = std::make_shared<ZuFacebookLoginButton>(Passkey{}, frame);
  // Registered here, not in the constructor, because the target is a shared pointer to the
  // finished button.
  button->addTargetActionForControlEvents(button, &ZuFacebookLoginButton::onTapped, UIControlEventTouchUpInside);
  return button;
}

ZuFacebookLoginButton::ZuFacebookLoginButton(Passkey, CGRect frame) : UIButton(frame) {
  setTitleForState("Log in with Facebook", UIControlStateNormal);
}

void ZuFacebookLoginButton::onTapped() {
  // This local manager is gone before the answer comes; the posted task holds the handler, not the
  // manager.
  ZuFacebookLoginManager login;
  std::weak_ptr<ZuFacebookLoginButton> weak = std::static_pointer_cast<ZuFacebookLoginButton>(shared_from_this());
  if (ZuFacebookLoginManager::currentAccessToken()) {
    login.logOut();
    if (auto delegate = delegate_.lock()) delegate->loginButtonDidLogOut(*this);
    return;
  }
  login.logInWithReadPermissionsFromViewControllerHandler(
      readPermissions_, nullptr,
      [weak](const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error) {
        // The strong pointer keeps the button alive while the delegate uses it.
        auto self = weak.lock();
        auto delegate = self ? self->delegate_.lock() : nullptr;
        if (delegate) delegate->loginButtonDidCompleteWithResultError(*self, result, error);
      });
}
