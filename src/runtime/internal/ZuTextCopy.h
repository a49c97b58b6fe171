#pragma once
// ZuTextCopy: copies the short texts of packing (names, values, the runs
// between entities) with a few overlapping moves instead of a call.
//
//   to = ZuTextCopy::put(to, name.data(), name.size());

#include <cstddef>
#include <cstring>
#include <string_view>

namespace ZuTextCopy {

// Copies `size` bytes from `from` to `to` and returns the end of the copy.
// Always inlined: a call would cost as much as the copy.
[[gnu::always_inline]] inline char* put(char* to, const char* from, std::size_t size) {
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

// put for ranges that may overlap: every piece is read before any is written.
inline void move(char* to, const char* from, std::size_t size) {
  char head[16];
  char tail[16];
  if (size > 32) {
    std::memmove(to, from, size);
  } else if (size >= 16) {
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + size - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + size - 16, tail, 16);
  } else if (size >= 8) {
    std::memcpy(head, from, 8);
    std::memcpy(tail, from + size - 8, 8);
    std::memcpy(to, head, 8);
    std::memcpy(to + size - 8, tail, 8);
  } else if (size >= 4) {
    std::memcpy(head, from, 4);
    std::memcpy(tail, from + size - 4, 4);
    std::memcpy(to, head, 4);
    std::memcpy(to + size - 4, tail, 4);
  } else if (size > 0) {
    const char first = from[0];
    const char middle = from[size / 2];
    const char last = from[size - 1];
    to[0] = first;
    to[size / 2] = middle;
    to[size - 1] = last;
  }
}

// A literal of at most sixteen bytes kept in sixteen, so that it is written
// with one store where the room allows whole vectors.
struct Literal {
  consteval Literal(std::string_view text) : size(text.size()) {
    if (text.size() > sizeof bytes) throw "a literal of at most sixteen bytes";
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
  }
  char bytes[16]{};
  std::size_t size;
};

// Writes `literal` and returns its end; up to fifteen bytes after it are
// overwritten.
inline char* put(char* to, const Literal& literal) {
  std::memcpy(to, literal.bytes, sizeof literal.bytes);
  return to + literal.size;
}

// Copies `size` bytes from `from` a vector at a time, at least one: up to
// sixteen bytes after the text are read and up to sixteen after the copy
// overwritten.
inline char* putVectors(char* to, const char* from, std::size_t size) {
  // Most texts are short: the first vector goes without a count.
  std::memcpy(to, from, 16);
  for (std::size_t i = 16; i < size; i += 16) std::memcpy(to + i, from + i, 16);
  return to + size;
}

}  // namespace ZuTextCopy
