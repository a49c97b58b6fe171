#pragma once
// The things a map view shows over its map: markers, circles and lines.
// Plain values that a screen makes, sets and adds to a ZuMapView; the view
// keeps them in the order they were added until it is cleared.
//
//   auto marker = std::make_shared<ZuMapMarker>(CLLocationCoordinate2D{52.37, 4.89});
//   marker->title = "Dam";
//   marker->iconName = "Marker_Default";
//   map->addMarker(marker);

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"

struct ZuMapMarker {
  explicit ZuMapMarker(CLLocationCoordinate2D at) : position(at) {}
  CLLocationCoordinate2D position;
  std::string title;
  std::string snippet;
  // A bundle image; none shows the view's default marker.
  std::optional<std::string> iconName;
  // An image of the screen's own (one of its documents), drawn in place of
  // iconName's.
  std::shared_ptr<UIImage> icon;
  // Markers of a higher z-index are drawn over those of a lower one.
  int zIndex = 0;
  // Whatever the screen keeps with the marker (the place it stands for).
  std::any userData;
};

struct ZuMapCircle {
  ZuMapCircle(CLLocationCoordinate2D at, double metres) : center(at), radius(metres) {}
  CLLocationCoordinate2D center;
  double radius;
  std::shared_ptr<UIColor> fillColor;
  std::shared_ptr<UIColor> strokeColor;
  double strokeWidth = 1;
};

struct ZuMapPolyline {
  explicit ZuMapPolyline(std::vector<CLLocationCoordinate2D> points) : path(std::move(points)) {}
  std::vector<CLLocationCoordinate2D> path;
  std::shared_ptr<UIColor> strokeColor;
  double strokeWidth = 1;
  // Drawn along great circles.
  bool geodesic = false;
};
