#pragma once
// WovraIdleManager: the idle time-out. Measures the time since the user last
// touched the app and, once the bundle's "IdleTimer" seconds have passed,
// runs the handler that the launch installed.
//
//   auto idle = WovraIdleManager::sharedInstance();   // the timer starts
//   idle->setOnTimeout([] { backToHome(); });
//   idle->didReceiveInput();                          // every touch
//   idle->setIgnoreTimeout(true);                     // a video plays
//
// A repeating 1.0 s timer on the main run loop checks the time; "IdleTimer"
// is read at every check (0 when absent). The base screens report every
// touch through the app's services once the instance exists. The timer
// runs whether or not a handler is set, so a test that runs "until no
// tasks remain" spins forever once the instance exists. Main thread only.

#include <functional>
#include <memory>

#include "platform/foundation/ZuClock.h"

class NSTimer;

class WovraIdleManager : public std::enable_shared_from_this<WovraIdleManager> {
  struct Passkey {};

 public:
  // The instance of the installed environment, made and started on first use.
  static std::shared_ptr<WovraIdleManager> sharedInstance();

  explicit WovraIdleManager(Passkey) {}
  WovraIdleManager(const WovraIdleManager&) = delete;
  WovraIdleManager& operator=(const WovraIdleManager&) = delete;
  ~WovraIdleManager();

  // Starts the idle period now with a new timer.
  void createTimer();
  void didReceiveInput();
  // Runs the time-out when more than "IdleTimer" - 1 seconds have passed
  // since the last input and none ran since; answers whether it ran.
  bool checkDidTimeout();
  // On becoming active: the time-out at once when due, else a new period.
  void checkAndReset();
  // Without a handler nothing happens and the timer keeps running.
  void timedOut();

  const std::shared_ptr<NSTimer>& idleTimer() const { return idleTimer_; }
  ZuTimePoint lastInteraction() const { return lastInteraction_; }
  bool didTimeout() const { return didTimeout_; }
  const std::function<void()>& onTimeout() const { return onTimeout_; }
  void setOnTimeout(std::function<void()> onTimeout) { onTimeout_ = std::move(onTimeout); }
  bool willCreateNewTimerOnTimeout() const { return willCreateNewTimerOnTimeout_; }
  void setWillCreateNewTimerOnTimeout(bool create) { willCreateNewTimerOnTimeout_ = create; }
  bool ignoreTimeout() const { return ignoreTimeout_; }
  // Ending the pause (NO) also starts the idle period again.
  void setIgnoreTimeout(bool ignore);

 private:
  std::shared_ptr<NSTimer> idleTimer_;
  ZuTimePoint lastInteraction_{};
  bool didTimeout_ = false;
  std::function<void()> onTimeout_;
  bool willCreateNewTimerOnTimeout_ = true;
  bool ignoreTimeout_ = false;
};
