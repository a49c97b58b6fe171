#include "platform/foundation/ZuSystemLog.h"

#include <cstdio>

void ZuSystemLog::write(std::string_view line) {
  // One call, so that lines of two threads do not interleave.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
