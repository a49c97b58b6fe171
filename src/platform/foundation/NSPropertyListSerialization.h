#pragma once
// NSPropertyListSerialization: binary property lists to and from bytes.
//
// Reading checks the bytes before libplist parses them: libplist follows
// nested containers by recursion and runs out of stack on deep nesting,
// which a damaged file can hold. A list that nests containers (arrays, sets,
// dictionaries) deeper than the caller allows is refused unparsed.
//
//   PlistNode back = NSPropertyListSerialization::propertyListWithBinaryData(bytes, 4);
//   if (!back) ...   // not a binary property list, damaged, or too deep

#include <plist/plist.h>

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/foundation/Bytes.h"

struct PlistNodeDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};

// An owned libplist node.
using PlistNode = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistNodeDeleter>;

class NSPropertyListSerialization {
 public:
  // The property list in `data`, or empty when `data` is not a well-formed
  // binary property list or nests containers more than `maxNesting` deep (a
  // lone dictionary is 1 deep, a dictionary holding an array 2).
  static PlistNode propertyListWithBinaryData(std::span<const std::uint8_t> data, int maxNesting);
};
