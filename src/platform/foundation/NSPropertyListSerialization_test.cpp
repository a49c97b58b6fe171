/*
 * Feeds property lists to the reader and compares the values that come back, or checks that it
 * refuses. The input comes from four sources: the project's writer, libplist, XML text and binary
 * lists assembled byte by byte. The last kind can express what a proper writer would not produce,
 * such as a list containing itself or a wrong length. All of them go through read, and XML text
 * reaches it through readText.
 */
#include "platform/foundation/NSPropertyListSerialization.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/foundation/ZuPropertyListWriter.h"
#include "testing/ZuLibplistWriter.h"

// Failures show values as their description.
void PrintTo(const ZuValue& value, std::ostream* out) { *out << value.description(); }

namespace {

using namespace std::string_literals;

std::optional<ZuValue> read(const Bytes& data, int maxNesting = 8) {
  return NSPropertyListSerialization::propertyListWithData(data, maxNesting);
}

// The bytes are copied by iterator, so zero bytes inside the text survive.
std::optional<ZuValue> readText(const std::string& text, int maxNesting = 8) {
  return read(Bytes(text.begin(), text.end()), maxNesting);
}

// A binary property list laid out by hand: `objects` are the objects' bytes,
// references are one byte, the top object is the first.
Bytes binaryList(const std::vector<Bytes>& objects) {
  Bytes data = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::size_t> offsets;
  for (const Bytes& object : objects) {
    // An object's offset is the size of the data before it is added, so the first object lies at
    // 8, right after the header.
    offsets.push_back(data.size());
    data.insert(data.end(), object.begin(), object.end());
  }
  const std::size_t table = data.size();
  // Offsets take two bytes, high byte first, so the objects must end below 65536.
  for (std::size_t offset : offsets) {
    data.push_back(static_cast<std::uint8_t>(offset >> 8));
    data.push_back(static_cast<std::uint8_t>(offset));
  }
  // Bytes 6 and 7 give the widths of an offset and of a reference. Three big-endian 64-bit numbers
  // follow: the object count ending at byte 15, the top object ending at 23 (left 0, the first
  // object) and the table's position ending at 31. Only the count's last byte is filled, so at
  // most 255 objects fit.
  Bytes trailer(32, 0);
  trailer[6] = 2;
  trailer[7] = 1;
  trailer[15] = static_cast<std::uint8_t>(objects.size());
  trailer[30] = static_cast<std::uint8_t>(table >> 8);
  trailer[31] = static_cast<std::uint8_t>(table);
  data.insert(data.end(), trailer.begin(), trailer.end());
  return data;
}

// A UTF-16 text object of the given code units.
Bytes utf16(std::initializer_list<std::uint16_t> units) {
  // The count sits in the marker's low half, where 15 means that a separate count follows, so this
  // takes at most 14 units.
  Bytes object = {static_cast<std::uint8_t>(0x60 | units.size())};
  for (std::uint16_t unit : units) {
    object.push_back(static_cast<std::uint8_t>(unit >> 8));
    object.push_back(static_cast<std::uint8_t>(unit));
  }
  return object;
}

TEST(NSPropertyListSerializationTest, ReadsWhatTheWriterWrites) {
  const auto when = ZuValue::Date(std::chrono::milliseconds(1709283600123));
  ZuPropertyListWriter writer;
  auto top = writer.addDictionary();
  auto list = writer.addArray();
  // The reader takes integers shorter than eight bytes as unsigned, so 255 must not come back as
  // -1, and -1 needs all 64 bits to stay negative.
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{255}, std::int64_t{65536}, std::int64_t{-1},
                         std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    writer.appendItem(list, writer.addInteger(n));
  }
  writer.setValueForKey(top, "integers", list);
  writer.setValueForKey(top, "yes", writer.addBool(true));
  writer.setValueForKey(top, "real", writer.addReal(-0.1));
  writer.setValueForKey(top, "text", writer.addString("plain"));
  writer.setValueForKey(top, "caf\xC3\xA9 \xF0\x9F\x98\x80", writer.addString("\xE2\x82\xAC \xF0\x9F\x98\x80"));
  writer.setValueForKey(top, "bytes", writer.addData(Bytes{0, 1, 255}));
  writer.setValueForKey(top, "when", writer.addDate(when));
  writer.setValueForKey(top, "reference", writer.addUid(70000));
  writer.setValueForKey(top, "empty", writer.addDictionary());

