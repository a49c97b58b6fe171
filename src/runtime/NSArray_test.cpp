/*
 * Checks null removal for lists and for dictionaries, each holding the other kind, since the two
 * cleaners work together on nested values.
 */
#include "runtime/NSArray.h"

#include <gtest/gtest.h>

#include "runtime/NSDictionary.h"

namespace {

// The nulls sit at the end, side by side and inside both kinds of container, so a removal that
// skipped an element would show.
TEST(NSArrayTest, ArrayByRemovingNullObjects) {
  const ZuValue::Array array{1, ZuValue(), ZuValue(), "a", ZuValue::Array{ZuValue(), 2},
                             ZuValue::Dictionary{{"k", ZuValue()}, {"l", 3}}, ZuValue()};
  const ZuValue::Array expected{1, "a", ZuValue::Array{2}, ZuValue::Dictionary{{"l", 3}}};
  EXPECT_EQ(NSArray::arrayByRemovingNullObjects(array), expected);
  EXPECT_EQ(NSArray::arrayByRemovingNullObjects({}), ZuValue::Array{});
}

// False must survive, as only null counts as absent; the dictionary under "c" loses its one key
// yet stays as an empty dictionary.
TEST(NSArrayTest, DictionaryByRemovingNullObjects) {
  const ZuValue::Dictionary dictionary{
      {"a", ZuValue()},
      {"b", false},
      {"c", ZuValue::Array{ZuValue(), ZuValue(), ZuValue::Dictionary{{"d", ZuValue()}}}},
      {"e", ZuValue::Dictionary{{"f", ZuValue()}, {"g", "h"}}},
  };
  const ZuValue::Dictionary expected{
      {"b", false},
      {"c", ZuValue::Array{ZuValue::Dictionary{}}},
      {"e", ZuValue::Dictionary{{"g", "h"}}},
  };
  EXPECT_EQ(NSDictionary::dictionaryByRemovingNullObjects(dictionary), expected);
}

}  // namespace
