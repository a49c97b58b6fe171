// The accessors that the generator writes for every type word, over a test
// record of every type word and over records of the server protocol.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "api/data/DocumentGenericDocumentClass.h"
#include "api/data/DocumentGenericFolderClass.h"
#include "api/data/DocumentGenericFolderDocumentObjectClass.h"
#include "api/data/LocationGenericLocationMessageClass.h"
#include "api/data/TestGenericAllTypesClass.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestLocale.h"

namespace {

using std::chrono::system_clock;

// The record as it would be packed into a request.
std::string pack(const ZuClassWrapper& view) {
  std::string out;
  view.packToString(out);
  return out;
}

// Each test starts from a new, empty class named "Record". The helpers wire and setWire go past
// the typed accessors to the attribute's text, so a test can check what a setter wrote and can
// hand a getter text that no setter would write.
class ZuGeneratedRecordTest : public ::testing::Test {
 protected:
  // The wire text of an attribute of the record; "(null)" when null.
  std::string wire(const std::string& name) {
    const auto value = record_.attribute(name)->optionalValue();
    return std::string(value ? *value : "(null)");
  }
  void setWire(const std::string& name, std::string text) { record_.attribute(name)->setValue(std::move(text)); }

  TestGenericAllTypesClass record_{std::make_shared<ZuClass>("Record")};
};

TEST_F(ZuGeneratedRecordTest, Int32) {
  record_.setInt32(-1);
  EXPECT_EQ(wire("Int32"), "-1");
  EXPECT_EQ(record_.Int32(), -1);
  // Text that is no clean number raises nothing: the leading digits count, and without any the
  // field reads as 0.
  setWire("Int32", "12abc");
  EXPECT_EQ(record_.Int32(), 12);
  setWire("Int32", "none");
  EXPECT_EQ(record_.Int32(), 0);
}

TEST_F(ZuGeneratedRecordTest, Int64) {
  record_.setInt64(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(wire("Int64"), "-9223372036854775808");
  EXPECT_EQ(record_.Int64(), std::numeric_limits<std::int64_t>::min());
  setWire("Int64", "16711680");
  EXPECT_EQ(record_.Int64(), 16711680);
}

TEST_F(ZuGeneratedRecordTest, Double) {
  record_.setDouble(52.1);
  EXPECT_EQ(wire("Double"), "52.100000");
  EXPECT_DOUBLE_EQ(record_.Double(), 52.1);
  // The leading blank is skipped, -4.5 times 10 to the power 1 gives -45, and reading stops at the
  // blank before "degrees".
  setWire("Double", " -4.5e1 degrees");
  EXPECT_DOUBLE_EQ(record_.Double(), -45);
}

TEST_F(ZuGeneratedRecordTest, Boolean) {
  record_.setBoolean(true);
  EXPECT_EQ(wire("Boolean"), "true");
  record_.setBoolean(false);
  EXPECT_EQ(wire("Boolean"), "false");
  // The setter writes only "true" and "false", but the getter accepts more spellings, so both word
  // lists go in as raw wire text.
  for (const char* text : {"true", "1", "TRUE", "Y"}) {
    SCOPED_TRACE(text);
    setWire("Boolean", text);
    EXPECT_TRUE(record_.Boolean());
  }
  for (const char* text : {"false", "0", "FALSE", "N"}) {
    SCOPED_TRACE(text);
    setWire("Boolean", text);
    EXPECT_FALSE(record_.Boolean());
  }
}

TEST_F(ZuGeneratedRecordTest, DateTime) {
  // The wire text names no time zone, so the expected text holds only for a fixed one: in UTC,
  // 1700000000042 ms is 22:13:20 and 42 milliseconds.
  const ZuTestLocale locale("UTC", "en_US");
  const auto moment = system_clock::time_point(std::chrono::milliseconds(1700000000042));
  record_.setDateTime(moment);
  EXPECT_EQ(wire("DateTime"), "2023/11/14 22:13:20:042");
  EXPECT_EQ(record_.DateTime(), moment);
  // Milliseconds may be missing from the text and then count as 0, so the moment read is 42 ms
  // earlier.
  setWire("DateTime", "2023/11/14 22:13:20");
  EXPECT_EQ(record_.DateTime(), moment - std::chrono::milliseconds(42));
  // Unreadable text and null differ for the caller: the first reads as nullopt, while reading a
  // null field raises "ElementIsNull".
  setWire("DateTime", "not a date");
  EXPECT_EQ(record_.DateTime(), std::nullopt);
  record_.setDateTime(std::nullopt);
  EXPECT_TRUE(record_.isNullDateTime());
}

TEST_F(ZuGeneratedRecordTest, Date) {
  const ZuTestLocale locale("UTC", "en_US");
  // 1699920000 is 2023/11/14 00:00:00 in UTC. Adding 22 hours stays within that day, so the
  // written text drops the time and midnight is read back.
  const auto midnight = system_clock::time_point(std::chrono::seconds(1699920000));
  record_.setDate(midnight + std::chrono::hours(22));
  EXPECT_EQ(wire("Date"), "2023/11/14");
  EXPECT_EQ(record_.Date(), midnight);
  // A date field also reads the longer text of a date with time, and ignores the time part.
  setWire("Date", "2023/11/14 22:13:20:042");
  EXPECT_EQ(record_.Date(), midnight);
  record_.setDate(std::nullopt);
  EXPECT_TRUE(record_.isNullDate());
}

TEST_F(ZuGeneratedRecordTest, Binary) {
  record_.setBinary(Bytes{0, 171, 255});
  EXPECT_EQ(wire("Binary"), "00ABFF");
  EXPECT_EQ(record_.Binary(), (Bytes{0, 171, 255}));
  // Hex digits are written in upper case but read in either case.
  setWire("Binary", "00abff");
  EXPECT_EQ(record_.Binary(), (Bytes{0, 171, 255}));
  // Empty bytes do not survive the round trip: the setter makes the attribute null, and it is
  // packed with the null mark and no text.
  record_.setBinary(Bytes{});
  EXPECT_TRUE(record_.isNullBinary());
  std::string packed;
  record_.attribute("Binary")->packToString(packed);
  EXPECT_EQ(packed, R"(<Attribute Name="Binary" Null="True"/>)");
  record_.setBinary(std::nullopt);
  EXPECT_TRUE(record_.isNullBinary());
}

TEST_F(ZuGeneratedRecordTest, Text) {
  record_.setText("a & b");
  EXPECT_EQ(record_.Text(), "a & b");
  // Unlike empty bytes, empty text is a value of its own, so the field is not null and can be read
  // without raising.
  record_.setText("");
  EXPECT_FALSE(record_.isNullText());
  EXPECT_EQ(record_.Text(), "");
  record_.setText(std::nullopt);
  EXPECT_TRUE(record_.isNullText());
  record_.setText("x");
  record_.resetText();
  EXPECT_TRUE(record_.isNullText());
}

// The record is still empty here, so each getter first appends its attribute as null and then
// raises because of that null.
TEST_F(ZuGeneratedRecordTest, ReadingANullFieldRaises) {
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Int32(); }), "ElementIsNull");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Text(); }), "ElementIsNull");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.DateTime(); }), "ElementIsNull");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Binary(); }), "ElementIsNull");
}

