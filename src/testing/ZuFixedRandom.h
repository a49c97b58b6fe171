#pragma once
// ZuFixedRandom: pins the shared random source for one test.
//
// While it lives, every draw of ZuRandomSource::shared() answers the value
// last set (0 at first); afterwards the environment's previous source is back.
//
//   ZuFixedRandom random;
//   random.setValue(51);          // the fail-over draw is 51
//   connection->failOverAddress();

#include <cstdint>
#include <memory>

#include "platform/foundation/ZuRandomSource.h"

class ZuFixedRandom {
 public:
  ZuFixedRandom();
  ~ZuFixedRandom();
  ZuFixedRandom(const ZuFixedRandom&) = delete;
  ZuFixedRandom& operator=(const ZuFixedRandom&) = delete;

  void setValue(std::uint32_t value);
  // Number of draws so far.
  int drawCount() const;

 private:
  class Source;
  std::shared_ptr<Source> source_;
  std::shared_ptr<ZuRandomSource> previous_;
};
