#pragma once
// Binary property lists written by libplist itself, as a reference that the
// project's own reader and writer are checked against.

#include <plist/plist.h>

#include <memory>
#include <span>
#include <type_traits>

#include "platform/foundation/Bytes.h"

struct PlistNodeDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};

// An owned libplist node.
using PlistNode = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistNodeDeleter>;

namespace ZuLibplistWriter {

// The binary property list in `data` as libplist reads it; empty when it
// cannot. Only for lists the tests wrote: libplist trusts what it reads.
PlistNode fromBinaryData(std::span<const std::uint8_t> data);

// The binary form of `list` as libplist writes it.
Bytes binaryData(plist_t list);

}  // namespace ZuLibplistWriter
