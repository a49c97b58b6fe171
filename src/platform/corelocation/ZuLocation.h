#pragma once
// ZuLocation: one position as the app's position source hands it on, in
// single precision as the source keeps it. Speed and bearing are negative
// when not known; the timestamp is the moment of delivery.

#include <chrono>

struct ZuLocation {
  float latitude = 0;
  float longitude = 0;
  float altitude = 0;
  float course = -1;
  float horizontalAccuracy = 0;
  float verticalAccuracy = 0;
  float speed = -1;
  float bearing = -1;
  std::chrono::system_clock::time_point timeStamp{};
};
