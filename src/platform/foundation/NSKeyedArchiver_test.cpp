/*
 * Tests the archiver together with the unarchiver, mostly by writing a value and reading it back.
 * Note, Probe and Pair are small archivable classes whose registrations let the unarchiver rebuild
 * them by name. For input that the archiver would not write, helper functions lay out archives
 * with libplist or byte by byte. Failures are compared by exception name: one name for bytes that
 * hold no archive, another for an archive with broken content.
 */
#include "platform/foundation/NSKeyedArchiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuLibplistWriter.h"
#include "testing/ZuTestFailure.h"

namespace {

using Date = ZuValue::Date;

// A model object with a field of every kind, another note and a list of notes.
class Note : public NSCoding {
 public:
  // The optional fields and the pointer are written as null when empty, and must come back empty
  // rather than as an empty text or a zero date.
  std::optional<std::string> text;
  std::int32_t count = 0;
  std::int64_t total = 0;
  double ratio = 0;
  bool done = false;
  std::optional<Date> when;
  std::optional<Bytes> data;
  std::shared_ptr<Note> next;
  std::vector<std::shared_ptr<Note>> children;

  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    coder.encodeObjectForKey(text, "_text");
    coder.encodeInt32ForKey(count, "_count");
    // The key starts with a dollar sign, as the archive's own "$class" does, so the round trip
    // also shows that such a field key is kept apart.
    coder.encodeInt64ForKey(total, "$total");
    coder.encodeDoubleForKey(ratio, "_ratio");
    coder.encodeBoolForKey(done, "_done");
    coder.encodeObjectForKey(when, "_when");
    coder.encodeObjectForKey(data, "_data");
    coder.encodeObjectForKey(next, "_next");
    coder.encodeObjectForKey(children, "_children");
  }
  std::string className() const override { return "Note"; }

  // The keys and kinds must match those in encodeWithCoder. A key that differs would raise no
  // error here, since absent keys read as defaults.
  static std::shared_ptr<Note> initWithCoder(NSKeyedUnarchiver& coder) {
    auto note = std::make_shared<Note>();
    note->text = coder.decodeObjectOfClassForKey<std::string>("_text");
    note->count = coder.decodeInt32ForKey("_count");
    note->total = coder.decodeInt64ForKey("$total");
    note->ratio = coder.decodeDoubleForKey("_ratio");
    note->done = coder.decodeBoolForKey("_done");
    note->when = coder.decodeObjectOfClassForKey<Date>("_when");
    note->data = coder.decodeObjectOfClassForKey<Bytes>("_data");
    note->next = coder.decodeObjectOfClassForKey<Note>("_next");
    note->children = coder.decodeArrayOfObjectsOfClassForKey<Note>("_children");
    return note;
  }
};
// Runs when the program starts, before any test. The name must equal what className() returns,
// because the archive stores only that text to find the reader by.
const NSKeyedUnarchiver::Registration kNote("Note", &Note::initWithCoder);

// Writes values of one kind and reads them as another; keeps what it read.
class Probe : public NSCoding {
 public:
  // Must be set before the probe is archived, since calling an empty std::function throws. It is
  // not archived itself, so a probe that was read back has only `read`.
  std::function<void(NSKeyedArchiver&)> write;
  std::string read;

  void encodeWithCoder(NSKeyedArchiver& coder) const override { write(coder); }
  std::string className() const override { return "Probe"; }

