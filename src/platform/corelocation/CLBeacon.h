#pragma once
// CLBeacon: one beacon heard while ranging: its proximity UUID (upper case,
// with hyphens), major and minor, and its estimated distance in metres
// (negative when unknown).

#include <cstdint>
#include <string>

struct CLBeacon {
  std::string proximityUUID;
  std::int32_t major = 0;
  std::int32_t minor = 0;
  double accuracy = -1;
};
