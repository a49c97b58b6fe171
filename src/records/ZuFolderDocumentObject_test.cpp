// A record: its lookups, its local search, binary value texts and its archive.

#include "records/ZuFolderDocumentObject.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuArchiveKeys.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;

std::shared_ptr<Value> recordValue(std::string code, std::optional<std::string> text, Value::Values nested = {}) {
  return std::make_shared<Value>(std::move(code), std::move(text), std::move(nested));
}

std::string showPairs(const std::map<std::string, std::string>& pairs) {
  std::string out;
  for (const auto& [key, text] : pairs) out += (out.empty() ? "" : " ") + key + "=" + text;
  return out;
}

TEST(ZuFolderDocumentObjectTest, LookupsTakeTheFirstValueOfACodeAndTheDictionaryTheLast) {
  ZuFolderDocumentObject record("{D1}", "{R1}", {},
                                {recordValue("Title", "First"), recordValue("Title", "Second"), recordValue("Blank", std::nullopt)});
  EXPECT_EQ(record.getDocumentPropertyValueWithPropertyCode("Title"), "First");
  EXPECT_EQ(record.getDocumentPropertyValueWithPropertyCode("title"), "") << "codes compare exactly";
  EXPECT_EQ(showPairs(record.getDocumentPropertyValuesWithPropertyCodes({"Title", "Blank", "None"})),
            "Blank= None= Title=First");
  EXPECT_EQ(record.getDocumentPropertyValuesAsDictionary().at("Title")->documentPropertyValue(), "Second");
}

TEST(ZuFolderDocumentObjectTest, ARecordIsFoundByAnyValueOrNestedCell) {
  ZuFolderDocumentObject record("{D1}", "{R1}", {},
                                {recordValue("Title", "Broken WINDOW"),
                                 recordValue("Actions", std::nullopt, {recordValue("Row", std::nullopt, {recordValue("A", "Glass")})})});
  EXPECT_TRUE(record.containsValue("window"));
  EXPECT_TRUE(record.containsValue("GLASS")) << "in a nested cell";
  EXPECT_FALSE(record.containsValue("door"));
  EXPECT_FALSE(record.containsValue(""));
}

TEST(ZuFolderDocumentObjectTest, BinaryValueTextsGivePairsOnlyWithABinaryId) {
  struct Case {
    const char* label;
    const char* text;
    const char* pairs;
  };
  const Case cases[] = {
      {"all keys", "binaryid:{B1},binarysize:12,binaryversion:2,filename:photo.jpg",
       "binaryid={B1} binarysize=12 binaryversion=2 filename=photo.jpg"},
      {"a colon in the file name cuts it", "binaryid:{B1},filename:12:30.jpg", "binaryid={B1} filename=12"},
      {"no binary id", "filename:photo.jpg,binarysize:12", ""},
      {"pieces without a colon are skipped, blanks stay", "binaryid:{B1}, x , name: a ", " name= a  binaryid={B1}"},
      {"a later key wins", "binaryid:{B1},binaryid:{B2}", "binaryid={B2}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(showPairs(ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(c.text)), c.pairs);
  }
}

TEST(ZuFolderDocumentObjectTest, TheArchiveKeepsEveryFieldUnderItsKey) {
  const auto created = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
  auto record = ZuFolderDocumentObject::
      documentObjectWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentObjectCreateTimeDocumentPropertyValues(
          "{D1}", "{R1}", created, {recordValue("Title", "Broken window")});
  EXPECT_EQ(record->folderDocumentObjectSequenceNumber(), 0);
  EXPECT_FALSE(record->isReadOnly());
  record->setFolderDocumentObjectSequenceNumber(26);
  record->setIsReadOnly(true);
  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(record);
  EXPECT_EQ(ZuArchiveKeys::keysByClass(archive)["ZuFolderDocumentObject"],
            (std::set<std::string>{"_folderDocumentId:object", "_folderDocumentObjectSequenceNumber:int",
                                   "_folderDocumentObjectId:object", "_folderDocumentObjectCreateTime:object",
                                   "_documentPropertyValues:object", "_isReadOnly:bool"}));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectOfClass<ZuFolderDocumentObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->folderDocumentId(), "{D1}");
  EXPECT_EQ(back->folderDocumentObjectId(), "{R1}");
  EXPECT_EQ(back->folderDocumentObjectCreateTime(), created);
  EXPECT_EQ(back->folderDocumentObjectSequenceNumber(), 26);
  EXPECT_TRUE(back->isReadOnly());
  EXPECT_EQ(back->getDocumentPropertyValueWithPropertyCode("Title"), "Broken window");
}

}  // namespace
