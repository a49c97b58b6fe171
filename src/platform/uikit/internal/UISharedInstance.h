#pragma once
// The one replaceable instance of a process-wide platform object (the main
// screen, the application, the asset catalogue): made by `makeDefault` on
// first use, replaced by tests, and made again after being cleared.
// Only valid on the main thread.

#include <memory>

template <class T>
class UISharedInstance {
 public:
  template <class MakeDefault>
  static std::shared_ptr<T> get(MakeDefault makeDefault) {
    auto& instance = slot();
    if (!instance) instance = makeDefault();
    return instance;
  }
  static void set(std::shared_ptr<T> instance) { slot() = std::move(instance); }

 private:
  static std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> instance;
    return instance;
  }
};
