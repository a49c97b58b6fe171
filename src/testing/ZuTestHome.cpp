/*
 * Makes a temporary folder, points ZU_HOME at it and deletes the folder with the object.
 */
#include "testing/ZuTestHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

ZuTestHome::ZuTestHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zu-home-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a test home");
  path_ = pattern;
  setenv("ZU_HOME", path_.c_str(), 1);
}

ZuTestHome::~ZuTestHome() {
  unsetenv("ZU_HOME");
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
