/*
 * Swaps the environment's random source for one that returns a settable constant and counts its
 * draws; the destructor puts the earlier source back.
 */
#include "testing/ZuFixedRandom.h"

#include <atomic>

#include "platform/foundation/ZuEnvironment.h"

class ZuFixedRandom::Source : public ZuRandomSource {
 public:
  std::uint32_t random32() override {
    ++draws_;
    return value_;
  }
  // Atomic, so that other threads may draw while the test sets the value.
  std::atomic<std::uint32_t> value_{0};
  std::atomic<int> draws_{0};
};

ZuFixedRandom::ZuFixedRandom()
    : source_(std::make_shared<Source>()), previous_(ZuEnvironment::current()->randomSource.exchange(source_)) {}

ZuFixedRandom::~ZuFixedRandom() { ZuEnvironment::current()->randomSource.set(previous_); }

void ZuFixedRandom::setValue(std::uint32_t value) { source_->value_ = value; }

int ZuFixedRandom::drawCount() const { return source_->draws_; }
