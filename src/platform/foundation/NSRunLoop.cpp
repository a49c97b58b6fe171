/*
 * Keeps queued closures in one map sorted by due time and then id, and runs them on the thread
 * that drives the loop. A second map from id to due time finds a task for cancelling; both change
 * together under mutex_. runDueTasks() does the running, and runUntilIdle(), runUntil() and run()
 * repeat it, differing in when they wait on wake_ and when they stop. Background work reports
 * back, failures included, through an ordinary post.
 */
#include "platform/foundation/NSRunLoop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/ZuEnvironment.h"

namespace {

// How long run() waits at most, while a skip hook is installed, before it
// asks the hook again.
constexpr ZuDuration kIdleSkipRecheck = std::chrono::milliseconds(2);

}  // namespace

NSRunLoop::NSRunLoop(std::shared_ptr<ZuClock> clock)
    : clock_(std::move(clock)), thread_(std::this_thread::get_id()), background_([this] { wake(); }) {}

NSRunLoop::~NSRunLoop() {
  shutdown();
  // Tasks are destroyed outside the lock: what they hold may post or cancel.
  std::map<std::pair<ZuTimePoint, TaskId>, Task> tasks;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    dueTimes_.clear();
  }
}

std::shared_ptr<NSRunLoop> NSRunLoop::mainRunLoop() {
  auto loop = ZuEnvironment::current()->mainRunLoop.get();
  if (!loop) throw std::logic_error("no main run loop is installed");
  return loop;
}

void NSRunLoop::setMainRunLoop(std::shared_ptr<NSRunLoop> loop) {
  ZuEnvironment::current()->mainRunLoop.set(std::move(loop));
}

NSRunLoop::TaskId NSRunLoop::postTask(Task task) { return postDelayedTask(ZuDuration::zero(), std::move(task)); }

NSRunLoop::TaskId NSRunLoop::postDelayedTask(ZuDuration delay, Task task) {
  TaskId id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    // A negative delay counts as zero, so no task is due before the time it was posted. Ids only
    // grow, so tasks due at the same moment sort in posting order.
    ZuTimePoint due = clock_->now() + std::max(delay, ZuDuration::zero());
    tasks_.emplace(std::make_pair(due, id), std::move(task));
    dueTimes_.emplace(id, due);
  }
  wake_.notify_all();
  return id;
}

bool NSRunLoop::cancelTask(TaskId id) {
  Task cancelled;
  {
    std::lock_guard lock(mutex_);
    auto due = dueTimes_.find(id);
    if (due == dueTimes_.end()) return false;
    auto task = tasks_.find(std::make_pair(due->second, id));
    // Moved out so that the closure is destroyed after the lock is released: destructors of what
    // it holds may call the loop, and mutex_ is not recursive.
    cancelled = std::move(task->second);
    tasks_.erase(task);
    dueTimes_.erase(due);
  }
  return true;
}

void NSRunLoop::postBackgroundTask(Task work) {
  background_.post([this, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      postTask([error = std::current_exception()] { std::rethrow_exception(error); });
    }
  });
}

ZuException NSRunLoop::failureOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ZuException& failure) {
    return failure;
  } catch (const std::exception& failure) {
    return ZuException("NSGenericException", failure.what());
  } catch (...) {
    return ZuException("NSGenericException", "An unknown failure");
  }
}

bool NSRunLoop::runSyncOnLoop(const Task& task) {
  if (isLoopThread()) {
    task();
    return true;
  }
  struct Hop {
    bool done = false;
    bool abandoned = false;
    std::exception_ptr error;
  };
  // Shared with the queued closure, which can outlive this call when the loop shuts down first.
  // The closure holds task by reference, so it checks abandoned before touching it.
  auto hop = std::make_shared<Hop>();
  postTask([this, hop, &task] {
    {
      std::lock_guard lock(mutex_);
      if (hop->abandoned) return;
    }
    try {
      task();
    } catch (...) {
      hop->error = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      hop->done = true;
    }
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return hop->done || shutDown_; });
  if (!hop->done) {
    hop->abandoned = true;
    return false;
  }
  lock.unlock();
  if (hop->error) std::rethrow_exception(hop->error);
  return true;
}

