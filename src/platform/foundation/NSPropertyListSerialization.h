#pragma once
// NSPropertyListSerialization: the one reader of property lists, binary or
// XML, into values.
//
//   std::optional<ZuValue> back = NSPropertyListSerialization::propertyListWithData(bytes, 4);
//   if (!back) ...   // no property list, damaged, too deep or too big
//
// Property lists come from files that may be damaged, so reading never
// trusts them. Binary lists are read here directly into values: every
// position is checked against the data, containers are followed without
// recursion before anything is built, and a list whose shared objects would
// grow far beyond its own size when copied into values (a text referenced a
// million times) is refused. XML lists are parsed by libplist and read
// through their binary form, so both kinds meet the same checks and none of
// libplist's accessors, which abort on a text holding U+0000, is called.
//
// What the lists hold becomes: booleans, integers (negative ones as written),
// reals, texts (always valid UTF-8: UTF-16 ones as UTF-8, a lone surrogate as
// U+FFFD, U+0000 as a zero byte; an ASCII string holding another byte, or an
// XML list that is not UTF-8, is damaged), bytes, dates, lists (sets too), dictionaries with text keys and
// keyed archive references (ZuValue::Uid). A binary list's null is null.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/foundation/ZuValue.h"

class NSPropertyListSerialization {
 public:
  // The property list in `data`, or empty when `data` is not a well-formed
  // binary or XML property list, or nests containers more than `maxNesting`
  // deep (a lone dictionary is 1 deep, a dictionary holding a list 2).
  static std::optional<ZuValue> propertyListWithData(std::span<const std::uint8_t> data, int maxNesting);
};
