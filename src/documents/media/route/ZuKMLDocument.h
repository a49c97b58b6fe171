#pragma once
// ZuKMLDocument: what the route map reads of KML text: the top feature (a
// document, a folder or a placemark), the line style of its style, and every
// placemark below it in document order with its geometry's coordinates (a
// line string's points, a polygon's outer ring). The text is read with
// libxml2 with entities left unexpanded and the network off, so a route
// never reaches a file or an address.
//
//   if (auto kml = ZuKMLDocument::parse(text); kml && kml->topFeatureIsDocument) {
//     const auto& first = kml->placemarks.front();
//   }

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"

class UIColor;

struct ZuKMLDocument {
  struct LineStyle {
    // KML's aabbggrr hex text; none when absent.
    std::optional<std::string> color;
    std::optional<double> width;
  };
  struct Placemark {
    enum class Geometry { kNone, kPoint, kLineString, kPolygon };
    Geometry geometry = Geometry::kNone;
    // The point, the line's points, or the polygon's outer ring, in order.
    std::vector<CLLocationCoordinate2D> coordinates;
  };

  // The top feature is a KML "Document".
  bool topFeatureIsDocument = false;
  // The line style of the top feature's style (its own, or the shared one
  // its "styleUrl" names); none without one.
  std::optional<LineStyle> lineStyle;
  // Every placemark below the top feature, folders flattened.
  std::vector<Placemark> placemarks;

  // None for text that is no KML or has no feature.
  static std::optional<ZuKMLDocument> parse(const std::string& text);
  // The colour of an aabbggrr text; none when it does not read so.
  static std::shared_ptr<UIColor> colorOf(const std::string& aabbggrr);
};
