#pragma once
// CLCircularRegion: a circle on the map that the platform watches for the
// device to enter or leave.
//
//   auto region = std::make_shared<CLCircularRegion>(52.37, 4.89, 450, "region");

#include <string>

#include "platform/corelocation/CLRegion.h"

class CLCircularRegion : public CLRegion {
 public:
  CLCircularRegion(double latitude, double longitude, double radius, std::string identifier)
      : CLRegion(std::move(identifier)), latitude_(latitude), longitude_(longitude), radius_(radius) {}

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  // Metres.
  double radius() const { return radius_; }

 private:
  double latitude_;
  double longitude_;
  double radius_;
};