// A setter, a null check, a reset, a failing getter and the list and class getters all count as a
// touch. The elements therefore stand in the order of first use, and fields never touched, such as
// Int32, are missing from the packed text.
TEST_F(ZuGeneratedRecordTest, FirstTouchAppendsFieldsInOrder) {
  record_.setText("t");
  EXPECT_TRUE(record_.isNullInt64());
  record_.resetDouble();
  // The attribute is appended before the getter raises, so Boolean stays in the record although
  // the read failed.
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Boolean(); }), "ElementIsNull");
  record_.Items();
  record_.Nested();
  // Touching again adds nothing.
  record_.isNullText();
  record_.Items();
  EXPECT_EQ(pack(record_),
            R"(<Class Name="Record"><Attribute Name="Text">t</Attribute>)"
            R"(<Attribute Name="Int64" Null="True"/><Attribute Name="Double" Null="True"/>)"
            R"(<Attribute Name="Boolean" Null="True"/><ClassList Name="Items"></ClassList>)"
            R"(<Class Name="Nested"></Class></Class>)");
}

TEST_F(ZuGeneratedRecordTest, NestedGettersViewOneChild) {
  // Each call of Nested makes a new view over the same child, so a value set through one temporary
  // view is seen through the next.
  record_.Nested().setInt32(7);
  EXPECT_EQ(record_.Nested().Int32(), 7);
  EXPECT_EQ(record_.Nested().target(), record_.Nested().target());

  record_.Items().append().setText("first");
  EXPECT_EQ(record_.Items().count(), 1u);
  EXPECT_EQ(record_.Items().items()[0]->name(), "Items");
}

