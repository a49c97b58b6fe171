/*
 * Builds the same list with the writer and with libplist, and compares the XML that libplist reads
 * from each. So the two may order or share their objects differently, as long as the values agree.
 * One test goes through the kinds of value, one through container sizes at which the encoding
 * changes, and one through texts that a list can or can't hold.
 */
#include "platform/foundation/ZuPropertyListWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "testing/ZuLibplistWriter.h"

namespace {

using Ref = ZuPropertyListWriter::Ref;

// The XML text of a binary property list as libplist reads it.
std::string readBack(const Bytes& data) {
  PlistNode list = ZuLibplistWriter::fromBinaryData(data);
  if (!list) return "unreadable";
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(list.get(), &xml, &length);
  // The text is copied with its length before libplist's buffer is freed.
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

// The same list written by libplist, read back the same way.
std::string expected(plist_t node) {
  // Sending this list through the binary form as well gives both sides the same reading step.
  PlistNode owner(node);
  return readBack(ZuLibplistWriter::binaryData(owner.get()));
}

TEST(ZuPropertyListWriterTest, ValuesReadBackThroughLibplist) {
  // Twenty is past the 14 that a marker can count by itself, so these three values need the
  // separate count. The accented text is 40 bytes of UTF-8 but counts as 20 units.
  const std::string longAscii(20, 'a');
  std::string longText;
  for (int i = 0; i < 20; ++i) longText += "\xC3\xA9";
  const Bytes bytes(20, 0xAB);
  struct Case {
    const char* label;
    std::function<Ref(ZuPropertyListWriter&)> write;
    std::function<plist_t()> node;
  };
  // libplist's date constructor counts from 2001 while addDate takes a system clock time, hence
  // the subtraction of 978307200. The text beyond the basic plane needs a surrogate pair, so its
  // two characters make three units.
  std::vector<Case> cases = {
      {"no", [](auto& w) { return w.addBool(false); }, [] { return plist_new_bool(0); }},
      {"yes", [](auto& w) { return w.addBool(true); }, [] { return plist_new_bool(1); }},
      {"real", [](auto& w) { return w.addReal(-0.1); }, [] { return plist_new_real(-0.1); }},
      {"empty text", [](auto& w) { return w.addString(""); }, [] { return plist_new_string(""); }},
      {"long text", [&](auto& w) { return w.addString(longAscii); }, [&] { return plist_new_string(longAscii.c_str()); }},
      {"long UTF-8 text", [&](auto& w) { return w.addString(longText); }, [&] { return plist_new_string(longText.c_str()); }},
      {"text beyond the basic plane", [](auto& w) { return w.addString("a\xF0\x9F\x98\x80"); },
       [] { return plist_new_string("a\xF0\x9F\x98\x80"); }},
      {"empty data", [](auto& w) { return w.addData({}); }, [] { return plist_new_data(nullptr, 0); }},
      {"long data", [&](auto& w) { return w.addData(bytes); },
       [&] { return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }},
      {"date",
       [](auto& w) { return w.addDate(std::chrono::system_clock::time_point(std::chrono::seconds(1709283600))); },
       [] { return plist_new_date(1709283600 - 978307200, 0); }},
      {"date before 2001", [](auto& w) { return w.addDate(std::chrono::system_clock::time_point()); },
       [] { return plist_new_date(-978307200, 0); }},
  };
  // The values cross the width limits: 255 fits in 1 byte, 256 needs 2, 65536 needs 4 and 2^32
  // needs 8. The negative ones take 8 bytes whatever their size.
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{255}, std::int64_t{256}, std::int64_t{65536},
                             std::int64_t{1} << 32, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max()}) {
    cases.push_back({"integer", [value](auto& w) { return w.addInteger(value); },
                     [value] { return plist_new_uint(static_cast<std::uint64_t>(value)); }});
  }
  // These entries take 1, 2 and 4 bytes.
  for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{300}, std::uint64_t{70000}}) {
    cases.push_back({"reference", [value](auto& w) { return w.addUid(value); }, [value] { return plist_new_uid(value); }});
  }
  // Each value sits in a list: libplist writes a lone reference wrongly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ZuPropertyListWriter writer;
    Ref top = writer.addArray();
    writer.appendItem(top, c.write(writer));
    plist_t node = plist_new_array();
    plist_array_append_item(node, c.node());
    EXPECT_EQ(readBack(writer.dataWithTop(top)), expected(node));
  }
}

TEST(ZuPropertyListWriterTest, ContainersOfEverySize) {
  // 14 is the last count that fits in the array's marker and 15 the first that follows it. With
  // 300 items the references need 2 bytes, with 70000 they need 4.
  for (int count : {0, 14, 15, 300, 70000}) {
    SCOPED_TRACE(count);
    ZuPropertyListWriter writer;
    Ref top = writer.addDictionary();
    Ref items = writer.addArray();
    plist_t node = plist_new_dict();
    plist_t nodeItems = plist_new_array();
    for (int i = 0; i < count; ++i) {
      writer.appendItem(items, writer.addInteger(i));
      plist_array_append_item(nodeItems, plist_new_uint(static_cast<std::uint64_t>(i)));
    }
    for (int i = 0; i < std::min(count, 20); ++i) {
      std::string key = "k" + std::to_string(i);
      // Each key is set twice: the second value must replace the first, not add another entry.
      writer.setValueForKey(top, key, writer.addString("first"));
      writer.setValueForKey(top, key, writer.addString(key));
      plist_dict_set_item(node, key.c_str(), plist_new_string(key.c_str()));
    }
    // The array was filled before it went into the dictionary, which works because the entry holds
    // only its reference.
    writer.setValueForKey(top, "items", items);
    plist_dict_set_item(node, "items", nodeItems);
    EXPECT_EQ(readBack(writer.dataWithTop(top)), expected(node));
  }
}

TEST(ZuPropertyListWriterTest, TextsAPropertyListCannotHold) {
  // The refused texts are, in turn, a zero byte inside (built with its length, since a C string
  // would end there), a sequence cut short, a byte that UTF-8 doesn't use, an overlong form of
  // "/", the surrogate U+D800 and a value just above U+10FFFF.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {std::string("a\0b", 3), false},
      {"\xC3", false},
      {"\xFF", false},
      {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
  };
  for (const auto& [text, holds] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(ZuPropertyListWriter::canHoldText(text), holds);
  }
}

}  // namespace
