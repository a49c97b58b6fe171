#pragma once
// ZuInstalled: the slot of a process-wide platform service (the main run
// loop, the HTTP client, the random source) that the app or a test installs.
//
//   static ZuInstalled<ZuRandomSource> installed;
//   installed.set(std::make_shared<MySource>());
//   auto source = installed.getOrMake([] { return std::make_shared<ZuSystemRandomSource>(); });
//
// Safe from any thread. The service that is replaced is released outside the
// lock, so its destructor may use the slot.

#include <memory>
#include <mutex>
#include <utility>

template <class T>
class ZuInstalled {
 public:
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  // The installed service; makes and installs one first when there is none.
  template <class Make>
  std::shared_ptr<T> getOrMake(Make make) {
    std::lock_guard lock(mutex_);
    if (!value_) value_ = make();
    return value_;
  }

  void set(std::shared_ptr<T> value) {
    std::shared_ptr<T> previous;
    {
      std::lock_guard lock(mutex_);
      previous = std::exchange(value_, std::move(value));
    }
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};
