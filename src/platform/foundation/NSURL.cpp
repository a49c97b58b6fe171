#include "platform/foundation/NSURL.h"

#include <sys/xattr.h>

namespace {

constexpr const char* kExcludedFromBackup = "user.zu.excluded-from-backup";

}  // namespace

namespace NSURL {

bool setResourceValueIsExcludedFromBackup(const std::string& path) {
  return ::setxattr(path.c_str(), kExcludedFromBackup, "1", 1, 0) == 0;
}

bool resourceValueIsExcludedFromBackup(const std::string& path) {
  char value = 0;
  return ::getxattr(path.c_str(), kExcludedFromBackup, &value, 1) == 1 && value == '1';
}

}  // namespace NSURL
