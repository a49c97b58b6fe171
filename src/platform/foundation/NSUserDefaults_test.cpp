/*
 * Checks which values NSUserDefaults keeps, how it converts them and when they reach the disk,
 * with a ZuTestHome in each test to hold the files. The usual path is to change a value and then
 * build a second object on the same file, whose constructor loads it, so the check sees the disk
 * and not the first object's memory. Objects on the stack belong to no shared pointer and write a
 * change at once. Shared ones do so too unless a main loop is installed, which is why the test
 * that counts writes needs a ZuTaskEnvironment.
 */
#include "platform/foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NSData.h"
#include "testing/ZuTaskEnvironment.h"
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

  // The file is already up to date although the first object still lives: with no main loop here,
  // the changes above were written through.
  NSUserDefaults reread(defaults->file());
  ASSERT_TRUE(reread.objectForKey("ZuUseHTTPS")) << "NO is a value, not absence";
  EXPECT_FALSE(reread.boolForKey("ZuUseHTTPS"));
  EXPECT_EQ(reread.integerForKey("Count"), -42);
  EXPECT_EQ(reread.doubleForKey("Ratio"), 2.5);
  // Stored as the text "3" and converted on reading; the file keeps the kind that was set.
  EXPECT_EQ(reread.integerForKey("StartUpDeviceOrientation"), 3);
  EXPECT_EQ(reread.objectForKey("Token"), ZuValue(Bytes{0, 1, 255}));
  EXPECT_EQ(reread.objectForKey("LastActive"), ZuValue(when));
  EXPECT_FALSE(reread.objectForKey("Removed"));
}

TEST(NSUserDefaultsTest, ChangesOfOneTurnOfTheMainLoopAreWrittenOnce) {
  // Provides the main loop that lets changes wait. Without it the 13 sets and the removal below
  // would each write the file.
  ZuTaskEnvironment env;
  ZuTestHome home;
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Loads the file afresh on each call, with "-" for an absent key. The temporary object changes
  // nothing, so its destructor writes nothing and the flush count stays as it was.
  auto onDisk = [&](const char* key) { return NSUserDefaults(defaults->file()).stringForKey(key).value_or("-"); };
  const std::uint64_t before = NSData::diskFlushCount();
  // The keys repeat every four steps, so Key0 is set at 0, 4, 8 and 12 and ends as 12, while Key1
  // ends as 9, Key2 as 10 and Key3 as 11.
  for (int i = 0; i < 13; ++i) defaults->setIntegerForKey(i, "Key" + std::to_string(i % 4));
  defaults->removeObjectForKey("Key3");
  EXPECT_EQ(defaults->integerForKey("Key0"), 12) << "read back at once";
  EXPECT_EQ(onDisk("Key0"), "-") << "not yet written";
  env.runUntilIdle();
  EXPECT_EQ(NSData::diskFlushCount() - before, 2u) << "one write: the file and its folder";
  // The expected text joins "12" for Key0, "10" for Key2 and "-" for the removed Key3.
  EXPECT_EQ(onDisk("Key0") + onDisk("Key2") + onDisk("Key3"), "1210-");

  env.runUntilIdle();
  EXPECT_EQ(NSData::diskFlushCount() - before, 2u) << "nothing changed, nothing written";
  defaults->setBoolForKey(true, "Late");
  // Saving clears the pending flag, so the task already posted for this change has nothing left to
  // write when it runs.
  EXPECT_TRUE(defaults->synchronize());
  EXPECT_EQ(onDisk("Late"), "1") << "written when asked";

  auto own = std::make_shared<NSUserDefaults>(home.path() / "own.plist");
  own->setIntegerForKey(7, "Last");
  // Drops the only strong reference before the loop turns. The posted task holds a weak one and
  // will find nothing, so the write is up to the destructor.
  own.reset();
  EXPECT_EQ(NSUserDefaults(home.path() / "own.plist").integerForKey("Last"), 7) << "written as the defaults go";
}

TEST(NSUserDefaultsTest, TextsAPropertyListStringCannotHoldSurvive) {
  ZuTestHome home;
  NSUserDefaults defaults(home.path() / "d.plist");
  defaults.setBoolForKey(true, "ZuUseHTTPS");
  // A zero byte, a cut sequence, bytes that are never UTF-8, half a surrogate pair.
  const std::string texts[] = {std::string("a\0b", 3), "caf\xC3", "\xFF\xFE", "\xED\xA0\x80"};
  // The pointer difference is the index of the text, which gives the keys Text0 to Text3.
  for (const std::string& text : texts) defaults.setObjectForKey(text, "Text" + std::to_string(&text - texts));

  // In the file these texts are dictionaries with their bytes under "NS.bytes"; loading unwraps
  // them, so stringForKey finds plain texts again.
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
  // The path of the standard file now differs from that of the defaults made above, so
  // standardUserDefaults() has to make a new object rather than hand out the old values.
  ZuTestHome fresh;
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("ZuUseHTTPS"));
}

