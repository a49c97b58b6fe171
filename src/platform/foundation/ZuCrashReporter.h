#pragma once
// ZuCrashReporter: the outside crash reporter. Once started it would send
// the reports of earlier crashes and watch the process; a headless process
// has no report service, so it only knows whether the app started it.
//
//   ZuCrashReporter::current()->start();
//
// The environment (ZuEnvironment.h) holds it, so every test starts with a
// reporter that is not started. Main thread only.

#include <memory>

class ZuCrashReporter {
 public:
  // The environment's reporter.
  static std::shared_ptr<ZuCrashReporter> current();

  // Starting again changes nothing.
  void start() { started_ = true; }
  bool isStarted() const { return started_; }

 private:
  bool started_ = false;
};
