/*
 * A one-second timer compares the run loop's clock with the last input. Once the limit is reached,
 * timedOut drops the timer, runs the handler and by default has createTimer begin the next period.
 * While paused, the handler is skipped but periods keep renewing.
 */
#include "app/WovraIdleManager.h"

#include "app/ZuAppState.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"

namespace {

double idleSeconds() {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("IdleTimer");
  return value ? static_cast<double>(value->integerValue()) : 0.0;
}

}  // namespace

std::shared_ptr<WovraIdleManager> WovraIdleManager::sharedInstance() {
  auto& state = ZuAppState::shared();
  if (!state.idleManager) {
    state.idleManager = std::make_shared<WovraIdleManager>(Passkey{});
    // Not done in the constructor, since weak_from_this() is empty until make_shared has finished.
    state.idleManager->createTimer();
  }
  return state.idleManager;
}

WovraIdleManager::~WovraIdleManager() {
  if (idleTimer_) idleTimer_->invalidate();
}

void WovraIdleManager::createTimer() {
  lastInteraction_ = NSRunLoop::mainRunLoop()->now();
  if (idleTimer_) idleTimer_->invalidate();
  didTimeout_ = false;
  idleTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      std::chrono::seconds(1), true, [weak = weak_from_this()](NSTimer&) {
        if (auto self = weak.lock()) self->checkDidTimeout();
      });
}

void WovraIdleManager::didReceiveInput() { lastInteraction_ = NSRunLoop::mainRunLoop()->now(); }

bool WovraIdleManager::checkDidTimeout() {
  const std::chrono::duration<double> elapsed = NSRunLoop::mainRunLoop()->now() - lastInteraction_;
  // With a limit of 30, the tick at 29 s fails (29 > 29) and the one at 30 s passes.
  if (elapsed.count() > idleSeconds() - 1 && !didTimeout_) {
    timedOut();
    return true;
  }
  return false;
}

void WovraIdleManager::checkAndReset() {
  if (!checkDidTimeout()) createTimer();
}

void WovraIdleManager::timedOut() {
  if (!onTimeout_) return;
  if (idleTimer_) idleTimer_->invalidate();
  idleTimer_ = nullptr;
  if (!ignoreTimeout_) {
    didTimeout_ = true;
    onTimeout_();
  }
  // createTimer clears didTimeout_, so by default the flag is true only while the handler runs.
  if (willCreateNewTimerOnTimeout_) createTimer();
}

void WovraIdleManager::setIgnoreTimeout(bool ignore) {
  ignoreTimeout_ = ignore;
  // Otherwise time from the pause would count towards the next time-out.
  if (!ignore) didReceiveInput();
}
