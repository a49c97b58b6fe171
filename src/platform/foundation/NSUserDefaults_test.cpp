#include "platform/foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/ZuTestHome.h"

namespace {

TEST(NSUserDefaultsTest, ValuesPersistUnderTheApplicationHome) {
  ZuTestHome home;
  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults->file(), home.path() / "Library" / "Preferences" / "org.zu.client.plist");
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  defaults->setBoolForKey(false, "ZuUseHTTPS");
  defaults->setIntegerForKey(-42, "Count");
  defaults->setDoubleForKey(2.5, "Ratio");
  defaults->setObjectForKey(std::string("3"), "StartUpDeviceOrientation");
  defaults->setObjectForKey(Bytes{0, 1, 255}, "Token");
  auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1709283600));
  defaults->setObjectForKey(when, "LastActive");
  defaults->setObjectForKey(std::string("gone"), "Removed");
  defaults->removeObjectForKey("Removed");

  NSUserDefaults reread(defaults->file());
  ASSERT_TRUE(reread.objectForKey("ZuUseHTTPS")) << "NO is a value, not absence";
  EXPECT_FALSE(reread.boolForKey("ZuUseHTTPS"));
  EXPECT_EQ(reread.integerForKey("Count"), -42);
  EXPECT_EQ(reread.doubleForKey("Ratio"), 2.5);
  EXPECT_EQ(reread.integerForKey("StartUpDeviceOrientation"), 3);
  EXPECT_EQ(std::get<Bytes>(*reread.objectForKey("Token")), (Bytes{0, 1, 255}));
  EXPECT_EQ(std::get<std::chrono::system_clock::time_point>(*reread.objectForKey("LastActive")), when);
  EXPECT_FALSE(reread.objectForKey("Removed"));
}

TEST(NSUserDefaultsTest, TextsAPropertyListStringCannotHoldSurvive) {
  ZuTestHome home;
  NSUserDefaults defaults(home.path() / "d.plist");
  defaults.setBoolForKey(true, "ZuUseHTTPS");
  // A zero byte, a cut sequence, bytes that are never UTF-8, half a surrogate pair.
  const std::string texts[] = {std::string("a\0b", 3), "caf\xC3", "\xFF\xFE", "\xED\xA0\x80"};
  for (const std::string& text : texts) defaults.setObjectForKey(text, "Text" + std::to_string(&text - texts));

  NSUserDefaults reread(defaults.file());
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::Message() << "text " << (&text - texts));
    EXPECT_EQ(reread.stringForKey("Text" + std::to_string(&text - texts)), text);
  }
  EXPECT_TRUE(reread.boolForKey("ZuUseHTTPS")) << "the other settings stay";
}

TEST(NSUserDefaultsTest, EachHomeHasItsOwnDefaults) {
  {
    ZuTestHome home;
    NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  }
  ZuTestHome fresh;
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("ZuUseHTTPS"));
}

TEST(NSUserDefaultsTest, BoolConversions) {
  ZuTestHome home;
  NSUserDefaults defaults(home.path() / "d.plist");
  struct Case {
    NSUserDefaults::Value value;
    bool expected;
  };
  const Case cases[] = {
      {true, true},          {false, false},         {std::int64_t{2}, true}, {std::int64_t{0}, false},
      {0.5, true},           {std::string("YES"), true}, {std::string("no"), false}, {std::string(" +007"), true},
      {std::string("true"), true}, {std::string("000"), false}, {std::string(""), false}, {Bytes{1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    defaults.setObjectForKey(c.value, "Key");
    EXPECT_EQ(defaults.boolForKey("Key"), c.expected);
  }
  EXPECT_FALSE(defaults.boolForKey("Absent"));
}

TEST(NSUserDefaultsTest, UnreadableFileCountsAsEmpty) {
  ZuTestHome home;
  auto file = home.path() / "broken.plist";
  std::ofstream(file) << "bplist00 this is not a property list";
  NSUserDefaults defaults(file);
  EXPECT_FALSE(defaults.objectForKey("ZuUseHTTPS"));
  defaults.setBoolForKey(true, "ZuUseHTTPS");
  EXPECT_TRUE(NSUserDefaults(file).boolForKey("ZuUseHTTPS"));
}

}  // namespace
