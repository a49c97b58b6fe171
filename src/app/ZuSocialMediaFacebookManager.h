#pragma once
// ZuSocialMediaFacebookManager: the app's way into the Facebook client kit:
// a login with read permissions, the kit's current access token, and the
// handling of the kit's login button that a screen shows.
//
//   ZuSocialMediaFacebookManager::sharedManager()->loginWithReadPermissionsOnFacebookLoginFinished(
//       {"email", "public_profile"},
//       [](auto token, bool cancelled, auto granted, auto declined, auto error) { ... });
//
// The kit's answer is passed on as it comes, a cancelled login included;
// the caller decides what it means. Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"
#include "platform/sociallogin/ZuFacebookLoginButtonDelegate.h"
#include "platform/sociallogin/ZuFacebookLoginResult.h"

class ZuFacebookLoginButton;

class ZuSocialMediaFacebookManager : public ZuFacebookLoginButtonDelegate {
 public:
  using Permissions = ZuFacebookLoginResult::Permissions;
  // The access token (none when cancelled or failed), whether the login was
  // cancelled, the granted and declined permissions, and the error.
  using OnFacebookLoginFinished =
      std::function<void(const std::optional<std::string>& accessToken, bool cancelled, const Permissions& granted,
                         const Permissions& declined, const std::optional<NSError>& error)>;

  // The process's one manager (the environment's), made on first use.
  static std::shared_ptr<ZuSocialMediaFacebookManager> sharedManager();
  // The kit's current access token, or none.
  static std::optional<std::string> getAccessToken();

  // Logs the kit out, then in with the permissions, presenting nothing.
  void loginWithReadPermissionsOnFacebookLoginFinished(std::vector<std::string> permissions,
                                                       OnFacebookLoginFinished onFacebookLoginFinished);

  // The login button's answer goes to onFacebookLoginFinished once: the
  // block is cleared and the button taken off the screen and let go.
  void loginButtonDidCompleteWithResultError(ZuFacebookLoginButton& loginButton,
                                             const std::optional<ZuFacebookLoginResult>& result,
                                             const std::optional<NSError>& error) override;
  void loginButtonDidLogOut(ZuFacebookLoginButton& loginButton) override;

  const OnFacebookLoginFinished& onFacebookLoginFinished() const { return onFacebookLoginFinished_; }
  void setOnFacebookLoginFinished(OnFacebookLoginFinished onFacebookLoginFinished) {
    onFacebookLoginFinished_ = std::move(onFacebookLoginFinished);
  }
  const std::shared_ptr<ZuFacebookLoginButton>& loginButton() const { return loginButton_; }
  void setLoginButton(std::shared_ptr<ZuFacebookLoginButton> loginButton) { loginButton_ = std::move(loginButton); }

 private:
  // Calls the block with what the kit answered.
  static void finish(const OnFacebookLoginFinished& onFacebookLoginFinished,
                     const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error);

  OnFacebookLoginFinished onFacebookLoginFinished_;
  std::shared_ptr<ZuFacebookLoginButton> loginButton_;
};
