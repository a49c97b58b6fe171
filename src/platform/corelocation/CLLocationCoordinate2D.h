#pragma once
// CLLocationCoordinate2D: a latitude and longitude in degrees, as the
// platform's location and map kits pass them.
//
//   CLLocationCoordinate2D dam{52.3731, 4.8922};

struct CLLocationCoordinate2D {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const CLLocationCoordinate2D&) const = default;
};
