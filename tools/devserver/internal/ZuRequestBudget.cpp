/*
 * Counts admitted bytes under a mutex; admissions block until releases make room.
 */
#include "devserver/internal/ZuRequestBudget.h"

#include <algorithm>

ZuRequestBudget::Admission ZuRequestBudget::admit(std::size_t bytes) {
  // Uncapped, a request larger than the budget would wait forever.
  bytes = std::min(bytes, bytes_);
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return admitted_ + bytes <= bytes_; });
  admitted_ += bytes;
  return Admission(*this, bytes);
}

std::size_t ZuRequestBudget::admittedBytes() const {
  std::lock_guard lock(mutex_);
  return admitted_;
}

void ZuRequestBudget::release(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    admitted_ -= bytes;
  }
  // Waiters need different amounts; one woken alone might still not fit.
  room_.notify_all();
}