TEST(NSUserDefaultsTest, BoolConversions) {
  ZuTestHome home;
  NSUserDefaults defaults(home.path() / "d.plist");
  struct Case {
    ZuValue value;
    bool expected;
  };
  // A double counts as true when it is not zero, so 0.5 must not be cut to an integer first. In "
  // +007" the space, the sign and the zeros are passed over to reach the 7, while "000" has no
  // such digit. Bytes read as false even when they are not empty.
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
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // the defaults load it.
  std::ofstream(file) << "bplist00 this is not a property list";
  NSUserDefaults defaults(file);
  EXPECT_FALSE(defaults.objectForKey("ZuUseHTTPS"));
  // Loading has renamed the broken file away, so this change writes a new one at the free path.
  defaults.setBoolForKey(true, "ZuUseHTTPS");
  EXPECT_TRUE(NSUserDefaults(file).boolForKey("ZuUseHTTPS"));
}

TEST(NSUserDefaultsTest, DamagedFilesAreSetAsideAndNeverAbort) {
  ZuTestHome home;
  auto file = home.path() / "d.plist";
  auto setAside = home.path() / (std::string("d.plist") + NSUserDefaults::kDamagedSuffix);
  // The nesting limit is two levels, the top dictionary and one container in it; the array within
  // an array makes a third. In the binary row "a" is a literal of its own because a hex escape
  // runs on through the hex digits after it, and "\x51a" would be one escape.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"text", "bplist00 this is not a property list"},
      {"list instead of a dictionary", "<plist><array/></plist>"},
      {"nested too deep", "<plist><dict><key>a</key><array><array/></array></dict></plist>"},
      // {"a": "push-\xB6"}, the value an ASCII string holding a byte that is no ASCII.
      {"ASCII text holding 0xB6", std::string("bplist00\xD1\x01\x02\x51"
                                              "a"
                                              "\x56"
                                              "push-\xB6\x08\x0B\x0D",
                                              23) +
                                      std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0') +
                                      "\x03" + std::string(15, '\0') + "\x14"},
      {"XML text that is no UTF-8", "<plist><dict><key>a</key><string>push-\xB6</string></dict></plist>"},
  };
  for (const auto& [label, content] : cases) {
    SCOPED_TRACE(label);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    NSUserDefaults defaults(file);
    EXPECT_FALSE(defaults.objectForKey("a"));
    // The defaults are still alive but unchanged, so nothing has written a new file in its place.
    EXPECT_FALSE(std::filesystem::exists(file)) << "moved out of the way";
    // Each row's rename replaces the file set aside by the row before, so this reads the content
    // of the current row.
    std::ifstream kept(setAside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content) << "kept for inspection";
  }
}

TEST(NSUserDefaultsTest, Utf16TextsHoldingZeroRead) {
  ZuTestHome home;
  auto file = home.path() / "d.plist";
  // {"\0": "\0"} with both texts as UTF-16, one object for key and value.
  const unsigned char bytes[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 0x01, 0x01, 0x61, 0x00, 0x00,
                                 0x08, 0x0B, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0E};
  // write() is given the size, so the zero bytes go into the file instead of ending the text.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  NSUserDefaults defaults(file);
  // Built by length, because the literal "\0" would turn into an empty key.
  EXPECT_EQ(defaults.stringForKey(std::string(1, '\0')), std::string(1, '\0'));
  EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file is no damaged one";
}

TEST(NSUserDefaultsTest, AFifoInPlaceOfTheFileIsNotWaitedOn) {
  ZuTestHome home;
  auto file = home.path() / "d.plist";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a
  // constructor that simply opened the path would hang the test.
  NSUserDefaults defaults(file);
  EXPECT_FALSE(defaults.objectForKey("ZuUseHTTPS"));
  // The new content is renamed onto the path rather than written into what is there.
  defaults.setBoolForKey(true, "ZuUseHTTPS");
  EXPECT_TRUE(NSUserDefaults(file).boolForKey("ZuUseHTTPS")) << "the first change replaces the FIFO";
}

TEST(NSUserDefaultsTest, OnlySettingKindsAreKept) {
  ZuTestHome home;
  NSUserDefaults defaults(home.path() / "d.plist");
  // This value is the witness for the three sets that follow: a refused value returns before the
  // map is touched, so the 1 has to remain.
  defaults.setObjectForKey(1, "Key");
  defaults.setObjectForKey(ZuValue::Array{2}, "Key");
  defaults.setObjectForKey(ZuValue::Dictionary{{"inner", ZuValue::Dictionary{}}}, "Key");
  // If this were kept, the next load would take it for a wrapped text and return a string of one
  // byte.
  defaults.setObjectForKey(ZuValue::Dictionary{{"NS.bytes", Bytes{1}}}, "Key");
  EXPECT_EQ(defaults.objectForKey("Key"), ZuValue(1))
      << "lists, nested dictionaries and a wrapped text's look-alike leave the defaults as they were";
  defaults.setObjectForKey(ZuValue(), "Key");
  EXPECT_FALSE(defaults.objectForKey("Key")) << "null removes";
}

TEST(NSUserDefaultsTest, AFlatDictionaryOfSettingsSurvivesARead) {
  ZuTestHome home;
  // A dictionary inside the file's own dictionary uses up both levels of nesting that loading
  // allows.
  const ZuValue states = ZuValue::Dictionary{{"0", true}, {"3", false}, {"name", "Paused"}};
  {
    NSUserDefaults defaults(home.path() / "d.plist");
    defaults.setObjectForKey(states, "States");
    EXPECT_EQ(defaults.objectForKey("States"), states);
  }
  NSUserDefaults reread(home.path() / "d.plist");
  EXPECT_EQ(reread.objectForKey("States"), states);
}

}  // namespace