  static std::shared_ptr<Probe> initWithCoder(NSKeyedUnarchiver& coder) {
    auto probe = std::make_shared<Probe>();
    // Joins the parts with single spaces, so one text comparison covers all the reads of a case.
    auto add = [&](const std::string& part) { probe->read += (probe->read.empty() ? "" : " ") + part; };
    add("int32=" + std::to_string(coder.decodeInt32ForKey("k")));
    add("int64=" + std::to_string(coder.decodeInt64ForKey("k")));
    // std::to_string prints six decimals, hence "1.500000" in the expected texts.
    add("double=" + std::to_string(coder.decodeDoubleForKey("k")));
    add(std::string("bool=") + (coder.decodeBoolForKey("k") ? "YES" : "NO"));
    auto text = coder.decodeObjectOfClassForKey<std::string>("k");
    add("text=" + text.value_or("null"));
    add("notes=" + std::to_string(coder.decodeArrayOfObjectsOfClassForKey<Note>("k").size()));
    add(std::string("contains=") + (coder.containsValueForKey("k") ? "YES" : "NO"));
    return probe;
  }
};
const NSKeyedUnarchiver::Registration kProbe("Probe", &Probe::initWithCoder);

ZuValue roundTrip(const ZuValue& value) {
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(value));
}

// The name of the exception that reading `data` raises, or an empty text when it is read without
// one.
std::string failureName(std::span<const std::uint8_t> data) {
  return ZuTestFailure::nameOf([&] { NSKeyedUnarchiver::unarchiveObjectWithData(data); });
}

TEST(NSKeyedArchiverTest, ObjectGraphRoundTrips) {
  auto shared = std::make_shared<Note>();
  shared->text = "shared";
  auto note = std::make_shared<Note>();
  note->text = "Änderung €";
  note->count = -7;
  note->total = std::numeric_limits<std::int64_t>::min();
  note->ratio = 0.1;
  note->done = true;
  // The last digits are nanoseconds, so a date rounded to microseconds on the way would not
  // compare equal.
  note->when = Date(std::chrono::nanoseconds(1709283600123456789));
  note->data = Bytes{0, 1, 255};
  note->next = shared;
  // `shared` is reached through `next` and through the list, while the second child is an
  // untouched note whose defaults must survive.
  note->children = {shared, std::make_shared<Note>()};

  auto back = roundTrip(note).objectOfClass<Note>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text, "Änderung €");
  EXPECT_EQ(back->count, -7);
  EXPECT_EQ(back->total, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(back->ratio, 0.1);
  EXPECT_TRUE(back->done);
  EXPECT_EQ(back->when, note->when);
  EXPECT_EQ(back->data, (Bytes{0, 1, 255}));
  ASSERT_TRUE(back->next);
  EXPECT_EQ(back->next->text, "shared");
  EXPECT_FALSE(back->next->when) << "null stays null";
  EXPECT_FALSE(back->next->next);
  ASSERT_EQ(back->children.size(), 2u);
  // This compares pointers, not contents: two equal copies would fail.
  EXPECT_EQ(back->children[0], back->next) << "an object reached twice comes back as one";
  EXPECT_FALSE(back->children[1]->text);
}

// A value that writes its parts as objects made for the writing alone.
class Pair : public NSCoding {
 public:
  std::string first, second;
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    for (const auto& [text, key] : {std::pair{first, "_first"}, std::pair{second, "_second"}}) {
      // The only owner outside the archiver is this variable, which ends with each pass of the
      // loop. Unless the archiver holds the first part, the second may get the same address and be
      // taken for an object already written.
      auto part = std::make_shared<Note>();
      part->text = text;
      coder.encodeObjectForKey(part, key);
    }
  }
  std::string className() const override { return "Pair"; }
  static std::shared_ptr<Pair> initWithCoder(NSKeyedUnarchiver& coder) {
    auto pair = std::make_shared<Pair>();
    pair->first = coder.decodeObjectOfClassForKey<Note>("_first")->text.value_or("");
    pair->second = coder.decodeObjectOfClassForKey<Note>("_second")->text.value_or("");
    return pair;
  }
};
const NSKeyedUnarchiver::Registration kPair("Pair", &Pair::initWithCoder);