bool NSRunLoop::runDueTasks() {
  ZuTimePoint now = clock_->now();
  TaskId last;
  {
    std::lock_guard lock(mutex_);
    last = nextId_ - 1;
  }
  bool ran = false;
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) break;
      auto first = tasks_.begin();
      // An id above last was posted during this pass. Its due time is no earlier than now, so it
      // sorts behind the older due tasks and stopping here leaves none of them out.
      if (first->first.first > now || first->first.second > last) break;
      task = std::move(first->second);
      dueTimes_.erase(first->first.second);
      tasks_.erase(first);
    }
    ran = true;
    // Out of both maps and run without the lock, so the task may post or cancel. If it throws, the
    // others stay queued.
    task();
  }
  return ran;
}

void NSRunLoop::runUntilIdle() {
  for (;;) {
    if (runDueTasks()) continue;
    std::unique_lock lock(mutex_);
    // Tested under the lock: background work still about to post counts as not idle, so its reply
    // is not missed.
    if (shutDown_ || (background_.isIdle() && !hasDueTaskLocked())) return;
    wake_.wait(lock, [this] { return shutDown_ || hasDueTaskLocked() || background_.isIdle(); });
  }
}

bool NSRunLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
  for (;;) {
    if (condition()) return true;
    if (runDueTasks()) continue;
    std::unique_lock lock(mutex_);
    TaskId seen = nextId_;
    // Any post ends the wait, even one not yet due, and the patience starts afresh on the next
    // round.
    bool woken = wake_.wait_for(lock, patience, [&] { return shutDown_ || nextId_ != seen || hasDueTaskLocked(); });
    if (!woken || shutDown_) {
      lock.unlock();
      return condition();
    }
  }
}

void NSRunLoop::run() {
  for (;;) {
    runDueTasks();
    std::unique_lock lock(mutex_);
    if (quit_ || shutDown_) {
      quit_ = false;
      return;
    }
    if (hasDueTaskLocked()) continue;
    TaskId seen = nextId_;
    // A new post ends the wait because it may be due sooner than the task waited for.
    auto woken = [&] { return quit_ || shutDown_ || nextId_ != seen; };
    if (tasks_.empty()) {
      wake_.wait(lock, woken);
    } else {
      const ZuTimePoint due = tasks_.begin()->first.first;
      if (idleSkip_ && background_.isIdle()) {
        idleSkip_(due);
        if (hasDueTaskLocked()) continue;
      }
      ZuDuration wait = due - clock_->now();
      // A source outside that goes idle without posting wakes nobody: the
      // loop asks again soon.
      if (idleSkip_) wait = std::min(wait, kIdleSkipRecheck);
      wake_.wait_for(lock, wait, woken);
    }
  }
}

void NSRunLoop::setIdleSkip(IdleSkip skip) {
  std::lock_guard lock(mutex_);
  idleSkip_ = std::move(skip);
}

void NSRunLoop::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
}

void NSRunLoop::shutdown() {
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
  }
  wake_.notify_all();
  background_.shutdown();
}

std::size_t NSRunLoop::pendingTaskCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

std::optional<ZuTimePoint> NSRunLoop::nextTaskTime() const {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  return tasks_.begin()->first.first;
}

bool NSRunLoop::hasDueTaskLocked() const {
  return !tasks_.empty() && tasks_.begin()->first.first <= clock_->now();
}

// The empty lock covers state that changes outside mutex_, such as the background queue going
// idle. A waiter holds the mutex from testing its condition until it sleeps, so the notification
// cannot fall in between and be lost.
void NSRunLoop::wake() {
  { std::lock_guard lock(mutex_); }
  wake_.notify_all();
}
