/*
 * Checks that the Info.plist in a folder becomes a dictionary of typed values, that broken files
 * give no bundle, and where the main bundle is found. Each test writes a property list into its
 * own ZuTestHome and then opens that folder.
 */
#include "platform/foundation/NSBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// bundle opens it. Opening truncates, so a second write replaces the first.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(NSBundleTest, ReadsTheInfoDictionaryOfAnXmlPropertyList) {
  ZuTestHome home;
  write(home.path() / "Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict>"
        "<key>DefaultServer</key><string>server.example</string>"
        "<key>ZU-VapraSettings</key><dict>"
        "<key>HasLockScreen</key><true/>"
        "<key>MaximumBadgeCount</key><integer>-3</integer>"
        "<key>Ratio</key><real>0.5</real>"
        "<key>Indexes</key><array><integer>1</integer><string>x</string></array>"
        "</dict></dict></plist>");
  auto bundle = NSBundle::bundleWithPath(home.path());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("DefaultServer"), ZuValue("server.example"));
  EXPECT_FALSE(bundle->objectForInfoDictionaryKey("Missing"));
  auto settings = bundle->objectForInfoDictionaryKey("ZU-VapraSettings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, ZuValue(ZuValue::Dictionary{
                           {"HasLockScreen", true},
                           {"MaximumBadgeCount", -3},
                           {"Ratio", 0.5},
                           {"Indexes", ZuValue::Array{1, "x"}},
                       }));
}

TEST(NSBundleTest, UnreadableBundlesAreRefused) {
  ZuTestHome home;
  EXPECT_FALSE(NSBundle::bundleWithPath(home.path())) << "no Info.plist";
  // In turn: an empty file, text that is no markup, a well-formed list whose root is an array
  // instead of a dictionary, and a dictionary cut off inside a key.
  for (const char* text : {"", "not xml", "<plist version=\"1.0\"><array/></plist>", "<plist><dict><key>A"}) {
    SCOPED_TRACE(text);
    write(home.path() / "Info.plist", text);
    EXPECT_FALSE(NSBundle::bundleWithPath(home.path()));
  }
}

TEST(NSBundleTest, TheMainBundleComesFromTheEnvironmentOrIsEmpty) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  write(home.path() / "Info.plist", "<plist version=\"1.0\"><dict><key>A</key><string>B</string></dict></plist>");
  setenv("ZU_BUNDLE", home.path().c_str(), 1);
  // Clearing comes after the variable is set, so that the next mainBundle() has to look at
  // ZU_BUNDLE.
  NSBundle::setMainBundle(nullptr);
  EXPECT_EQ(NSBundle::mainBundle()->objectForInfoDictionaryKey("A"), ZuValue("B"));
  unsetenv("ZU_BUNDLE");
  NSBundle::setMainBundle(nullptr);
  // The result is dereferenced at once: without the variable there is still a bundle, only with
  // nothing in it.
  EXPECT_TRUE(NSBundle::mainBundle()->infoDictionary().empty());
}

}  // namespace
