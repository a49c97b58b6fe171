#pragma once
// ZuInstalled: one slot of a service in the environment (ZuEnvironment.h):
// the main run loop, the HTTP client, the random source, ...
//
//   environment->randomSource.set(std::make_shared<MySource>());
//   auto source = environment->randomSource.getOrMake([] { return std::make_shared<ZuSystemRandomSource>(); });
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

  // The installed service while `isCurrent` holds for it; else a new one
  // from `make`, installed in its place.
  template <class IsCurrent, class Make>
  std::shared_ptr<T> getOrRemake(IsCurrent isCurrent, Make make) {
    std::shared_ptr<T> previous;
    std::lock_guard lock(mutex_);
    if (!value_ || !isCurrent(*value_)) previous = std::exchange(value_, make());
    return value_;
  }

  void set(std::shared_ptr<T> value) { exchange(std::move(value)); }

  // Installs `value` and answers the service it replaces.
  std::shared_ptr<T> exchange(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};
