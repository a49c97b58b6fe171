/*
 * Checks digit order, leading zeros within a byte, and the null result for empty data.
 */
#include "runtime/NSData.h"

#include <gtest/gtest.h>

namespace {

TEST(NSDataTest, DataToHex) {
  EXPECT_EQ(NSData::dataToHex({0, 171, 255}), "00ABFF");
  EXPECT_EQ(NSData::dataToHex({0x0F, 0xF0}), "0FF0");
  EXPECT_EQ(NSData::dataToHex({}), std::nullopt);
}

}  // namespace
