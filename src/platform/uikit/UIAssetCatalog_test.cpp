#include "platform/uikit/UIAssetCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class UIAssetCatalogTest : public ::testing::Test {
 protected:
  std::filesystem::path written(const std::string& text) {
    const auto file = home_.path() / "Colors.plist";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  UIAssetCatalog catalog_;
};

TEST_F(UIAssetCatalogTest, ABundlesColourListNamesEachColourByItsHexadecimalText) {
  const auto file = written(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>KemAppDemoThreadItemSelfBackgroundColor</key><string>1d5c8c</string>
  <key>KemAppDemoThreadItemOtherBackgroundColor</key><string>ffffff</string>
  <key>NotAColour</key><string>none</string>
  <key>NotAText</key><integer>7</integer>
</dict></plist>)");
  EXPECT_EQ(catalog_.addColorsInPropertyList(file), 2u);
  auto self = catalog_.colorNamed("KemAppDemoThreadItemSelfBackgroundColor");
  ASSERT_TRUE(self);
  EXPECT_EQ(*self, *UIColor::colorFromHex("1d5c8c"));
  EXPECT_FALSE(catalog_.colorNamed("NotAColour"));
  EXPECT_FALSE(catalog_.colorNamed("NotAText"));

  struct Case {
    const char* name;
    std::string text;
  };
  for (const Case& c : {Case{"not a property list", "KemDividerColor = red"},
                        Case{"a list, not a dictionary", "<plist version=\"1.0\"><array><string>ff0000</string>"
                                                         "</array></plist>"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(catalog_.addColorsInPropertyList(written(c.text)), 0u);
  }
  EXPECT_EQ(catalog_.addColorsInPropertyList(home_.path() / "missing.plist"), 0u);
}

}  // namespace
