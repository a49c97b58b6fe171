#pragma once
// ZuRandomSource: uniformly distributed random numbers for choices that need
// no secrecy, such as picking a fail-over host.
//
//   std::uint32_t r = ZuRandomSource::shared()->random32() % 100;
//
// The environment (ZuEnvironment.h) holds one shared source, seeded from the
// system; a test installs a fixed one (testing/ZuFixedRandom.h) to pin the
// draws.

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>

class ZuRandomSource {
 public:
  virtual ~ZuRandomSource() = default;

  // A uniformly distributed 32-bit number. Safe from any thread.
  virtual std::uint32_t random32() = 0;

  // The environment's source; a system-seeded one when none was installed.
  static std::shared_ptr<ZuRandomSource> shared();
  // Installs the shared source; null goes back to a system-seeded one.
  static void setShared(std::shared_ptr<ZuRandomSource> source);
};

// Draws from a generator seeded once from the system's entropy.
class ZuSystemRandomSource : public ZuRandomSource {
 public:
  ZuSystemRandomSource();
  std::uint32_t random32() override;

 private:
  std::mutex mutex_;
  std::mt19937 generator_;
};
