#pragma once
// ZuBackgroundQueue: the background queue of the main run loop.
//
// One worker thread runs the posted work in posting order. The run loop owns
// the queue and is the way to reach it (NSRunLoop::postBackgroundTask...);
// results return to the main loop as posted tasks.
//
//   ZuBackgroundQueue queue([] { /* the queue went idle */ });
//   queue.post([] { convertLargeReply(); });

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class ZuBackgroundQueue {
 public:
  // onIdle is called on the worker thread each time the last queued work ends.
  explicit ZuBackgroundQueue(std::function<void()> onIdle);
  ~ZuBackgroundQueue();
  ZuBackgroundQueue(const ZuBackgroundQueue&) = delete;
  ZuBackgroundQueue& operator=(const ZuBackgroundQueue&) = delete;

  // Queues work for the worker thread. Safe from any thread; never runs the
  // work synchronously. Work posted after shutdown() is dropped.
  void post(std::function<void()> work);

  // YES when no work is queued or running. Safe from any thread.
  bool isIdle() const;

  // Drops queued work and waits for the running one to end. Idempotent.
  // WARNING: hangs if the running work waits for the caller's thread; the run
  // loop wakes such work before it calls this.
  void shutdown();

 private:
  void runWorker();

  std::function<void()> onIdle_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
  bool stopped_ = false;
  std::thread worker_;
};
