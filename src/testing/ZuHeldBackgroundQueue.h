#pragma once
// ZuHeldBackgroundQueue: holds the main loop's background queue from its
// making until release() or its end, so that the work queued meanwhile (a
// store's writes and reads) waits, and a test can see what the main loop
// does before that work lands.
//
//   ZuHeldBackgroundQueue held;
//   ... queue writes, check what reads see ...
//   held.release();
//   env.runUntilIdle();

#include <future>

class ZuHeldBackgroundQueue {
 public:
  ZuHeldBackgroundQueue();
  ~ZuHeldBackgroundQueue();
  ZuHeldBackgroundQueue(const ZuHeldBackgroundQueue&) = delete;
  ZuHeldBackgroundQueue& operator=(const ZuHeldBackgroundQueue&) = delete;

  void release();

 private:
  std::promise<void> held_;
  bool released_ = false;
};
