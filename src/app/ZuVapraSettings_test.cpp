/*
 * Checks the settings readers by installing a made-up information dictionary as the main bundle
 * and reading back through the public functions. The base fixture builds the bundles and removes
 * them afterwards, and the colour fixture adds an installed settings source and navigation-bar
 * colours. The launch test goes further and runs the app delegate to see what reaches user
 * defaults. Bundle and source are process-wide, so a test must set its bundle before it reads.
 */
#include "app/ZuVapraSettings.h"

#include <gtest/gtest.h>

#include "app/ZuAppDelegate.h"
#include "app/ZuSupportFunctions.h"
#include "app/ZuVapraSettingsSource.h"
#include "platform/uikit/UIColor.h"
#include "ui/KemColor.h"
#include "ui/ZuSettingsSource.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuVapraSettingsTest : public testing::Test {
 protected:
  // Both globals are cleared so that no test sees the settings of the one before. home_ is a
  // member, so it is still alive while this body runs and is destroyed after it.
  ~ZuVapraSettingsTest() override {
    NSBundle::setMainBundle(nullptr);
    ZuSettingsSource::setShared(nullptr);
  }

  // Replaces the whole bundle: keys from an earlier call in the same test are gone, not merged.
  void useBundle(ZuValue::Dictionary info) { NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info))); }

  // Takes a ZuValue rather than a text so that a case can store a code of the wrong type.
  void useApplicationCode(ZuValue code) {
    useBundle({{"ZU-VapraSettings",
                ZuValue::Dictionary{{"ConnectionSettings", ZuValue::Dictionary{{"ApplicationCode", code}}}}}});
  }

  ZuTestHome home_;
};

// The code is returned as written and lower-cased only for the https comparison, so "SERVICESC"
// stays in capitals yet turns https on. A number in place of a text counts as absent and gives
// "Services".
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
    // A nullopt code stands for an empty information dictionary, where the outer dictionary is
    // missing as well as the key.
    if (row.code) {
      useApplicationCode(*row.code);
    } else {
      useBundle({});
    }
    EXPECT_EQ(ZuVapraSettings::getConnectionApplicationCode(), row.expected);
    EXPECT_EQ(ZuVapraSettings::shouldUseHttps(), row.https);
  }
}

// A text under "ZU-VapraSettings" must read as no dictionary at all, and a lookup through it must
// then give nullopt rather than fail.
TEST_F(ZuVapraSettingsTest, SettingsDictionaryAndKeys) {
  useBundle({{"ZU-VapraSettings", "not a dictionary"}});
  EXPECT_FALSE(ZuVapraSettings::getVapraSettings());
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("HasLockScreen"));
  useBundle({{"ZU-VapraSettings", ZuValue::Dictionary{{"HasLockScreen", true}}}});
  ASSERT_TRUE(ZuVapraSettings::getVapraSettings());
  EXPECT_EQ(ZuVapraSettings::getObjectForKey("HasLockScreen"), ZuValue(true));
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("LoginType"));
}

// Three launches share one delegate and one set of user defaults, so their order matters: the last
// one can only show that the flag stays because the second has set it.
TEST_F(ZuVapraSettingsTest, LaunchSetsTheHttpsFlagOnlyWhenAsked) {
  auto delegate = std::make_shared<ZuAppDelegate>();
  auto defaults = NSUserDefaults::standardUserDefaults();
  useApplicationCode("Services");
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {}));
  // objectForKey is used because boolForKey gives false both for a missing flag and for a stored
  // NO; here nothing may have been written.
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  useApplicationCode("ServicesC");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));

  // Nothing clears the flag at a later launch.
  useApplicationCode("Services");
  delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));
}

// Runs with the app's own settings source installed, as the UI kit would see it. Its destructor
// runs before the base one, which then clears the bundle too.
class ZuVapraSettingsColourTest : public ZuVapraSettingsTest {
 protected:
  ZuVapraSettingsColourTest() { ZuSettingsSource::setShared(std::make_shared<ZuVapraSettingsSource>()); }
  ~ZuVapraSettingsColourTest() override { ZuSettingsSource::setShared(nullptr); }

  // The bar colours and the settings dictionary are written last, so they win over entries of the
  // same name in top.
  void useGeneral(ZuValue::Dictionary general, ZuValue::Dictionary top = {}) {
    top["NavigationBarBackgroundColor"] = "112233";
    top["NavigationBarForegroundColor"] = "445566";
    top["ZU-VapraSettings"] = ZuValue::Dictionary{{"GeneralSettings", std::move(general)}};
    useBundle(std::move(top));
  }
};

// Colours are compared by description, not by pointer, and a null one becomes "none" so that it
// can stand in a table of expected texts.
std::string describe(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// First every key is absent and the defaults show, with the indicator falling back to the bar's
// 112233 and 445566. Then each key is present, and its value counts even where it is 0 or
// unreadable: "not hex" gives none instead of 445566.
TEST_F(ZuVapraSettingsColourTest, GeneralSettingsDefaultsAndPresentValues) {
  useGeneral({});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 99);
  EXPECT_FALSE(ZuVapraSettings::shouldAutorotate());
  EXPECT_FALSE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("112233")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), describe(UIColor::colorFromHex("445566")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), "none");

  useGeneral({{"MaximumBadgeCount", 0},
              {"ShouldAutorotate", true},
              {"HasInvertedBadgeColors", "YES"},
              {"NewItemIndicatorBackgroundColor", "FF000080"},
              {"NewItemIndicatorForegroundColor", "not hex"},
              {"NewItemIndicatorBorderColor", "00FF00"}});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 0) << "present 0 is not the default";
  EXPECT_TRUE(ZuVapraSettings::shouldAutorotate());
  EXPECT_TRUE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("FF000080")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), "none") << "present, but no colour";
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), describe(UIColor::colorFromHex("00FF00")));
}

// 112233 and 445566 are the bar texts set by useGeneral, so these rows expect the app colours;
// FF0000 matches neither and is read as hex.
TEST_F(ZuVapraSettingsColourTest, ColourValues) {
  useGeneral({});
  struct Case {
    std::optional<std::string> value;
    std::string expected;
  } cases[] = {
      {std::nullopt, "none"},
      {"", "none"},
      {"clearColor", describe(UIColor::clearColor())},
      {"112233", describe(KemColor::appBackgroundColor())},
      {"445566", describe(KemColor::appForegroundColor())},
      {"FF0000", describe(UIColor::colorFromHex("FF0000"))},
      {"zz", "none"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value.value_or("(null)"));
    EXPECT_EQ(describe(ZuVapraSettings::getColorWithConfigurationValue(row.value)), row.expected);
  }
  // useGeneral stores no "DocumentSettings", so this takes the fallback.
  EXPECT_EQ(describe(ZuVapraSettings::getInputPropertyBorderColor()), describe(KemColor::appBackgroundColor()));
  EXPECT_EQ(describe(ZuSupportFunctions::colorFromString("")), describe(UIColor::clearColor()));
}

// Writes through ZuVapraSettings and reads back through the source, which shows that both use the
// same stored entry.
TEST_F(ZuVapraSettingsColourTest, StartUpOrientationIsKeptAsDecimalText) {
  EXPECT_EQ(ZuVapraSettings::getStartUpDeviceOrientation(), 0);
  ZuVapraSettings::setStartUpDeviceOrientation(3);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation"), "3");
  EXPECT_EQ(ZuVapraSettingsSource().getStartUpDeviceOrientation(), 3);
}

}  // namespace
