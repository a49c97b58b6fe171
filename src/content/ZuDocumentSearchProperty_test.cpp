// A result-set property read from its "code:value" text.

#include "content/ZuDocumentSearchProperty.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The quotes keep an empty text, shown as '', apart from a missing one, shown as null.
std::string describe(const std::optional<std::string>& text) { return text ? "'" + *text + "'" : "null"; }

TEST(ZuDocumentSearchPropertyTest, TheTextGivesItsFirstTwoPartsAndSurvivesAnArchive) {
  struct Case {
    std::optional<std::string> text;
    const char* code;
    const char* value;
  } cases[] = {
      {"Region:North", "'Region'", "'North'"}, {"Region", "null", "null"}, {"", "null", "null"},
      {std::nullopt, "null", "null"},          {"code:", "'code'", "''"},  {"a:b:c", "'a'", "'b'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.text));
    auto property = std::make_shared<ZuDocumentSearchProperty>(c.text);
    auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(property))
                    .objectOfClass<ZuDocumentSearchProperty>();
    // The loop below dereferences back, so a failed decode has to end the test here.
    ASSERT_TRUE(back);
    // Both objects meet the same expectations: a wrong split shows on the original too, while a
    // loss in archiving shows on the decoded copy alone.
    for (const auto* read : {property.get(), back.get()}) {
      EXPECT_EQ(describe(read->searchPropertyCode()), c.code);
      EXPECT_EQ(describe(read->searchPropertyValue()), c.value);
    }
  }
}

}  // namespace
