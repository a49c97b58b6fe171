#include "platform/foundation/ZuValue.h"

#include <gtest/gtest.h>

namespace {

TEST(ZuValueTest, Description) {
  EXPECT_EQ(ZuValue().description(), "<null>");
  EXPECT_EQ(ZuValue(true).description(), "1");
  EXPECT_EQ(ZuValue(-12).description(), "-12");
  EXPECT_EQ(ZuValue(0.1).description(), "0.1");
  EXPECT_EQ(ZuValue("a b").description(), "a b");
  EXPECT_EQ(ZuValue(ZuValue::Array{}).description(), "(\n)");
  EXPECT_EQ(ZuValue(ZuValue::Array{1, "a b", ZuValue::Dictionary{{"k", ZuValue::Array{2}}}}).description(),
            "(\n"
            "    1,\n"
            "    \"a b\",\n"
            "    {\n"
            "        k = (\n"
            "            2\n"
            "        );\n"
            "    }\n"
            ")");
  EXPECT_EQ(ZuValue(Bytes{0, 1, 0xAB, 0xFF, 9}).description(), "<0001abff 09>");
  EXPECT_EQ(ZuValue(ZuValue::Date(std::chrono::seconds(978307200 + 61))).description(), "2001-01-01 00:01:01 +0000");
  EXPECT_EQ(ZuValue(ZuValue::Uid{3}).description(), "{value = 3}");
}

}  // namespace
