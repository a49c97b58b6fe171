/*
 * Asks the installed fault seam about each change and turns a refusal into ENOSPC.
 */
#include "platform/foundation/ZuFileFaults.h"

#include <cerrno>

#include "platform/foundation/ZuEnvironment.h"

bool ZuFileFaults::allowsChangeOf(const std::string& path) {
  std::shared_ptr<ZuFileFaults> faults = ZuEnvironment::current()->fileFaults.get();
  if (!faults || faults->allows(path)) return true;
  errno = ENOSPC;
  return false;
}

bool ZuFileFaults::allows(const std::string& path) {
  // Paths outside the scope return before the count, so they go ahead even after a stop.
  if (scope_ && !scope_(path)) return true;
  std::lock_guard lock(mutex_);
  changedPaths_.push_back(path);
  // The path is already added, so the count starts at 1 and a fault at 0 never matches. With 3,
  // kFail refuses the third change alone, while kStop refuses the fourth and later ones too.
  const bool atFault = static_cast<std::int64_t>(changedPaths_.size()) == faultAt_;
  if (atFault && fault_ == Fault::kStop) stopped_ = true;
  return !atFault && !stopped_;
}

std::int64_t ZuFileFaults::changeCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::int64_t>(changedPaths_.size());
}

std::vector<std::string> ZuFileFaults::changedPaths() const {
  std::lock_guard lock(mutex_);
  return changedPaths_;
}

bool ZuFileFaults::hasStopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}
