#pragma once
// ZuDemoPlacesArea: places. The location messages of a map area or of
// geofences, the types of points of interest and the points near a
// position. Loads places.xml.
//
//   ZuDemoPlacesArea places(folder, state);
//   places.serveOn(serve);

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoPlacesArea : public ZuDemoArea {
 public:
  static constexpr const char* kLocationMessageControl = "Moltrix.Location.Generic.LocationMessageControl";
  static constexpr const char* kPoiControl = "Tarvix.Geographic.Generic.PoiControl";

  ZuDemoPlacesArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;
  // Replaces the location messages with the LocationMessages list of `places`.
  void setLocationMessages(ZuClass& places);

 private:
  Response obtainLocationMessagesForArea(const Request& request);
  Response obtainLocationMessagesForGeofence(const Request& request);
  Response queryPoiTypes(const Request& request);
  Response queryPoisForPosition(const Request& request);

  Items locationMessages_;
  Items poiTypes_;
  Items pois_;
};