// Each case first puts an element of the wrong kind under the field's name, a class for Text and
// an attribute for Items and Nested. The typed accessor then finds that element and raises instead
// of adding a second one.
TEST_F(ZuGeneratedRecordTest, WrongKindRaises) {
  record_.class_("Text");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.isNullText(); }), "ElementIsNoAttribute");
  setWire("Items", "x");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Items(); }), "ElementIsNoList");
  setWire("Nested", "x");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { record_.Nested(); }), "ElementIsNoClass");
}

// The document record as a reply holds it, read the way the document store reads it.
TEST(ZuGeneratedProtocolRecordTest, DocumentFromAReply) {
  const auto reply = ZuClass::initFromXmlString(
      R"(<Class Name="Documents">)"
      R"(<Attribute Name="DocumentCode">D1</Attribute>)"
      R"(<Attribute Name="DocumentLanguage">1</Attribute>)"
      R"(<Attribute Name="DocumentTypeLabelBackgroundColor">16711680</Attribute>)"
      R"(<Attribute Name="DocumentVersionNumber">3</Attribute>)"
      R"(<ClassList Name="Topics"><Class Name="Topics">)"
      R"(<Attribute Name="DocumentTopicName">Page</Attribute>)"
      R"(</Class></ClassList>)"
      R"(</Class>)");
  const DocumentGenericDocumentClass document(reply);
  EXPECT_EQ(document.DocumentCode(), "D1");
  EXPECT_EQ(document.DocumentLanguage(), 1);
  EXPECT_EQ(document.DocumentTypeLabelBackgroundColor(), 16711680);
  EXPECT_EQ(document.DocumentVersionNumber(), 3);
  // The reply holds no such attribute, so this check appends it as null. The const of the view
  // does not protect the class behind it.
  EXPECT_TRUE(document.isNullFolderDocumentObjectId());

  std::string names;
  for (const DocumentGenericDocumentTopicClass topic : document.Topics()) names += topic.DocumentTopicName();
  EXPECT_EQ(names, "Page");
  // A list the reply did not hold reads as empty, and is then part of the record.
  EXPECT_EQ(document.Topics().items()[0]->hasElement("Elements"), false);
  EXPECT_EQ(DocumentGenericDocumentTopicClass(document.Topics().items()[0]).Elements().count(), 0u);
  // The check itself adds nothing: it gave false before Elements was called and gives true now.
  EXPECT_TRUE(document.Topics().items()[0]->hasElement("Elements"));
}

TEST(ZuGeneratedProtocolRecordTest, RecordsNestTheirOwnType) {
  const DocumentGenericFolderClass root(std::make_shared<ZuClass>("Folders"));
  // Two appends build a folder inside a folder below the root, and both items take the name
  // "Folders" from their lists.
  root.Folders().append().Folders().append().setFolderName("Leaf");
  // The iterator shares ownership of the list, so it stays usable although the view returned by
  // Folders is a temporary.
  const DocumentGenericFolderClass child = *root.Folders().begin();
  EXPECT_EQ(child.name(), "Folders");
  EXPECT_EQ((*child.Folders().begin()).FolderName(), "Leaf");
}

TEST(ZuGeneratedProtocolRecordTest, OneElementNameTwoRecordTypes) {
  // Inside a record, "FolderDocumentObjectProperties" holds property overrules.
  const DocumentGenericFolderDocumentObjectClass record(std::make_shared<ZuClass>("FolderDocumentObjects"));
  DocumentGenericFolderDocumentObjectPropertyOverruleClass overrule =
      record.FolderDocumentObjectProperties().append();
  overrule.setFolderDocumentObjectPropertyForegroundColor(255);
  EXPECT_EQ(overrule.name(), "FolderDocumentObjectProperties");
  EXPECT_EQ(overrule.FolderDocumentObjectPropertyForegroundColor(), 255);
}

TEST(ZuGeneratedProtocolRecordTest, NestedClassOfAnotherArea) {
  const LocationGenericLocationMessageClass message(std::make_shared<ZuClass>("LocationMessages"));
  message.Organisation().setOrganisationAddressLatitude(52.5);
  // The value is set through typed views and read back by plain element names, which shows where
  // it lies in the tree and that it is stored as text with six decimals.
  EXPECT_EQ(message.classTarget()->class_("Organisation")->attribute("OrganisationAddressLatitude")->value(),
            "52.500000");
}

}  // namespace
