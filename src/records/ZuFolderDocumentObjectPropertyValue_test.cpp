// A record value's archive.

#include "records/ZuFolderDocumentObjectPropertyValue.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuArchiveKeys.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;

TEST(ZuFolderDocumentObjectPropertyValueTest, ARoundTripKeepsCodeTextAndNestedValues) {
  auto rows = Value::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
      "Rows", std::nullopt,
      {Value::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue("1", "")});
  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(rows);
  EXPECT_EQ(ZuArchiveKeys::keysByClass(archive)["ZuFolderDocumentObjectPropertyValue"],
            (std::set<std::string>{"_documentPropertyCode:object", "_documentPropertyValue:object",
                                   "_documentPropertyValues:object"}));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectOfClass<Value>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->documentPropertyCode(), "Rows");
  EXPECT_EQ(back->documentPropertyValue(), std::nullopt);
  ASSERT_EQ(back->documentPropertyValues().size(), 1u);
  EXPECT_EQ(back->documentPropertyValues()[0]->documentPropertyCode(), "1");
  EXPECT_EQ(back->documentPropertyValues()[0]->documentPropertyValue(), "");
}

}  // namespace

namespace {

std::shared_ptr<Value> plain(std::optional<std::string> text, Value::Values nested = {}) {
  return std::make_shared<Value>("Code", std::move(text), std::move(nested));
}

TEST(ZuFolderDocumentObjectPropertyValueTest, TheTypeFollowsTheTextAndDecidesWhatIsSearched) {
  const std::string guid = "{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}";
  struct Case {
    const char* label;
    std::optional<std::string> text;
    Value::ValueType type;
    bool searched;  // for "a"
  };
  const Case cases[] = {
      {"1000 characters", std::string(1000, 'a'), Value::kPlainText, true},
      {"1001 characters", std::string(1001, 'a'), Value::kLongText, false},
      {"1000 characters, two units each", std::string(500, 'a') + [] {
         std::string s;
         for (int i = 0; i < 250; ++i) s += "\xF0\x9F\x98\x80";  // outside the basic plane
         return s;
       }(), Value::kPlainText, true},
      {"1001 units, one of them in a pair", std::string(999, 'a') + "\xF0\x9F\x98\x80", Value::kLongText, false},
      {"lower-case GUID in braces", guid, Value::kGuid, false},
      {"GUID and a final line break", guid + "\n", Value::kGuid, false},
      {"GUID without braces", guid.substr(1, 36), Value::kPlainText, true},
      {"GUID and two line breaks", guid + "\n\n", Value::kPlainText, true},
      {"absent", std::nullopt, Value::kPlainText, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto value = plain(c.text);
    EXPECT_EQ(value->documentPropertyValueType(), c.type);
    EXPECT_EQ(value->containsValue("A"), c.searched);
  }
}

TEST(ZuFolderDocumentObjectPropertyValueTest, SettingTheTextRetypesAndNestedValuesAreSearchedToo) {
  auto value = plain("{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}", {plain("Nothing here")});
  EXPECT_FALSE(value->containsValue("0a1b")) << "a GUID is not searched";
  value->setDocumentPropertyValues({plain("Broken WINDOW")});
  EXPECT_EQ(value->documentPropertyValueType(), Value::kGuid) << "nested values leave the type";
  EXPECT_TRUE(value->containsValue("window")) << "found in a nested value";
  value->setDocumentPropertyValue("Word");
  EXPECT_TRUE(value->containsValue("WOR"));
  EXPECT_FALSE(value->containsValue("")) << "the empty text is in no value";

  // The type is computed again when read back.
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(plain(std::string(1001, 'x'))))
                  .objectOfClass<Value>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->documentPropertyValueType(), Value::kLongText);
}

}  // namespace
