/*
 * Fills a catalogue from real files in a temporary home and checks the counts returned as well as
 * what can be looked up afterwards. One test covers colour lists, good and malformed, the other
 * the precedence between an edition's pictures and the shared ones. The catalogue is a plain
 * member, so the main one is not touched.
 */
#include "platform/uikit/UIAssetCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/uikit/UIImagePNG.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class UIAssetCatalogTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file. The stream is a temporary that closes at the end of its
  // statement, so the text is fully written when the path is returned.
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
  // Two of the four entries count: "none" is no hexadecimal colour and 7 is no text.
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
  // The first text fails as a property list, while the second is one but has an array at its top
  // instead of a dictionary. Both must add nothing.
  for (const Case& c : {Case{"not a property list", "KemDividerColor = red"},
                        Case{"a list, not a dictionary", "<plist version=\"1.0\"><array><string>ff0000</string>"
                                                         "</array></plist>"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(catalog_.addColorsInPropertyList(written(c.text)), 0u);
  }
  EXPECT_EQ(catalog_.addColorsInPropertyList(home_.path() / "missing.plist"), 0u);
}

// An edition's own pictures, then the shared artwork for what it lacks: an
// own picture keeps its name even where the shared one is sharper.
TEST_F(UIAssetCatalogTest, SharedPicturesFillOnlyTheNamesTheBundleLacks) {
  // Writes a picture of one pixel and makes its folder if needed. The red value sets the pictures
  // apart.
  auto picture = [](const std::filesystem::path& file, std::uint8_t red) {
    std::filesystem::create_directories(file.parent_path());
    const Bytes png = UIImagePNGRepresentation(UIImage(1, 1, Bytes{red, 0, 0, 255}));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
  };
  picture(home_.path() / "Images" / "Logo@2x.png", 1);
  picture(home_.path() / "SharedImages" / "Logo@3x.png", 2);
  picture(home_.path() / "SharedImages" / "IconChat@2x.png", 3);

  // The order matters. With the shared folder first, its "Logo" at scale 3 would already be held
  // and the edition's at scale 2 would lose to it.
  EXPECT_EQ(catalog_.addImagesInFolder(home_.path() / "Images"), 1u);
  // Only "IconChat" counts, as "Logo" is already held.
  EXPECT_EQ(catalog_.addMissingImagesInFolder(home_.path() / "SharedImages"), 1u);
  ASSERT_TRUE(catalog_.imageNamed("Logo"));
  EXPECT_EQ(catalog_.imageNamed("Logo")->scale(), 2) << "the edition's own";
  ASSERT_TRUE(catalog_.imageNamed("IconChat"));
  EXPECT_EQ(catalog_.imageNamed("IconChat")->scale(), 2);
  EXPECT_EQ(catalog_.addMissingImagesInFolder(home_.path() / "missing"), 0u);
}

}  // namespace
