#pragma once
// ZuDocumentMapView: the view of a document's map element: a map that a
// person cannot move, centred on the element's "Latitude" and "Longitude"
// (or a record's own coordinates when both are given and not 0) at its
// "ZoomLevel" (17 without one), with a marker ("MarkerType" 1) or a circle
// of "MarkerRadius" metres in "MarkerColor" (type 2). Without a position
// (latitude or longitude 0) it geocodes the location text on the next turn
// of the main loop and shows the first place found; a failed geocoding shows
// the whole world (zoom 1 at 0, 0); without a location text the view
// collapses to nothing.
//
//   auto map = ZuDocumentMapView::initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(
//       {0, 0, w, w * 9 / 16}, element, "Dam 1, Amsterdam", 0, 0);
//   unit->addSubview(map);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class ZuDocumentElement;
class ZuGeoCoder;
class ZuMap;

class ZuDocumentMapView : public UIView {
  struct Passkey {};

 public:
  static constexpr std::int32_t kDefaultZoomLevel = 17;
  // Where a failed geocoding leaves the map.
  static constexpr std::int32_t kWorldZoomLevel = 1;

  static std::shared_ptr<ZuDocumentMapView> initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(
      CGRect frame, const ZuDocumentElement& documentElement, const std::string& locationDescription,
      double customLatitude, double customLongitude);
  // No location text, no record coordinates.
  static std::shared_ptr<ZuDocumentMapView> initWithFrameDocumentElement(CGRect frame,
                                                                         const ZuDocumentElement& documentElement);

  // The map element's settings; when a code comes twice the later wins.
  struct Settings {
    double latitude = 0;
    double longitude = 0;
    std::int32_t zoomLevel = kDefaultZoomLevel;
    std::int32_t markerRadius = 0;
    std::string markerColor;
    std::int32_t markerType = 0;
    bool navigationEnabled = false;
    static Settings of(const ZuDocumentElement& element);
  };

  ZuDocumentMapView(Passkey, CGRect frame, Settings settings);

  // Builds the map in the view: centred there, without the device's
  // position and without gestures, with its marker or circle.
  void setGoogleMapWithFrameLatitudeLongitudeZoomLevelNavigationEnabledMarkerRadiusMarkerColorMarkerType(
      CGRect frame, double latitude, double longitude, std::int32_t zoomLevel, bool navigationEnabled,
      std::int32_t markerRadius, const std::string& markerColor, std::int32_t markerType);

  // None until a position is known.
  const std::shared_ptr<ZuMap>& googleMap() const { return googleMap_; }

 private:
  void geocode(const std::string& locationDescription);

  Settings settings_;
  std::shared_ptr<ZuMap> googleMap_;
  // Kept while its one request runs.
  std::shared_ptr<ZuGeoCoder> geoCoder_;
};
