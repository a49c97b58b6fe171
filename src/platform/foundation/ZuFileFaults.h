#pragma once
// ZuFileFaults: the file layer's fault seam for tests. Every change the file
// layer makes to stored data (an atomic write's rename into place, the
// removal of a file or folder) asks it first; it counts the changes and, at
// the k-th, makes that change fail as a full disk does (ENOSPC) or stops
// the process's changes there: the k-th change and every later one fail
// without touching the disk, as if the process had ended just before it. A
// test then drops its stores and builds them again from disk, as a restart
// does. Without one installed (the app's case) every change goes ahead.
//
//   auto faults = std::make_shared<ZuFileFaults>(3, ZuFileFaults::Fault::kStop);
//   ZuEnvironment::current()->fileFaults.set(faults);
//   ... the steps under test ...
//   if (faults->hasStopped()) ... rebuild the stores from disk ...
//
// A fault at 0 only counts: run a step once to learn how many changes it
// makes, then once for each k. A scope limits the seam to the paths it
// accepts (the store under test, not what other parts write meanwhile);
// changes outside it go ahead uncounted. Safe from any thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ZuFileFaults {
 public:
  enum class Fault { kFail, kStop };

  using Scope = std::function<bool(const std::string& path)>;

  ZuFileFaults(std::int64_t faultAt, Fault fault, Scope scope = nullptr)
      : faultAt_(faultAt), fault_(fault), scope_(std::move(scope)) {}

  // Whether the change of `path` may go ahead; asks the environment's seam,
  // when one is installed. Sets errno to ENOSPC when it may not.
  static bool allowsChangeOf(const std::string& path);

  // The changes asked about so far, the failed ones too.
  std::int64_t changeCount() const;
  // The paths of those changes, in order.
  std::vector<std::string> changedPaths() const;
  bool hasStopped() const;

 private:
  bool allows(const std::string& path);

  const std::int64_t faultAt_;
  const Fault fault_;
  const Scope scope_;
  mutable std::mutex mutex_;
  std::vector<std::string> changedPaths_;
  bool stopped_ = false;
};
