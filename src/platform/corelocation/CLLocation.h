#pragma once
// CLLocation: one position as the platform's location source reports it.
//
//   CLLocation position{.latitude = 52.37, .longitude = 4.89, .horizontalAccuracy = 10};
//
// Accuracies in metres, speed in metres per second and course in degrees;
// a negative speed or course is not known. The timestamp is when the position
// was taken.

#include <chrono>

struct CLLocation {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  double horizontalAccuracy = 0;
  double verticalAccuracy = 0;
  double speed = -1;
  double course = -1;
  std::chrono::system_clock::time_point timestamp{};
};
