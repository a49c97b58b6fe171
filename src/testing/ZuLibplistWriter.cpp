#include "testing/ZuLibplistWriter.h"

#include <cstdint>

namespace ZuLibplistWriter {

Bytes binaryData(plist_t list) {
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(list, &bytes, &length);
  if (bytes == nullptr) return {};
  Bytes out(bytes, bytes + length);
  plist_to_bin_free(bytes);
  return out;
}

}  // namespace ZuLibplistWriter
