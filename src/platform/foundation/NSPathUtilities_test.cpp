/*
 * Checks the directory paths against a test home, then the order in which environment variables
 * decide that home. The second test sets all three variables for each row through
 * ScopedEnvironment, whose destructors put the old values back before the next row.
 */
#include "platform/foundation/NSPathUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "testing/ZuTestHome.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied at once, because the setenv or unsetenv below may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnvironment() {
    // An empty saved_ means the variable was unset before, which differs from set to "", so it is
    // unset again.
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer, not copied: the name must outlive this object, as a literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(NSPathUtilitiesTest, DirectoriesSitUnderTheHome) {
  ZuTestHome home;
  std::string root = home.path().string();
  EXPECT_EQ(NSHomeDirectory(), root);
  EXPECT_EQ(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory), root + "/Documents");
  EXPECT_EQ(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory), root + "/Library/Caches");
  EXPECT_EQ(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSApplicationDirectory),
            root + "/Applications");
  EXPECT_EQ(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSApplicationSupportDirectory),
            root + "/Library/Application Support");
  EXPECT_EQ(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSLibraryDirectory), root + "/Library");
  EXPECT_EQ(NSTemporaryDirectory(), root + "/tmp/");
}

TEST(NSPathUtilitiesTest, HomeComesFromTheEnvironment) {
  struct Case {
    const char* zuHome;
    const char* dataHome;
    const char* userHome;
    const char* expected;
  };
  // A null entry unsets the variable and "" sets it empty; both must fall through to the next one.
  // "/h/" also shows the trailing slash dropped, and that "/zu" is not added to ZU_HOME.
  const Case cases[] = {
      {"/h/", "/d", "/u", "/h"},
      {"", "/d", "/u", "/d/zu"},
      {nullptr, nullptr, "/u", "/u/.local/share/zu"},
      {nullptr, "", "/u", "/u/.local/share/zu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnvironment zuHome("ZU_HOME", c.zuHome);
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment userHome("HOME", c.userHome);
    EXPECT_EQ(NSHomeDirectory(), c.expected);
  }
}

}  // namespace
