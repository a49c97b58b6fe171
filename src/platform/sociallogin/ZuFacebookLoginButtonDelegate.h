#pragma once
// ZuFacebookLoginButtonDelegate: what the Facebook client kit's login button
// tells the object that handles it.

#include <optional>

#include "platform/foundation/NSError.h"
#include "platform/sociallogin/ZuFacebookLoginResult.h"

class ZuFacebookLoginButton;

class ZuFacebookLoginButtonDelegate {
 public:
  virtual ~ZuFacebookLoginButtonDelegate() = default;

  // The login a tap started has answered: a result, or none with the error.
  virtual void loginButtonDidCompleteWithResultError(ZuFacebookLoginButton& loginButton,
                                                     const std::optional<ZuFacebookLoginResult>& result,
                                                     const std::optional<NSError>& error) = 0;
  // A tap while logged in has logged out.
  virtual void loginButtonDidLogOut(ZuFacebookLoginButton& loginButton) = 0;
};
