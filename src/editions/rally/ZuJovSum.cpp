#include "editions/rally/ZuJovSum.h"

#include <limits>

std::int64_t ZuJovSum::of(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Only two values of one sign overflow, towards that sign's end.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