  EXPECT_EQ(read(writer.dataWithTop(top)),
            ZuValue(ZuValue::Dictionary{
                {"integers", ZuValue::Array{0, 255, 65536, -1, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()}},
                {"yes", true},
                {"real", -0.1},
                {"text", "plain"},
                {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"},
                {"bytes", Bytes{0, 1, 255}},
                {"when", when},
                {"reference", ZuValue::Uid{70000}},
                {"empty", ZuValue::Dictionary{}},
            }));
}

TEST(NSPropertyListSerializationTest, ReadsWhatLibplistWrites) {
  PlistNode list(plist_new_dict());
  // The cast wraps -3 to 2^64 - 3; the reader turns the low 64 bits back into a signed number,
  // which restores -3.
  plist_dict_set_item(list.get(), "negative", plist_new_uint(static_cast<std::uint64_t>(-3)));
  plist_dict_set_item(list.get(), "set", plist_new_array());
  plist_array_append_item(plist_dict_get_item(list.get(), "set"), plist_new_string("x"));
  // One second and 500000 microseconds after the reference date, which is 978307200 seconds after
  // 1970, gives the 978307201500 milliseconds expected below.
  plist_dict_set_item(list.get(), "date", plist_new_date(1, 500000));
  EXPECT_EQ(read(ZuLibplistWriter::binaryData(list.get())),
            ZuValue(ZuValue::Dictionary{
                {"negative", -3},
                {"set", ZuValue::Array{"x"}},
                {"date", ZuValue::Date(std::chrono::milliseconds(978307201500))},
            }));
}

// libplist's accessors abort on these; they are texts like any other here.
TEST(NSPropertyListSerializationTest, Utf16TextsHoldingZeroOrLoneSurrogates) {
  // 0xD1 is a dictionary of one entry, followed by its key reference and its value reference. The
  // s suffix keeps the zero bytes that a plain literal would end at, and the literal before "a" is
  // split because the hex escape would otherwise swallow the letter. The pair D83D DE00 combines
  // to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  const std::vector<std::tuple<const char*, Bytes, ZuValue>> cases = {
      {"U+0000 key and value", binaryList({{0xD1, 1, 2}, utf16({0}), utf16({'a', 0})}),
       ZuValue::Dictionary{{"\0"s, "a\0"s}}},
      {"one object for key and value", binaryList({{0xD1, 1, 1}, utf16({0})}), ZuValue::Dictionary{{"\0"s, "\0"s}}},
      {"lone surrogates", binaryList({{0xA2, 1, 2}, utf16({0xD800, 'a'}), utf16({'b', 0xDC00})}),
       ZuValue::Array{"\xEF\xBF\xBD" "a", "b\xEF\xBF\xBD"}},
      {"a pair", binaryList({utf16({0xD83D, 0xDE00})}), "\xF0\x9F\x98\x80"},
  };
  for (const auto& [label, data, expected] : cases) {
    SCOPED_TRACE(label);
    EXPECT_EQ(read(data), expected);
  }
}

