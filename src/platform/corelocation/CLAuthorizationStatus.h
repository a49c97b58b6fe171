#pragma once
// The app's permission to use the device's location.

#include <cstdint>

enum class CLAuthorizationStatus : std::int32_t {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  AuthorizedAlways = 3,
  AuthorizedWhenInUse = 4,
};
