/*
 * Builds every path by appending to NSHomeDirectory, which takes the first non-empty of ZU_HOME,
 * XDG_DATA_HOME and HOME, and the system's temporary folder when all three are empty.
 */
#include "platform/foundation/NSPathUtilities.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Folds an unset variable into an empty one, so callers test only for empty; a std::string must
// not be built from null.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string NSHomeDirectory() {
  std::string home = environment("ZU_HOME");
  if (home.empty()) {
    std::string data = environment("XDG_DATA_HOME");
    if (data.empty()) {
      std::string user = environment("HOME");
      data = user.empty() ? std::filesystem::temp_directory_path().string() : user + "/.local/share";
    }
    home = data + "/zu";
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // "/h/" has become "/h" here, while a lone "/" stays.
  return home;
}

std::string NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory directory) {
  std::string home = NSHomeDirectory();
  switch (directory) {
    case NSSearchPathDirectory::NSDocumentDirectory:
      return home + "/Documents";
    case NSSearchPathDirectory::NSCachesDirectory:
      return home + "/Library/Caches";
    case NSSearchPathDirectory::NSApplicationDirectory:
      return home + "/Applications";
    case NSSearchPathDirectory::NSApplicationSupportDirectory:
      return home + "/Library/Application Support";
    case NSSearchPathDirectory::NSLibraryDirectory:
      return home + "/Library";
  }
  // Reached only by a value outside the enumerators.
  return home;
}

std::string NSTemporaryDirectory() { return NSHomeDirectory() + "/tmp/"; }
