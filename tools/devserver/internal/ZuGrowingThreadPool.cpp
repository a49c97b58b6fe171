#include "devserver/internal/ZuGrowingThreadPool.h"

#include <utility>

ZuGrowingThreadPool::ZuGrowingThreadPool(std::size_t limit) : limit_(limit) {}

void ZuGrowingThreadPool::enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // Each waiting worker takes one queued task; a task beyond them starts a
    // worker while the limit allows.
    if (tasks_.size() > idle_ && workers_.size() < limit_ && !stopping_) workers_.emplace_back([this] { runWorker(); });
  }
  wake_.notify_one();
}

void ZuGrowingThreadPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // No worker starts once stopping, so the list stays as it is.
  for (auto& worker : workers_) worker.join();
}

void ZuGrowingThreadPool::runWorker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [&] { return !tasks_.empty() || stopping_; });
    --idle_;
    if (tasks_.empty()) return;  // stopping, nothing left to run
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}
