// A result-set property read from its "code:value" text.

#include "content/ZuDocumentSearchProperty.h"

#include <gtest/gtest.h>

namespace {

TEST(ZuDocumentSearchPropertyTest, TheTextGivesItsFirstTwoParts) {
  struct Case {
    std::string text;
    std::string code;
    std::string value;
  } cases[] = {
      {"documenttypeid:A1B2", "documenttypeid", "A1B2"},
      {"documenttypeid", "", ""},
      {"", "", ""},
      {"code:", "code", ""},
      {"a:b:c", "a", "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ZuDocumentSearchProperty property(c.text);
    EXPECT_EQ(property.propertyCode(), c.code);
    EXPECT_EQ(property.propertyValue(), c.value);
  }
}

}  // namespace
