#pragma once
// ZuUser: the signed-in user's fields that persist across launches.
//
// The name, code, e-mail address and the forced-reset flag live in user
// defaults ("Username", "UserCode", "UserEmail", "UserHasToResetPassword").
// The password never does: it lives in a file of its own under the
// application home, readable by the owner alone (mode 0600) and replaced
// atomically; a password that an older build left in user defaults under
// "UserPassword" moves there on the first read.
//
//   ZuUser::setUserCode("U123");
//   ZuUser::setUserPassword("secret");
//   if (ZuUser::hasToResetPassword()) ...
//
// Main thread only. Storing nothing removes the value.

#include <optional>
#include <string>

class ZuUser {
 public:
  ZuUser() = delete;

  static std::optional<std::string> getUsername();
  static void setUsername(const std::optional<std::string>& username);
  static std::optional<std::string> getUserCode();
  static void setUserCode(const std::optional<std::string>& userCode);
  static std::optional<std::string> getUserPassword();
  static void setUserPassword(const std::optional<std::string>& password);
  static std::optional<std::string> getUserEmail();
  static void setUserEmail(const std::optional<std::string>& email);
  // NO when nothing is stored.
  static bool hasToResetPassword();
  static void setHasToResetPassword(bool hasToReset);

  // The file that holds the password.
  static std::string userPasswordPath();
};
