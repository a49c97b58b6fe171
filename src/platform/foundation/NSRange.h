#pragma once
// NSRange: a run of a text or list, as a start position and a length.
//
// Positions in texts count bytes of the UTF-8 text, as std::string does.

#include <cstddef>

struct NSRange {
  std::size_t location = 0;
  std::size_t length = 0;

  bool operator==(const NSRange&) const = default;
};
