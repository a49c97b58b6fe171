/*
 * Computes doubling waits with a ceiling and sorts failures by name.
 */
#include "runtime/ZuRetryDelay.h"

#include <algorithm>

#include "platform/foundation/ZuException.h"

bool ZuRetryDelay::isWorthRetrying(const ZuException& failure) {
  return failure.name() == "CommunicationError" || failure.name() == "HTTPError";
}

ZuRetryDelay::ZuRetryDelay(ZuDuration first, ZuDuration longest)
    : first_(first), longest_(std::max(first, longest)), next_(first) {}

ZuDuration ZuRetryDelay::next() {
  const ZuDuration now = next_;
  // With 5 s and 300 s, 160 s exceeds half of 300, so 300 follows; comparing before doubling
  // avoids overflow.
  next_ = next_ > longest_ / 2 ? longest_ : next_ * 2;
  return now;
}
