#pragma once
// ZuJovSum: the sum of two of a rally's integers (scores, bonuses, seconds).
// They come from the server or from the device's files, so any value may
// meet any other: the sum is held at the ends of the 64-bit range instead of
// overflowing.
//
//   ZuJovSum::of(node->routeNodeScore, node->routeNodeBonus);
//   ZuJovSum::of(INT64_MAX, 1);   // INT64_MAX

#include <cstdint>

class ZuJovSum {
 public:
  static std::int64_t of(std::int64_t a, std::int64_t b);
};
