#pragma once
// Binary property lists written by libplist itself, as a reference that the
// project's own reader and writer are checked against.

#include <plist/plist.h>

#include "platform/foundation/Bytes.h"

namespace ZuLibplistWriter {

// The binary form of `list` as libplist writes it.
Bytes binaryData(plist_t list);

}  // namespace ZuLibplistWriter
