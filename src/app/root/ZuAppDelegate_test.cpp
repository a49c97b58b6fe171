#include "app/root/ZuAppDelegate.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

TEST(ZuAppDelegateTest, LaunchSetsTheHttpsFlagOnlyWhenAsked) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuTestBundle bundle;
  auto delegate = std::make_shared<ZuAppDelegate>();
  auto defaults = NSUserDefaults::standardUserDefaults();
  bundle.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {}));
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  bundle.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "ServicesC");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));

  // Nothing clears the flag at a later launch.
  bundle.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));
}

}  // namespace
