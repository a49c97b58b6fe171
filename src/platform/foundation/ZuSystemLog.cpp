#include "platform/foundation/ZuSystemLog.h"

#include <cstdio>
#include <string>

#include "platform/foundation/ZuException.h"

void ZuSystemLog::write(std::string_view line) {
  // One call, so that lines of two threads do not interleave.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void ZuSystemLog::writeFailure(std::string_view what, const ZuException& failure) {
  write(std::string(what) + " failed: " + failure.name() + " - " + failure.reason());
}
