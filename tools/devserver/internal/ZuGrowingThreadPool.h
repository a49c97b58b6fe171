#pragma once
// ZuGrowingThreadPool: the server's connection workers, started one at a time
// as connections find every started worker busy, up to a limit. A server in a
// test meets a few connections at once; starting every worker for each server
// made thread start-up much of the time of tests that start many servers.
//
//   server.new_task_queue = [] { return new ZuGrowingThreadPool(64); };

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ZuGrowingThreadPool : public httplib::TaskQueue {
 public:
  // `limit`: the most tasks run at once.
  explicit ZuGrowingThreadPool(std::size_t limit);

  void enqueue(std::function<void()> task) override;
  // Runs the tasks still queued, then joins every worker.
  void shutdown() override;

 private:
  void runWorker();

  const std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  // Workers waiting for a task.
  std::size_t idle_ = 0;
  bool stopping_ = false;
};
