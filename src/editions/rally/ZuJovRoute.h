#pragma once
// ZuJovRoute: the route a rally drives: its region, code, name and text, and
// its nodes in route order.
//
//   auto route = ZuJovRoute::route();
//   route->routeNodes.push_back(startNode);
//   route->getStartRallyRouteNode();   // the first start node, or none
//
// Archived with one key per field, the node list under "routeNodes". A
// plain value object of the main loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuJovRouteNode;

class ZuJovRoute : public NSCoding {
 public:
  using Nodes = std::vector<std::shared_ptr<ZuJovRouteNode>>;

  static std::shared_ptr<ZuJovRoute> route() { return std::make_shared<ZuJovRoute>(); }

  std::optional<std::string> regionId;
  std::optional<std::string> regionName;
  std::optional<std::string> routeCode;
  std::optional<std::string> routeId;
  std::optional<std::string> routeName;
  std::optional<std::string> routeText;
  Nodes routeNodes;

  std::shared_ptr<ZuJovRouteNode> getStartRallyRouteNode() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuJovRoute"; }
  static std::shared_ptr<ZuJovRoute> initWithCoder(NSKeyedUnarchiver& coder);
};
