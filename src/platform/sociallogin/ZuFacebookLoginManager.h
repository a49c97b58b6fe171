#pragma once
// ZuFacebookLoginManager: the Facebook client kit's login. A login asks the
// service for the read permissions and answers with a result or an error;
// a login with a token makes it the kit's current access token, a log-out
// forgets it.
//
//   auto login = std::make_shared<ZuFacebookLoginManager>();
//   login->logOut();
//   login->logInWithReadPermissionsFromViewControllerHandler({"email", "public_profile"}, nullptr,
//       [](const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error) { ... });
//
// The answer is the one ZuSocialNetworks holds; it comes on the main loop,
// posted, never at once. Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"
#include "platform/sociallogin/ZuFacebookLoginResult.h"

class UIViewController;

class ZuFacebookLoginManager {
 public:
  // A result, or none with the error.
  using Handler =
      std::function<void(const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error)>;

  // The token of the last login that gave one, until a log-out; none before.
  static std::optional<std::string> currentAccessToken();

  void logOut();
  // The screen to present on may be none; the headless kit presents nothing.
  void logInWithReadPermissionsFromViewControllerHandler(std::vector<std::string> permissions,
                                                         const std::shared_ptr<UIViewController>& viewController,
                                                         Handler handler);
};
