#include "app/ZuVapraSettings.h"

#include <gtest/gtest.h>

#include "app/ZuAppDelegate.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuVapraSettingsTest : public testing::Test {
 protected:
  ~ZuVapraSettingsTest() override { NSBundle::setMainBundle(nullptr); }

  void useBundle(ZuValue::Dictionary info) { NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info))); }

  void useApplicationCode(ZuValue code) {
    useBundle({{"ZU-VapraSettings",
                ZuValue::Dictionary{{"ConnectionSettings", ZuValue::Dictionary{{"ApplicationCode", code}}}}}});
  }

  ZuTestHome home_;
};

TEST_F(ZuVapraSettingsTest, ConnectionApplicationCodeAndHttps) {
  struct Case {
    const char* what;
    std::optional<ZuValue> code;
    std::string expected;
    bool https;
  } cases[] = {
      {"absent settings", std::nullopt, "Services", false},
      {"lower case", ZuValue("servicesc"), "servicesc", true},
      {"capitals", ZuValue("SERVICESC"), "SERVICESC", true},
      {"another code", ZuValue("VXB"), "VXB", false},
      {"not a text", ZuValue(5), "Services", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    if (row.code) {
      useApplicationCode(*row.code);
    } else {
      useBundle({});
    }
    EXPECT_EQ(ZuVapraSettings::getConnectionApplicationCode(), row.expected);
    EXPECT_EQ(ZuVapraSettings::shouldUseHttps(), row.https);
  }
}

TEST_F(ZuVapraSettingsTest, SettingsDictionaryAndKeys) {
  useBundle({{"ZU-VapraSettings", "not a dictionary"}});
  EXPECT_FALSE(ZuVapraSettings::getVapraSettings());
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("HasLockScreen"));
  useBundle({{"ZU-VapraSettings", ZuValue::Dictionary{{"HasLockScreen", true}}}});
  ASSERT_TRUE(ZuVapraSettings::getVapraSettings());
  EXPECT_EQ(ZuVapraSettings::getObjectForKey("HasLockScreen"), ZuValue(true));
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("LoginType"));
}

TEST_F(ZuVapraSettingsTest, LaunchSetsTheHttpsFlagOnlyWhenAsked) {
  auto delegate = std::make_shared<ZuAppDelegate>();
  auto defaults = NSUserDefaults::standardUserDefaults();
  useApplicationCode("Services");
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {}));
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  useApplicationCode("ServicesC");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));

  // Nothing clears the flag at a later launch.
  useApplicationCode("Services");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));
}

}  // namespace
