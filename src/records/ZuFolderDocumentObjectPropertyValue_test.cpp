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
