#pragma once
// ZuFacebookLoginResult: what the Facebook client kit answers a login that
// reached the service: the access token (none when the person cancelled),
// whether the login was cancelled, and the permissions granted and declined.

#include <optional>
#include <set>
#include <string>

struct ZuFacebookLoginResult {
  using Permissions = std::set<std::string>;

  std::optional<std::string> token;
  bool isCancelled = false;
  Permissions grantedPermissions;
  Permissions declinedPermissions;
};
