/*
 * Runs posted closures one at a time on a single worker thread that is started on demand. post()
 * fills the queue and wakes the worker, which takes the front item under the mutex and runs it
 * unlocked, so work may itself call post(). shutdown() sets stopped_, which the worker reads
 * before it takes more.
 */
#include "platform/foundation/ZuBackgroundQueue.h"

#include <utility>

ZuBackgroundQueue::ZuBackgroundQueue(std::function<void()> onIdle) : onIdle_(std::move(onIdle)) {}

ZuBackgroundQueue::~ZuBackgroundQueue() { shutdown(); }

void ZuBackgroundQueue::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    queue_.push_back(std::move(work));
    // The worker starts with the first work, so loops that never go to the
    // background cost no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { runWorker(); });
  }
  wake_.notify_one();
}

bool ZuBackgroundQueue::isIdle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && !running_;
}

void ZuBackgroundQueue::shutdown() {
  // Declared outside the locked block so the dropped closures are destroyed after the mutex is
  // released; their destructors may run arbitrary code.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_one();
  if (worker_.joinable()) {
    if (worker_.get_id() == std::this_thread::get_id()) {
      worker_.detach();
    } else {
      worker_.join();
    }
  }
}

void ZuBackgroundQueue::runWorker() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
      if (stopped_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
      running_ = true;
    }
    work();
    // Releases what the closure captured before running_ turns false, so isIdle() does not report
    // idle while captures are still being destroyed.
    work = nullptr;
    bool idle;
    {
      std::lock_guard lock(mutex_);
      running_ = false;
      idle = queue_.empty();
    }
    if (idle && onIdle_) onIdle_();
  }
}
