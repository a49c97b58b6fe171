#include "settings/ZuVapraSettings.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIColor.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuVapraSettingsTest : public testing::Test {
 protected:
  void useBundle(ZuValue::Dictionary info) { NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info))); }

  void useApplicationCode(ZuValue code) {
    useBundle({{"ZU-VapraSettings",
                ZuValue::Dictionary{{"ConnectionSettings", ZuValue::Dictionary{{"ApplicationCode", code}}}}}});
  }

  ZuTaskEnvironment env_;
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

class ZuVapraSettingsColourTest : public ZuVapraSettingsTest {
 protected:
  void useGeneral(ZuValue::Dictionary general, ZuValue::Dictionary top = {}) {
    top["NavigationBarBackgroundColor"] = "112233";
    top["NavigationBarForegroundColor"] = "445566";
    top["ZU-VapraSettings"] = ZuValue::Dictionary{{"GeneralSettings", std::move(general)}};
    useBundle(std::move(top));
  }
};

std::string describe(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

TEST_F(ZuVapraSettingsColourTest, GeneralSettingsDefaultsAndPresentValues) {
  useGeneral({});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 99);
  EXPECT_FALSE(ZuVapraSettings::shouldAutorotate());
  EXPECT_FALSE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_FALSE(ZuVapraSettings::hasUserPropertySheetInSettingsMenu());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("112233")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), describe(UIColor::colorFromHex("445566")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), "none");

  useGeneral({{"MaximumBadgeCount", 0},
              {"ShouldAutorotate", true},
              {"HasInvertedBadgeColors", "YES"},
              {"HasUserPropertySheetInSettingsMenu", 1},
              {"NewItemIndicatorBackgroundColor", "FF000080"},
              {"NewItemIndicatorForegroundColor", "not hex"},
              {"NewItemIndicatorBorderColor", "00FF00"}});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 0) << "present 0 is not the default";
  EXPECT_TRUE(ZuVapraSettings::shouldAutorotate());
  EXPECT_TRUE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_TRUE(ZuVapraSettings::hasUserPropertySheetInSettingsMenu());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("FF000080")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), "none") << "present, but no colour";
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), describe(UIColor::colorFromHex("00FF00")));
}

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
  EXPECT_EQ(describe(ZuVapraSettings::getInputPropertyBorderColor()), describe(KemColor::appBackgroundColor()));
}

TEST_F(ZuVapraSettingsColourTest, StartUpOrientationIsKeptAsDecimalText) {
  EXPECT_EQ(ZuVapraSettings::getStartUpDeviceOrientation(), 0);
  ZuVapraSettings::setStartUpDeviceOrientation(3);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation"), "3");
  EXPECT_EQ(ZuVapraSettings::getStartUpDeviceOrientation(), 3);
}

TEST(ZuVapraSettingsBundleTest, BundleValuesReadThePlatformWay) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  struct Row {
    const char* name;
    ZuValue value;
    bool flag;
    std::optional<std::string> text;
  };
  const Row rows[] = {
      {"absent", ZuValue(), false, std::nullopt},
      {"true", true, true, std::nullopt},
      {"false", false, false, std::nullopt},
      {"number", 2, true, std::nullopt},
      {"zero", 0, false, std::nullopt},
      {"YES", "YES", true, "YES"},
      {"no", "no", false, "no"},
      {"padded one", "  +001", true, "  +001"},
      {"zeros", "000", false, "000"},
      {"true text", "true", true, "true"},
      {"list", ZuValue::Array{ZuValue(true)}, false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bundle.setObjectForInfoDictionaryKey("Key", row.value);
    EXPECT_EQ(ZuVapraSettings::bundleBool("Key"), row.flag);
    EXPECT_EQ(ZuVapraSettings::bundleString("Key"), row.text);
  }
}

}  // namespace
