/*
 * Converts between libplist nodes and binary property list bytes.
 */
#include "testing/ZuLibplistWriter.h"

#include <cstdint>

namespace ZuLibplistWriter {

Bytes binaryData(plist_t list) {
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(list, &bytes, &length);
  // The pointer stays null when libplist produced nothing, and the result is then empty.
  if (bytes == nullptr) return {};
  Bytes out(bytes, bytes + length);
  // libplist allocated the buffer, so its own function must free it, after the copy.
  plist_to_bin_free(bytes);
  return out;
}

PlistNode fromBinaryData(std::span<const std::uint8_t> data) {
  plist_t list = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &list);
  // The returned node takes ownership; it is empty when list stayed null.
  return PlistNode(list);
}

}  // namespace ZuLibplistWriter
