/*
 * Turns the app's coordinates, marker kinds and colours into the map view's own camera positions
 * and overlays. The drawing methods build an overlay, set its fields and then hand it to the view,
 * and the short polyline form goes through the full one with the default colour and width. Fitting
 * to locations gathers the smallest and largest latitude and longitude in one pass and moves the
 * camera once at the end.
 */
#include "maps/map/ZuMap.h"

#include "library/MapCoordinate.h"
#include "library/MapLocation.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"

namespace {

// Latitude comes first in the struct; swapping the two would compile and put points in the wrong
// place.
CLLocationCoordinate2D pointOf(const MapCoordinate& coordinates) {
  return {coordinates.latitude(), coordinates.longitude()};
}

}  // namespace

ZuMap::ZuMap(CGRect frame, const MapCoordinate& coordinates, std::int32_t zoomLevel, bool myLocationEnabled)
    : ZuMapView(frame, ZuMapCameraPosition{coordinates.latitude(), coordinates.longitude(),
                                           static_cast<double>(zoomLevel)}) {
  setMyLocationEnabled(myLocationEnabled);
}

// Gives the name without looking in the bundle, so a caller has to check that the image exists.
// The result is a string literal and is not to be freed.
const char* ZuMap::markerImageNameOfType(std::int32_t type) {
  switch (type) {
    case kMarkerCurrentLocation:
      return "Marker_CurrentLocation";
    case kMarkerDestination:
      return "Marker_Destination";
    case kMarkerParkingLocation:
      return "Marker_ParkingLocation";
    default:
      return nullptr;
  }
}

std::shared_ptr<UIColor> ZuMap::defaultLineColor() {
  // Components run from 0 to 1, so green is 116 / 255, about 0.455. The decimal point matters: in
  // integer division it would be 0.
  return UIColor::colorWithRedGreenBlueAlpha(1.0 / 255, 116.0 / 255, 223.0 / 255, 1);
}

void ZuMap::animateToLocationWithCoordinates(const MapCoordinate& coordinates) {
  animateToLocation(pointOf(coordinates));
}

void ZuMap::addMarkerToMapWithTypeCoordinatesTitleSnippet(std::int32_t type, const MapCoordinate& coordinates,
                                                         const std::string& title, const std::string& snippet) {
  auto marker = std::make_shared<ZuMapMarker>(pointOf(coordinates));
  marker->title = title;
  marker->snippet = snippet;
  // The icon name is set only if the kind has a name and the bundle has that image. Otherwise it
  // stays unset, and the view shows its default marker.
  if (const char* imageName = markerImageNameOfType(type); imageName && UIImage::imageNamed(imageName)) {
    marker->iconName = imageName;
  }
  addMarker(marker);
}

void ZuMap::addCircleToMapWithCoordinatesRadiusFillColor(const MapCoordinate& coordinates, double radius,
                                                        const std::shared_ptr<UIColor>& fillColor) {
  auto circle = std::make_shared<ZuMapCircle>(pointOf(coordinates), radius);
  // Without a colour the circle keeps its own default fill, while its stroke colour is set to null
  // below.
  if (fillColor) circle->fillColor = fillColor->colorWithAlphaComponent(kCircleFillAlpha);
  circle->strokeColor = fillColor;
  addCircle(circle);
}

void ZuMap::addPolylineToMapWithPath(const std::vector<CLLocationCoordinate2D>& path) {
  addPolylineToMapWithPathStrokeColorStrokeWidth(path, defaultLineColor(), kDefaultLineWidth);
}

void ZuMap::addPolylineToMapWithPathStrokeColorStrokeWidth(const std::vector<CLLocationCoordinate2D>& path,
                                                          const std::shared_ptr<UIColor>& strokeColor,
                                                          std::int32_t strokeWidth) {
  auto line = std::make_shared<ZuMapPolyline>(path);
  line->strokeColor = strokeColor;
  line->strokeWidth = strokeWidth;
  // The line follows the shortest path over the globe, which shows as a curve on a flat map when
  // the points are far apart.
  line->geodesic = true;
  addPolyline(line);
}

void ZuMap::setBoundingAreaWithLocations(const std::vector<std::shared_ptr<MapLocation>>& locations) {
  double minLatitude = 0;
  double maxLatitude = 0;
  double minLongitude = 0;
  double maxLongitude = 0;
  for (const auto& location : locations) {
    // Skipped before any bound is touched, so an entry with no coordinate has no influence on the
    // box.
    if (!location || !location->coordinate()) continue;
    const double latitude = location->coordinate()->latitude();
    const double longitude = location->coordinate()->longitude();
    // 0 stands for "not yet set", so the first non-zero value replaces it.
    if (minLatitude == 0) minLatitude = latitude;
    // Without this step a list wholly south of the equator would keep 0 as its northern bound,
    // since -33.9 is not greater than 0. The longitude bounds need it west of the zero meridian
    // for the same reason.
    if (maxLatitude == 0) maxLatitude = latitude;
    if (minLongitude == 0) minLongitude = longitude;
    if (maxLongitude == 0) maxLongitude = longitude;
    // After (52.0, 5.0) both corners are that point. Then (52.4, 4.8) raises the largest latitude
    // to 52.4 and lowers the smallest longitude to 4.8, giving the corners (52.0, 4.8) and (52.4,
    // 5.0).
    if (latitude < minLatitude) minLatitude = latitude;
    if (latitude > maxLatitude) maxLatitude = latitude;
    if (longitude < minLongitude) minLongitude = longitude;
    if (longitude > maxLongitude) maxLongitude = longitude;
  }
  // South-west corner first, then north-east. A single location gives two equal corners.
  moveCameraToFitBoundsWithPadding({minLatitude, minLongitude}, {maxLatitude, maxLongitude}, kBoundingAreaPadding);
}
