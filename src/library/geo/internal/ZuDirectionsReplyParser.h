#pragma once
// ZuDirectionsReplyParser: reads the web directions' XML reply route by
// route, handing each on as soon as its element ends.
//
//   ZuDirectionsReplyParser::routesOf(reply, [&](const ZuGeoRoute& route) { show(route); });
//
// A route's legs and their steps carry their durations, distances, ends and
// texts; a route's "overview_polyline" gives its line and its "bounds" its
// rectangle. Raises "InvalidXml" for a reply that is not XML or whose
// "status" is not "OK"; the routes read before that have been handed on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/geo/ZuGeoRoute.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSXMLParserDelegate.h"

class ZuDirectionsReplyParser : public NSXMLParserDelegate {
 public:
  using RouteRead = std::function<void(const ZuGeoRoute&)>;

  static void routesOf(const Bytes& reply, const RouteRead& routeRead);

  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override;
  void didEndElement(std::string_view name) override;
  void foundCharacters(std::string_view characters) override;

 private:
  enum class State { Top = 1, Route = 2, Leg = 3, Polyline = 4, Bounds = 5, Step = 6 };
  // What a leg or a step has read so far.
  struct Part {
    ZuGeoRouteMeasure measure;
    ZuGeoCoordinate begin{0, 0};
    ZuGeoCoordinate end{0, 0};
    std::string text;
    std::string beginAddress;
    std::string endAddress;
  };

  explicit ZuDirectionsReplyParser(RouteRead routeRead) : routeRead_(std::move(routeRead)) {}
  // The measure, ends and address fields that legs and steps share.
  void readPart(std::string_view name, Part& part);
  ZuGeoCoordinate takeCoordinate();

  RouteRead routeRead_;
  State state_ = State::Top;
  std::string text_;
  double latitude_ = 0;
  double longitude_ = 0;
  std::int32_t value_ = 0;
  std::string valueText_;
  Part step_;
  Part leg_;
  std::vector<ZuGeoRouteStep> steps_;
  std::vector<ZuGeoRouteLeg> legs_;
  std::string polyLine_;
  std::optional<ZuGeoCoordinate> southWest_;
  std::optional<ZuGeoCoordinate> northEast_;
  std::optional<ZuGeoRect> bounds_;
};
