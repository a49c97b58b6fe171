#pragma once
// ZuTextCopy: copies the short texts of packing (names, values, the runs
// between entities) with a few overlapping moves instead of a call.
//
//   to = ZuTextCopy::put(to, name.data(), name.size());

#include <cstddef>
#include <cstring>

namespace ZuTextCopy {

// Copies `size` bytes from `from` to `to` and returns the end of the copy.
inline char* put(char* to, const char* from, std::size_t size) {
  if (size > 32) {
    std::memcpy(to, from, size);
  } else if (size >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  return to + size;
}

// Copies `size` bytes from `from` a vector at a time: sixteen bytes after
// the text are read and up to fifteen after the copy overwritten.
inline char* putVectors(char* to, const char* from, std::size_t size) {
  for (std::size_t i = 0; i < size; i += 16) std::memcpy(to + i, from + i, 16);
  return to + size;
}

}  // namespace ZuTextCopy
