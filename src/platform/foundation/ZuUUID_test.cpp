/*
 * Checks the form of a generated identifier, its fixed version and variant digits included, and
 * that two calls differ.
 */
#include "platform/foundation/ZuUUID.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(ZuUUIDTest, RandomStringIsANewVersion4Uuid) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  const std::string first = ZuUUID::randomString();
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_NE(ZuUUID::randomString(), first);
}

}  // namespace
