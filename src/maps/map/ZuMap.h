#pragma once
// ZuMap: the app's map, the map service's view with the few operations the
// map screens share: made centred on a coordinate, markers of the app's
// three kinds, translucent circles, geodesic lines, and the camera fitted to
// a list of locations. It keeps nothing of its own: camera and overlays are
// the map view's, so a screen clears them all with clear().
//
//   auto map = std::make_shared<ZuMap>(frame, MapCoordinate(52.37, 4.89), 15, true);
//   map->addMarkerToMapWithTypeCoordinatesTitleSnippet(ZuMap::kMarkerDestination, dam, "Dam", "");
//   map->addCircleToMapWithCoordinatesRadiusFillColor(dam, 250, UIColor::redColor());
//   map->setBoundingAreaWithLocations(trackedLocations);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/maps/ZuMapView.h"

class MapCoordinate;
class MapLocation;
class UIColor;

class ZuMap : public ZuMapView {
 public:
  // Marker kinds; any other kind shows the map view's default marker.
  static constexpr std::int32_t kMarkerCurrentLocation = 0;
  static constexpr std::int32_t kMarkerDestination = 1;
  static constexpr std::int32_t kMarkerParkingLocation = 2;
  static constexpr double kCircleFillAlpha = 0.15;
  static constexpr std::int32_t kDefaultLineWidth = 5;
  static constexpr double kBoundingAreaPadding = 90;

  ZuMap(CGRect frame, const MapCoordinate& coordinates, std::int32_t zoomLevel, bool myLocationEnabled);

  // The bundle image of a marker kind; none outside the three kinds.
  static const char* markerImageNameOfType(std::int32_t type);
  // Red 1, green 116, blue 223 (of 255), opaque.
  static std::shared_ptr<UIColor> defaultLineColor();

  // Moves there with an animation, keeping the zoom.
  void animateToLocationWithCoordinates(const MapCoordinate& coordinates);
  // The kind's image when the bundle has it, else the default marker.
  void addMarkerToMapWithTypeCoordinatesTitleSnippet(std::int32_t type, const MapCoordinate& coordinates,
                                                     const std::string& title, const std::string& snippet);
  // Filled with the colour at alpha 0.15, outlined in the colour itself.
  void addCircleToMapWithCoordinatesRadiusFillColor(const MapCoordinate& coordinates, double radius,
                                                    const std::shared_ptr<UIColor>& fillColor);
  // A geodesic line in the default colour, 5 points wide.
  void addPolylineToMapWithPath(const std::vector<CLLocationCoordinate2D>& path);
  void addPolylineToMapWithPathStrokeColorStrokeWidth(const std::vector<CLLocationCoordinate2D>& path,
                                                      const std::shared_ptr<UIColor>& strokeColor,
                                                      std::int32_t strokeWidth);
  // Moves at once to show every location with 90 points of padding. A bound
  // still exactly 0 takes the next location's value, so a location on the
  // equator or the zero meridian does not stretch the box to it; an empty
  // list shows the point 0, 0. Locations without a coordinate are passed
  // over.
  void setBoundingAreaWithLocations(const std::vector<std::shared_ptr<MapLocation>>& locations);
};
