/*
 * Keeps the signed-in user's fields in two stores: user defaults for the texts and the reset flag,
 * a private file for the password. The text fields share one pair of helpers, where an absent
 * value removes the key. The password getter also migrates, so reading it can write the file and
 * change user defaults.
 */
#include "app/ZuUser.h"

#include <filesystem>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

std::optional<std::string> text(const char* key) { return NSUserDefaults::standardUserDefaults()->stringForKey(key); }

// Removing the key makes a later read return none, which stays distinct from a stored empty text.
void setText(const std::optional<std::string>& value, const char* key) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (value) {
    defaults->setObjectForKey(*value, key);
  } else {
    defaults->removeObjectForKey(key);
  }
}

// Writes the password file, readable by the owner alone: an atomic write's
// temporary file is made with mode 0600 and renamed into place, in a folder
// that no one else may change.
bool storePassword(const std::string& password) {
  const std::string path = ZuUser::userPasswordPath();
  // The folder comes first because the file is written inside it; if it cannot be prepared,
  // nothing is written and the caller gets false.
  if (!NSData::createPrivateDirectory(std::filesystem::path(path).parent_path().string())) return false;
  return NSData::writeToFileAtomically({reinterpret_cast<const std::uint8_t*>(password.data()), password.size()}, path);
}

}  // namespace

std::optional<std::string> ZuUser::getUsername() { return text("Username"); }
void ZuUser::setUsername(const std::optional<std::string>& username) { setText(username, "Username"); }
std::optional<std::string> ZuUser::getUserCode() { return text("UserCode"); }
void ZuUser::setUserCode(const std::optional<std::string>& userCode) { setText(userCode, "UserCode"); }
std::optional<std::string> ZuUser::getUserEmail() { return text("UserEmail"); }
void ZuUser::setUserEmail(const std::optional<std::string>& email) { setText(email, "UserEmail"); }

std::optional<std::string> ZuUser::getUserPassword() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // A password still in user defaults wins over the file, and it is returned even when the move
  // fails.
  if (auto old = defaults->stringForKey("UserPassword")) {
    // The old entry goes only once the file holds the password. After a failed write it stays, so
    // the password is not lost and the next read tries the move again.
    if (storePassword(*old)) defaults->removeObjectForKey("UserPassword");
    return old;
  }
  auto bytes = NSData::dataWithContentsOfFile(userPasswordPath());
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void ZuUser::setUserPassword(const std::optional<std::string>& password) {
  // This must go in both cases: the getter prefers this entry, so a leftover would hide the new
  // password and then overwrite its file, or bring back a removed one.
  NSUserDefaults::standardUserDefaults()->removeObjectForKey("UserPassword");
  if (password) {
    storePassword(*password);
  } else {
    // The error code overload does not throw on a file system error, and a file that is already
    // gone is no error.
    std::error_code ignored;
    std::filesystem::remove(userPasswordPath(), ignored);
  }
}

bool ZuUser::hasToResetPassword() { return NSUserDefaults::standardUserDefaults()->boolForKey("UserHasToResetPassword"); }

void ZuUser::setHasToResetPassword(bool hasToReset) {
  NSUserDefaults::standardUserDefaults()->setBoolForKey(hasToReset, "UserHasToResetPassword");
}

std::string ZuUser::userPasswordPath() {
  return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSApplicationSupportDirectory) + "/UserPassword";
}
