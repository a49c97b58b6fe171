#pragma once
// MapCoordinate: a position of the library's location source, in degrees.

struct MapCoordinate {
  double latitude = 0;
  double longitude = 0;
};
