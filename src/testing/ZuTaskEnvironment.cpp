/*
 * Runs a test on virtual time. The constructor makes a clock and a main loop that reads it, and
 * installs the loop in a fresh environment. fastForwardBy moves the clock from one task's due time
 * to the next, so delays cost no real waiting. The destructor puts the earlier environment back.
 */
#include "testing/ZuTaskEnvironment.h"

#include <algorithm>

#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/ZuCurlHttpClient.h"

ZuTimePoint ZuVirtualClock::now() const { return ZuTimePoint(ZuDuration(elapsed_.load())); }

std::chrono::system_clock::time_point ZuVirtualClock::wallNow() const {
  // Wall time is the fixed start plus the same elapsed count that now() uses, so both clocks move
  // together.
  return startWallTime() + std::chrono::duration_cast<std::chrono::system_clock::duration>(ZuDuration(elapsed_.load()));
}

void ZuVirtualClock::advance(ZuDuration step) {
  // Steps of zero or less are ignored, so time does not run backwards.
  if (step > ZuDuration::zero()) elapsed_ += step.count();
}

std::chrono::system_clock::time_point ZuVirtualClock::startWallTime() {
  // 2024-03-01 09:00:00 UTC: a fixed day, so that tests do not depend on when they run.
  return std::chrono::system_clock::time_point(std::chrono::seconds(1709283600));
}

ZuTaskEnvironment::ZuTaskEnvironment(DiskSync diskSync)
    : clock_(std::make_shared<ZuVirtualClock>()), loop_(std::make_shared<NSRunLoop>(clock_)) {
  NSXMLParser::initialize();
  auto environment = std::make_shared<ZuEnvironment>();
  environment->flushesReachTheDisk = diskSync == DiskSync::kWaitedFor;
  environment->mainRunLoop.set(loop_);
  environment->httpClient.set(std::make_shared<ZuCurlHttpClient>());
  previous_ = ZuEnvironment::install(std::move(environment));
}

ZuTaskEnvironment::~ZuTaskEnvironment() {
  // The loop shuts down while this environment is still installed, so code that runs during the
  // shutdown finds it and not the previous one.
  loop_->shutdown();
  ZuEnvironment::install(std::move(previous_));
}

void ZuTaskEnvironment::runUntilIdle() { loop_->runUntilIdle(); }

void ZuTaskEnvironment::fastForwardBy(ZuDuration delta) {
  // The end is fixed before any task runs; a negative delta counts as zero.
  ZuTimePoint end = clock_->now() + std::max(delta, ZuDuration::zero());
  loop_->runUntilIdle();
  // The next time is read afresh each round, because a task may post others. With a delta of 10 s
  // and a task at 3 s that posts one 4 s later, the clock stops at 3, 7 and then 10. A task due
  // exactly at the end still runs.
  for (auto next = loop_->nextTaskTime(); next && *next <= end; next = loop_->nextTaskTime()) {
    clock_->advance(*next - clock_->now());
    loop_->runUntilIdle();
  }
  clock_->advance(end - clock_->now());
}

// Moves time only; tasks that fall due wait until the loop is next run.
void ZuTaskEnvironment::advanceClock(ZuDuration delta) { clock_->advance(delta); }

bool ZuTaskEnvironment::runUntil(const std::function<bool()>& condition) { return loop_->runUntil(condition); }

std::size_t ZuTaskEnvironment::pendingTaskCount() const { return loop_->pendingTaskCount(); }

ZuDuration ZuTaskEnvironment::nextPendingTaskDelay() const {
  auto next = loop_->nextTaskTime();
  // No timed task gives the largest duration, while an overdue one gives zero.
  if (!next) return ZuDuration::max();
  return std::max(*next - clock_->now(), ZuDuration::zero());
}
