/*
 * Hands logins to the Facebook kit and brings its answers, from a direct login or from the kit's
 * button, to a completion through finish. A direct login carries its completion inside the handler
 * and leaves the stored block and button alone; the button's answer uses the stored ones and
 * clears them first.
 */
#include "app/ZuSocialMediaFacebookManager.h"

#include <utility>

#include "app/ZuAppState.h"
#include "platform/sociallogin/ZuFacebookLoginButton.h"
#include "platform/sociallogin/ZuFacebookLoginManager.h"

std::shared_ptr<ZuSocialMediaFacebookManager> ZuSocialMediaFacebookManager::sharedManager() {
  // The app's state belongs to the main loop, so no lock is needed.
  auto& state = ZuAppState::shared();
  if (!state.facebookManager) state.facebookManager = std::make_shared<ZuSocialMediaFacebookManager>();
  return state.facebookManager;
}

std::optional<std::string> ZuSocialMediaFacebookManager::getAccessToken() {
  return ZuFacebookLoginManager::currentAccessToken();
}

void ZuSocialMediaFacebookManager::finish(const OnFacebookLoginFinished& onFacebookLoginFinished,
                                          const std::optional<ZuFacebookLoginResult>& result,
                                          const std::optional<NSError>& error) {
  if (!onFacebookLoginFinished) return;
  // An answer without a result is read as a default-constructed one, so the completion still runs
  // and gets the error.
  const ZuFacebookLoginResult answered = result.value_or(ZuFacebookLoginResult{});
  onFacebookLoginFinished(answered.token, answered.isCancelled, answered.grantedPermissions,
                          answered.declinedPermissions, error);
}

void ZuSocialMediaFacebookManager::loginWithReadPermissionsOnFacebookLoginFinished(
    std::vector<std::string> permissions, OnFacebookLoginFinished onFacebookLoginFinished) {
  ZuFacebookLoginManager login;
  login.logOut();
  // The handler captures the completion and not the manager, so it does not depend on the
  // manager's lifetime.
  login.logInWithReadPermissionsFromViewControllerHandler(
      std::move(permissions), nullptr,
      [onFacebookLoginFinished = std::move(onFacebookLoginFinished)](
          const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error) {
        finish(onFacebookLoginFinished, result, error);
      });
}

void ZuSocialMediaFacebookManager::loginButtonDidCompleteWithResultError(
    ZuFacebookLoginButton& /*loginButton*/, const std::optional<ZuFacebookLoginResult>& result,
    const std::optional<NSError>& error) {
  if (!onFacebookLoginFinished_) return;
  // Cleared before the call, so that the block may set a new one.
  auto onFacebookLoginFinished = std::move(onFacebookLoginFinished_);
  // A moved-from std::function has an unspecified value; this assignment is what makes it reliably
  // empty for the check above.
  onFacebookLoginFinished_ = nullptr;
  if (loginButton_) {
    loginButton_->removeFromSuperview();
    loginButton_.reset();
  }
  // Called last, so that a button the completion stores is not taken away again.
  finish(onFacebookLoginFinished, result, error);
}

void ZuSocialMediaFacebookManager::loginButtonDidLogOut(ZuFacebookLoginButton& /*loginButton*/) {}