TEST(NSKeyedArchiverTest, ObjectsMadeOnlyToBeWrittenStayApart) {
  auto pair = std::make_shared<Pair>();
  pair->first = "south-west";
  pair->second = "north-east";
  auto back = roundTrip(pair).objectOfClass<Pair>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, "south-west");
  // If the parts were mixed up, "_second" would refer to the first part's entry and read
  // "south-west".
  EXPECT_EQ(back->second, "north-east") << "the second part reused the first one's address";
}

TEST(NSKeyedArchiverTest, EveryRootKindRoundTrips) {
  // The texts that are not valid UTF-8, or that hold a zero byte, travel as wrapped bytes but must
  // come back as texts. The zero-byte case gives its length, because a plain literal would end at
  // the zero. The dictionary has a key "$class", an empty key and one of invalid UTF-8; all of
  // them work because dictionary keys are stored as entries, not as keys of the property list.
  const std::vector<std::pair<const char*, ZuValue>> cases = {
      {"null", nullptr},
      {"yes", true},
      {"no", false},
      {"int64 max", std::numeric_limits<std::int64_t>::max()},
      {"negative", -5},
      {"double", -2.5e-300},
      {"empty text", ""},
      {"text", "a text with \"quotes\" and <markup>"},
      {"text beyond the basic plane", "\xF0\x9F\x98\x80"},
      {"text with a zero byte", std::string("a\0b", 3)},
      {"text cut inside a character", "\xC3"},
      {"text with invalid UTF-8", "\xFF\xFE \xED\xA0\x80 \xC0\xAF \xF4\x90\x80\x80"},
      {"empty bytes", Bytes{}},
      {"bytes", Bytes{0, 0x80, 0xFF}},
      {"date before 1970", Date(std::chrono::seconds(-86400))},
      {"empty list", ZuValue::Array{}},
      {"list", ZuValue::Array{1, "a", nullptr, ZuValue::Array{2.5}}},
      {"dictionary", ZuValue::Dictionary{{"a", 1}, {"$class", "not a class"}, {"", nullptr}, {"\xFF", 2}}},
  };
  for (const auto& [label, value] : cases) {
    SCOPED_TRACE(label);
    // Compares kind as well as content, so an integer that came back as a double would not pass.
    EXPECT_EQ(roundTrip(value), value);
  }
}

TEST(NSKeyedArchiverTest, AReferenceBackToAnObjectBeingReadReadsAsNull) {
  auto note = std::make_shared<Note>();
  // The note refers to itself. Writing ends because the object's entry is recorded before its
  // fields; reading meets the reference while the note is still being built, so there is no
  // finished object to hand out.
  note->next = note;
  auto back = roundTrip(note).objectOfClass<Note>();
  // Breaks the cycle of shared pointers, which would otherwise keep the note alive for good.
  note->next.reset();
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->next);
}

TEST(NSKeyedArchiverTest, AbsentKeysAndOtherKindsReadAsDefaults) {
  auto note = std::make_shared<Note>();
  // Each case writes at most one value under "k" and lists what every kind of read makes of it.
  // 5000000000 is above the int32 maximum of 2147483647, so the int32 read gives 0 instead of a
  // cut-off number. An integer can be read as a double, but a double not as an integer. A stored
  // null still counts as contained, unlike an absent key. In the last case two of the four items
  // are notes, so the list read skips the other two.
  const std::vector<std::pair<const char*, std::function<void(NSKeyedArchiver&)>>> cases = {
      {"int32=0 int64=0 double=0.000000 bool=NO text=null notes=0 contains=NO", [](NSKeyedArchiver&) {}},
      {"int32=0 int64=5000000000 double=5000000000.000000 bool=NO text=null notes=0 contains=YES",
       [](NSKeyedArchiver& c) { c.encodeInt64ForKey(5000000000, "k"); }},
      {"int32=0 int64=0 double=1.500000 bool=NO text=null notes=0 contains=YES",
       [](NSKeyedArchiver& c) { c.encodeDoubleForKey(1.5, "k"); }},
      {"int32=0 int64=0 double=0.000000 bool=YES text=null notes=0 contains=YES",
       [](NSKeyedArchiver& c) { c.encodeBoolForKey(true, "k"); }},
      {"int32=0 int64=0 double=0.000000 bool=NO text=7 notes=0 contains=YES",
       [](NSKeyedArchiver& c) { c.encodeObjectForKey("7", "k"); }},
      {"int32=0 int64=0 double=0.000000 bool=NO text=null notes=0 contains=YES",
       [](NSKeyedArchiver& c) { c.encodeObjectForKey(nullptr, "k"); }},
      {"int32=0 int64=0 double=0.000000 bool=NO text=null notes=2 contains=YES",
       [note](NSKeyedArchiver& c) { c.encodeObjectForKey(ZuValue::Array{note, "x", nullptr, note}, "k"); }},
  };
  for (const auto& [expected, write] : cases) {
    SCOPED_TRACE(expected);
    auto probe = std::make_shared<Probe>();
    probe->write = write;
    auto back = roundTrip(probe).objectOfClass<Probe>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->read, expected);
  }
}