TEST(NSPropertyListSerializationTest, DamagedOrHostileListsAreRefused) {
  Bytes good = binaryList({{0xA1, 1}, {0x09}});
  // The cases cut from this list prove something only if the whole one is readable.
  ASSERT_EQ(read(good), ZuValue(ZuValue::Array{true}));
  // One 1000-byte text referenced by 4000 list items: 4 MB of values from 10 KB.
  std::vector<Bytes> shared = {{0xAF, 0x11, 0x0F, 0xA0}, {0x5F, 0x11, 0x03, 0xE8}};
  // The markers announce counts as two-byte integers: 0x0FA0 is 4000 references and 0x03E8 is 1000
  // characters. The finished list is 5052 bytes, so its budget is 64 * 5052 = 323328. Each copy
  // costs 16 + 1000, so the budget runs out at the 319th item.
  shared[1].resize(shared[1].size() + 1000, 'x');
  for (int i = 0; i < 4000; ++i) shared[0].push_back(1);
  // Each entry is meant to fail at its own check. Cut by one byte, the trailer is read one byte
  // early and its offset width becomes 0. Marker 0x15 asks for 2^5 = 32 bytes where 16 is the
  // limit. The two dates are a NaN and the largest finite double.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 8)},
      {"cut short", Bytes(good.begin(), good.end() - 1)},
      {"reference outside the table", binaryList({{0xA1, 7}, {0x09}})},
      {"list holding itself", binaryList({{0xA1, 0}})},
      {"key that is no text", binaryList({{0xD1, 1, 1}, {0x09}})},
      {"text longer than the data", binaryList({{0x5F, 0x10, 0xFF, 'a'}})},
      {"integer of 32 bytes", binaryList({{0x15, 1, 2}})},
      {"fill byte", binaryList({{0x0F}})},
      {"date that is no number", binaryList({{0x33, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0}})},
      {"date beyond the clock", binaryList({{0x33, 0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
      {"shared text copied 4000 times", binaryList(shared)},
      {"xml cut short", Bytes{'<', 'p', 'l', 'i', 's', 't', '>', '<', 'd', 'i', 'c', 't', '>'}},
      {"not a list", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"ASCII text holding 0xB6", binaryList({{0x56, 'p', 'u', 's', 'h', '-', 0xB6}})},
      {"ASCII key holding 0xC3 0xA9", binaryList({{0xD1, 1, 2}, {0x53, 'c', 0xC3, 0xA9}, {0x09}})},
      {"xml text that is no UTF-8",
       Bytes{'<', 'p', 'l', 'i', 's', 't', '>', '<', 's', 't', 'r', 'i', 'n', 'g', '>', 0xB6, '<',
             '/', 's', 't', 'r', 'i', 'n', 'g', '>', '<', '/', 'p', 'l', 'i', 's', 't', '>'}},
  };
  for (const auto& [label, data] : cases) {
    SCOPED_TRACE(label);
    EXPECT_EQ(read(data), std::nullopt);
  }
}

TEST(NSPropertyListSerializationTest, NestingLimitHoldsForBothForms) {
  const std::string xml3 = "<plist><array><array><dict/></array></array></plist>";
  // The scan of the XML text does not count the self-closing dict and finds only 2 levels, so at
  // limit 2 it is the walk over the binary form that refuses the third.
  EXPECT_TRUE(readText(xml3, 3));
  EXPECT_FALSE(readText(xml3, 2));
  EXPECT_FALSE(readText("<plist><array><!-- </array> --><array><array/></array></array></plist>", 2))
      << "a closing tag in a comment does not count";
  std::string deep = "<plist>";
  for (int i = 0; i < 100000; ++i) deep += "<array>";
  EXPECT_FALSE(readText(deep, 32)) << "refused before libplist recurses";

  // A list in a list in an empty dictionary's place: 0xD0 has no entries but still counts as a
  // level, making 3.
  Bytes binary3 = binaryList({{0xA1, 1}, {0xA1, 2}, {0xD0}});
  EXPECT_TRUE(read(binary3, 3));
  EXPECT_FALSE(read(binary3, 2));
}

TEST(NSPropertyListSerializationTest, XmlListsReadAsBinaryOnes) {
  // The data text AAH/ is base64 for the bytes 0, 1 and 255.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
      "<plist version=\"1.0\"><dict>"
      "<key>n</key><integer>-3</integer>"
      "<key>d</key><date>2024-03-01T09:00:00Z</date>"
      "<key>b</key><data>AAH/</data>"
      "<key>s</key><string>caf\xC3\xA9</string>"
      "</dict></plist>"s;
  EXPECT_EQ(readText(xml), ZuValue(ZuValue::Dictionary{
                               {"n", -3},
                               {"d", ZuValue::Date(std::chrono::seconds(1709283600))},
                               {"b", Bytes{0, 1, 255}},
                               {"s", "caf\xC3\xA9"},
                           }));
  // Checks only that a value comes back, not its texts. Without the s suffix the input would end
  // at the first zero byte.
  EXPECT_TRUE(readText("<plist><dict><key>a\0b</key><string>x\0y</string></dict></plist>"s))
      << "a zero byte in the text, which libplist keeps in its nodes, reads without aborting";
}

}  // namespace
