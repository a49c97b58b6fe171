/*
 * Answers logins from what ZuSocialNetworks holds and keeps the current token there too, so
 * separate managers share one token and have no state of their own. A login records the
 * permissions and copies the answer at once, then hands the result over in a posted task.
 */
#include "platform/sociallogin/ZuFacebookLoginManager.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/social/ZuSocialNetworks.h"

std::optional<std::string> ZuFacebookLoginManager::currentAccessToken() {
  return ZuSocialNetworks::current()->currentFacebookAccessToken();
}

void ZuFacebookLoginManager::logOut() { ZuSocialNetworks::current()->setCurrentFacebookAccessToken(std::nullopt); }

void ZuFacebookLoginManager::logInWithReadPermissionsFromViewControllerHandler(
    std::vector<std::string> permissions, const std::shared_ptr<UIViewController>& /*viewController*/,
    Handler handler) {
  auto social = ZuSocialNetworks::current();
  social->setRequestedFacebookPermissions(std::move(permissions));
  const auto answer = social->facebookLoginAnswer();
  NSRunLoop::mainRunLoop()->postTask([handler = std::move(handler), answer] {
    if (answer.error) {
      handler(std::nullopt, answer.error);
      return;
    }
    ZuFacebookLoginResult result;
    result.isCancelled = answer.cancelled;
    // A cancelled answer loses its token even if one was set, so an earlier current token stays.
    if (!answer.cancelled) result.token = answer.token;
    result.grantedPermissions.insert(answer.grantedPermissions.begin(), answer.grantedPermissions.end());
    result.declinedPermissions.insert(answer.declinedPermissions.begin(), answer.declinedPermissions.end());
    // Stored before the handler runs, so the handler already sees it through currentAccessToken().
    if (result.token) ZuSocialNetworks::current()->setCurrentFacebookAccessToken(result.token);
    handler(result, std::nullopt);
  });
}