// Archive bytes laid out by hand: `objects` become "$objects", the root
// refers to entry `root`.
Bytes archiveWith(plist_t objects, plist_t root) {
  // The dictionary takes over the nodes put into it, so `objects` and `root` belong to this
  // archive afterwards and each case needs fresh ones. The archiver's name and version are left
  // out; the accepted case of 500 lists below shows that reading does not depend on them.
  PlistNode archive(plist_new_dict());
  plist_t top = plist_new_dict();
  plist_dict_set_item(top, "root", root);
  plist_dict_set_item(archive.get(), "$top", top);
  plist_dict_set_item(archive.get(), "$objects", objects);
  return ZuLibplistWriter::binaryData(archive.get());
}

// An object without fields yet. `classEntry` is the table position of its class description,
// stored as a UID because a plain integer would not count as a reference.
plist_t instance(std::uint64_t classEntry) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "$class", plist_new_uid(classEntry));
  return dict;
}

plist_t classNamed(const char* name) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "$classname", plist_new_string(name));
  return dict;
}

// References to table entries, in the form that "NS.objects" and "NS.keys" hold them.
plist_t uids(std::initializer_list<std::uint64_t> entries) {
  plist_t list = plist_new_array();
  for (auto entry : entries) plist_array_append_item(list, plist_new_uid(entry));
  return list;
}

// "$objects" of [$null, class `name`, instance of it with `key` holding `value`].
plist_t objectsWith(const char* name, const char* key, plist_t value) {
  // The positions are fixed: null is 0, the class 1 and the instance 2. Callers therefore use 2 as
  // the root, and the first entry they append becomes 3.
  plist_t objects = plist_new_array();
  plist_array_append_item(objects, plist_new_string("$null"));
  plist_array_append_item(objects, classNamed(name));
  plist_t object = instance(1);
  // Without a key the instance has only its class, and `value` is ignored.
  if (key != nullptr) plist_dict_set_item(object, key, value);
  plist_array_append_item(objects, object);
  return objects;
}

// An archive of `length` lists, each holding the next one `links` times.
Bytes linkedLists(int length, int links) {
  plist_t objects = plist_new_array();
  plist_array_append_item(objects, plist_new_string("$null"));
  plist_array_append_item(objects, classNamed("NSArray"));
  for (int i = 0; i < length; ++i) {
    plist_t list = instance(1);
    // List i sits at position i + 2, so the next one is at i + 3, and the last list refers to
    // null. With length 3 the lists are entries 2, 3 and 4, holding 3, 4 and 0.
    std::uint64_t next = i + 1 == length ? 0 : static_cast<std::uint64_t>(i + 3);
    plist_t items = plist_new_array();
    for (int k = 0; k < links; ++k) plist_array_append_item(items, plist_new_uid(next));
    plist_dict_set_item(list, "NS.objects", items);
    plist_array_append_item(objects, list);
  }
  return archiveWith(objects, plist_new_uid(2));
}

