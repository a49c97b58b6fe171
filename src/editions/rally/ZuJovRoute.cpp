/*
 * Finds the start node of a route and moves the route into and out of a keyed archive. Encoding
 * and decoding use the same keys, so a field added to one side must be added to the other.
 */
#include "editions/rally/ZuJovRoute.h"

#include "editions/rally/ZuJovRouteNode.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Ties the archived class name to its decoder during static initialization; the name has to match
// className().
const NSKeyedUnarchiver::Registration kZuJovRoute("ZuJovRoute", &ZuJovRoute::initWithCoder);

}  // namespace

// Empty entries in the node list are skipped. The node returned is shared with the route, so
// changes to it show there too.
std::shared_ptr<ZuJovRouteNode> ZuJovRoute::getStartRallyRouteNode() const {
  for (const auto& node : routeNodes) {
    if (node && node->routeNodeType == ZuJovRouteNode::kStart) return node;
  }
  return nullptr;
}

void ZuJovRoute::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(regionId, "regionId");
  coder.encodeObjectForKey(regionName, "regionName");
  coder.encodeObjectForKey(routeCode, "routeCode");
  coder.encodeObjectForKey(routeId, "routeId");
  coder.encodeObjectForKey(routeName, "routeName");
  coder.encodeObjectForKey(routeText, "routeText");
  coder.encodeObjectForKey(routeNodes, "routeNodes");
}

std::shared_ptr<ZuJovRoute> ZuJovRoute::initWithCoder(NSKeyedUnarchiver& coder) {
  auto route = ZuJovRoute::route();
  route->regionId = coder.decodeObjectOfClassForKey<std::string>("regionId");
  route->regionName = coder.decodeObjectOfClassForKey<std::string>("regionName");
  route->routeCode = coder.decodeObjectOfClassForKey<std::string>("routeCode");
  route->routeId = coder.decodeObjectOfClassForKey<std::string>("routeId");
  route->routeName = coder.decodeObjectOfClassForKey<std::string>("routeName");
  route->routeText = coder.decodeObjectOfClassForKey<std::string>("routeText");
  // Each node is restored by its own decoder, and the list order is what getStartRallyRouteNode
  // searches by.
  route->routeNodes = coder.decodeArrayOfObjectsOfClassForKey<ZuJovRouteNode>("routeNodes");
  return route;
}
