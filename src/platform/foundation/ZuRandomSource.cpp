/*
 * Gives access to the environment's shared random source, with a system-seeded generator as the
 * default, and serves its draws one at a time.
 */
#include "platform/foundation/ZuRandomSource.h"

#include <utility>

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuRandomSource> ZuRandomSource::shared() {
  return ZuEnvironment::current()->randomSource.getOrMake([] { return std::make_shared<ZuSystemRandomSource>(); });
}

void ZuRandomSource::setShared(std::shared_ptr<ZuRandomSource> source) {
  ZuEnvironment::current()->randomSource.set(std::move(source));
}

ZuSystemRandomSource::ZuSystemRandomSource() : generator_(std::random_device{}()) {}

std::uint32_t ZuSystemRandomSource::random32() {
  // Each draw changes the generator's state, so two threads must not draw at once.
  std::lock_guard lock(mutex_);
  return static_cast<std::uint32_t>(generator_());
}