// A binary property list of `depth` arrays, each holding the next.
Bytes nestedArrays(std::uint32_t depth) {
  // Writes the format by hand: header, objects, offset table, trailer. For depth 2 the outer array
  // takes bytes 8 to 12, the inner one byte 13, the table starts at 14 and the trailer at 22,
  // which makes 54 bytes in all.
  Bytes data = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::uint32_t> offsets;
  // Appends the lowest `size` bytes of the value, highest first: 258 in 4 bytes becomes 0, 0, 1,
  // 2.
  auto bigEndian = [&](std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  for (std::uint32_t i = 0; i < depth; ++i) {
    offsets.push_back(static_cast<std::uint32_t>(data.size()));
    if (i + 1 == depth) {
      // The innermost array is empty. The others have one item, given as the 4-byte number of the
      // next array.
      data.push_back(0xA0);
    } else {
      data.push_back(0xA1);
      bigEndian(i + 1, 4);
    }
  }
  std::uint64_t table = data.size();
  for (auto offset : offsets) bigEndian(offset, 4);
  // The trailer is always 32 bytes: six zeros, the width of an offset and of a reference (4 each),
  // then the object count, the number of the top object and the position of the offset table.
  data.insert(data.end(), 6, 0);
  data.push_back(4);
  data.push_back(4);
  bigEndian(depth, 8);
  bigEndian(0, 8);
  bigEndian(table, 8);
  return data;
}

TEST(NSKeyedArchiverTest, BytesThatAreNoArchiveRaiseInvalidArgument) {
  Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(ZuValue::Array{"a", 1});
  PlistNode xml(plist_new_dict());
  char* xmlText = nullptr;
  std::uint32_t xmlLength = 0;
  plist_to_xml(xml.get(), &xmlText, &xmlLength);
  // Copied before the text is released, because libplist allocated it and wants it back through
  // its own function.
  Bytes xmlBytes(xmlText, xmlText + xmlLength);
  plist_to_xml_free(xmlText);
  PlistNode array(plist_new_array());
  PlistNode selfContaining(plist_new_array());

  // Some cases are not binary property lists at all. The first half of an archive has lost the
  // trailer, which stands at the end. The arrays are well-formed lists, but their top is no
  // dictionary. The XML case holds a dictionary, so it is refused for its format. The list 100000
  // levels deep must end in the same named failure as the one with 5, not in an exhausted stack.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"header only", {'b', 'p', 'l', 'i', 's', 't', '0', '0'}},
      {"first half", Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(archive.size() / 2))},
      {"xml property list", xmlBytes},
      {"array", ZuLibplistWriter::binaryData(array.get())},
      {"100000 nested arrays", nestedArrays(100000)},
      {"5 nested arrays", nestedArrays(5)},
  };
  for (const auto& [label, data] : cases) {
    SCOPED_TRACE(label);
    EXPECT_EQ(failureName(data), "NSInvalidArgumentException");
  }
}

