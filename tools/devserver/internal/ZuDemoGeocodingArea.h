#pragma once
// ZuDemoGeocodingArea: geocoding. The server's GeocodingControl (an address
// text to the known addresses that contain it, a position to the known
// addresses near it, and a batch of positions), and the map service's web
// geocoder and directions beside the protocol, answered from the demo's
// fixture files. Loads geocoding.xml and the maps folder.
//
//   ZuDemoGeocodingArea geocoding(folder, state);
//   geocoding.serveOn(serve);

#include <filesystem>
#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoGeocodingArea : public ZuDemoArea {
 public:
  static constexpr const char* kGeocodingControl = "Tarvix.Geographic.Generic.GeocodingControl";
  // A known address is near a position within this many degrees of latitude and of longitude.
  static constexpr double kNearDegrees = 0.01;

  ZuDemoGeocodingArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

 private:
  Response geocode(const Request& request);
  Response georesolve(const Request& request);
  Response georesolveList(const Request& request);
  // The known addresses near the position, nearest first.
  Items near(double latitude, double longitude) const;
  Response webFixture(const Request& request, const std::string& file) const;

  Items locations_;
  std::filesystem::path maps_;
};