TEST(NSKeyedArchiverTest, DamagedArchivesRaiseInvalidUnarchiveOperation) {
  auto dates = [] {
    plist_t objects = objectsWith("NSDate", nullptr, nullptr);
    return archiveWith(objects, plist_new_uid(2));
  };
  // All of these are readable property lists with "$top" and "$objects"; only the content is
  // wrong. The tables from objectsWith end at entry 2, so 9 and 1000 point outside.
  // plist_new_uint(2) has the right number but is no reference. With 40 lists of two links each,
  // following every reference would reach the last list 2^39 times, about 550 billion, although
  // the table has just 42 entries; reading has to give up early.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"root outside the table", archiveWith(objectsWith("Note", nullptr, nullptr), plist_new_uid(9))},
      {"root is no reference", archiveWith(objectsWith("Note", nullptr, nullptr), plist_new_uint(2))},
      {"root is a class description", archiveWith(objectsWith("Note", nullptr, nullptr), plist_new_uid(1))},
      {"unknown class", archiveWith(objectsWith("ZuUnknown", nullptr, nullptr), plist_new_uid(2))},
      {"list without items", archiveWith(objectsWith("NSArray", nullptr, nullptr), plist_new_uid(2))},
      {"date without time", dates()},
      {"object key outside the table",
       archiveWith(objectsWith("Note", "_next", plist_new_uid(1000)), plist_new_uid(2))},
      {"references doubling 40 times", linkedLists(40, 2)},
      {"600 nested lists", linkedLists(600, 1)},
  };
  // An array entry inside "$objects" is no kind of object.
  plist_t withArray = objectsWith("NSArray", "NS.objects", uids({3}));
  // Becomes entry 3, the one the list's only item refers to.
  plist_array_append_item(withArray, plist_new_array());
  Bytes arrayEntry = archiveWith(withArray, plist_new_uid(2));
  plist_t itemNoUid = objectsWith("NSArray", "NS.objects", plist_new_array());
  // Entry 2 is the list instance. Its item is a plain integer 1, not a UID, though an entry 1 does
  // exist.
  plist_array_append_item(plist_dict_get_item(plist_array_get_item(itemNoUid, 2), "NS.objects"), plist_new_uint(1));
  Bytes itemNotReference = archiveWith(itemNoUid, plist_new_uid(2));
  plist_t keyNoText = objectsWith("NSDictionary", "NS.keys", uids({3}));
  // Keys and values both have one reference, so the lengths agree and the kind of the key is what
  // has to be refused.
  plist_dict_set_item(plist_array_get_item(keyNoText, 2), "NS.objects", uids({3}));
  plist_array_append_item(keyNoText, plist_new_uint(5));
  Bytes keyNotText = archiveWith(keyNoText, plist_new_uid(2));

  // A copy, since `cases` is const and the three archives built step by step still have to join
  // it.
  auto all = cases;
  all.emplace_back("array entry", arrayEntry);
  all.emplace_back("list item is a number", itemNotReference);
  all.emplace_back("dictionary key is a number", keyNotText);
  for (const auto& [label, data] : all) {
    SCOPED_TRACE(label);
    EXPECT_EQ(failureName(data), "NSInvalidUnarchiveOperationException");
  }
  // Together with the refused 600 lists this places the depth limit at 500 or more and below 600,
  // and shows that the helper's layout is readable.
  EXPECT_EQ(failureName(linkedLists(500, 1)), "") << "500 nested lists are within the limit";
}

TEST(NSKeyedArchiverTest, EveryDamagedByteEndsAsARootOrANamedFailure) {
  auto note = std::make_shared<Note>();
  note->text = "text";
  note->when = Date(std::chrono::seconds(1));
  note->next = std::make_shared<Note>();
  note->children = {note->next, std::make_shared<Note>()};
  // The graph has a text, a date, a shared note, a list and a dictionary, so the damage reaches
  // many kinds of entry as well as the offset table and trailer.
  Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(ZuValue::Dictionary{{"note", note}, {"n", 1}});
  for (std::size_t i = 0; i < archive.size(); ++i) {
    // Flips the lowest bit, a bit of the upper half and then all bits. None of the masks is zero,
    // so the byte really changes each time.
    for (std::uint8_t flip : {0x01, 0x10, 0xFF}) {
      // Starts again from the intact archive, so each run has exactly one damaged byte.
      Bytes damaged = archive;
      damaged[i] ^= flip;
      const std::string name = failureName(damaged);
      // An empty name is accepted because some damage, such as a changed letter in a text, still
      // leaves a readable archive. What was read is not compared; the test only demands that
      // reading ends in one of these ways.
      EXPECT_TRUE(name.empty() || name == "NSInvalidArgumentException" ||
                  name == "NSInvalidUnarchiveOperationException")
          << name;
    }
  }
}

}  // namespace
