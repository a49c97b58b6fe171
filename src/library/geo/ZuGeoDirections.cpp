/*
 * Turns a question for a route into a single web address, posts it and gathers the reply in pieces
 * until the connection reports its end. The reply then goes to the handler as one JSON text, or
 * through the parser as a series of routes. A set connection_ marks the request in flight; it is
 * cleared before the handler hears of an end or a failure. Refusals made before sending are thrown
 * to the caller, while later failures go to the handler. The handler is locked afresh for each
 * use, so nothing is reported once it has gone.
 */
#include "library/geo/ZuGeoDirections.h"

#include <cstdio>
#include <string>

#include "library/geo/internal/ZuDirectionsReplyParser.h"
#include "platform/foundation/NSURLRequest.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr std::chrono::seconds kDirectionsTimeout(60);

// "%f" writes six decimals, so 52.3731, 4.8922 becomes "52.373100,4.892200". A position in degrees
// fits well within the 64 characters.
std::string directionsCoordinateText(const ZuGeoCoordinate& coordinate) {
  char text[64];
  std::snprintf(text, sizeof text, "%f,%f", coordinate.latitude(), coordinate.longitude());
  return text;
}

// The cast drops a fraction of a second, so half a second past 1767268800 still gives
// "1767268800".
std::string directionsSeconds(ZuGeoDirections::Time time) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
  return std::to_string(static_cast<std::int32_t>(seconds));
}

}  // namespace

// The throw comes before the assignment, so passing null leaves an earlier handler registered. A
// handler registered during a request receives that request's answer.
void ZuGeoDirections::registerCompletionHandler(const std::shared_ptr<ZuGeoDirectionsCompletionHandler>& handler) {
  if (!handler) {
    throw ZuException("InvalidCompletionHandler",
                      "Completion handler must support ZuGeoDirectionsCompletionHandler protocol");
  }
  handler_ = handler;
}

void ZuGeoDirections::
    directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
        const ZuGeoCoordinate& origin, const ZuGeoCoordinate& destination,
        const std::vector<ZuGeoCoordinate>& waypoints, bool optimizeWaypoints, std::int32_t travelMode,
        std::optional<Time> arrivalTime, std::optional<Time> departureTime, bool alternatives, bool useJSON) {
  // The refusals come before any member is changed, so a refused call leaves a running request and
  // its gathered data untouched.
  auto handler = handler_.lock();
  if (!handler) throw ZuException("MissingCompletionHandler", "Request requires a completion handler");
  if (!handler->respondsToOnDirectionsUpdate()) {
    throw ZuException("MissingHandlerImplementation",
                      "Function directionsFromCoordinate requires implementation of onDirectionsUpdate delegate");
  }
  if (connection_) throw ZuException("InvalidDirectionsRequest", "Directions instance already active");
  auto base = ZuVapraSettings::getMapServiceWebAddress();
  if (!base) throw ZuException("MissingConnection", "Request requires the map service's address");

  std::string query = std::string("/maps/api/directions/") + (useJSON ? "json" : "xml") +
                      "?origin=" + directionsCoordinateText(origin) +
                      "&destination=" + directionsCoordinateText(destination);
  // The bar goes before each waypoint, the first included, which also separates it from
  // "optimize:true". Without waypoints the optimize flag has no effect.
  if (!waypoints.empty()) {
    query += "&waypoints=";
    if (optimizeWaypoints) query += "optimize:true";
    for (const ZuGeoCoordinate& waypoint : waypoints) query += "|" + directionsCoordinateText(waypoint);
  }
  query += "&sensor=false&language=nl";
  // Indexed by travel mode, so the order must follow kDriving = 0 to kTransit = 3. The range check
  // below keeps other values, such as 7 or -1, from reading outside the table.
  static constexpr const char* kModes[] = {"&mode=driving", "&mode=walking", "&mode=bicycling", "&mode=transit"};
  if (travelMode >= kDriving && travelMode <= kTransit) query += kModes[travelMode];
  if (arrivalTime) query += "&arrival_time=" + directionsSeconds(*arrivalTime);
  if (departureTime) query += "&departure_time=" + directionsSeconds(*departureTime);
  if (alternatives) query += "&alternatives=true";

  // Only the path and query are encoded, which turns the waypoints' bars into %7C; the configured
  // address is used as it stands.
  NSURLRequest request(*base + NSString::urlEncode(query), kDirectionsTimeout);
  request.setHTTPMethod("POST");
  useJSON_ = useJSON;
  receivedData_.clear();
  // shared_from_this throws unless a shared pointer owns this object. From this assignment on,
  // isActive is true and further requests are refused.
  connection_ = NSURLConnection::connectionWithRequestDelegate(request, shared_from_this());
}

// A connection may report more than one response for a request, so what was gathered for an
// earlier one is dropped.
void ZuGeoDirections::connectionDidReceiveResponse(NSURLConnection&, const NSHTTPURLResponse&) {
  receivedData_.clear();
}

void ZuGeoDirections::connectionDidReceiveData(NSURLConnection&, const Bytes& data) {
  receivedData_.insert(receivedData_.end(), data.begin(), data.end());
}

void ZuGeoDirections::connectionDidFailWithError(NSURLConnection&, const NSError& error) {
  resetTransaction();
  failed(ZuException("CommunicationError", error.localizedDescription()));
}

// The transaction ends before the handler hears the end, so that it may ask again.
void ZuGeoDirections::connectionDidFinishLoading(NSURLConnection&) {
  // The reply and the format flag are taken out first, because the reset clears both members and
  // the handler may start a new request that fills them again.
  Bytes reply = std::move(receivedData_);
  bool json = useJSON_;
  resetTransaction();
  auto handler = handler_.lock();
  if (!handler) return;
  if (json) {
    try {
      handler->onDirectionsCompletedWithJsonString(std::string(reply.begin(), reply.end()));
    } catch (const ZuException& failure) {
      failed(failure);
    }
    return;
  }
  try {
    // The inner catch reports a handler's failure for one route and lets the parser go on to the
    // next. The outer one catches a failure of the reply itself, after which onDirectionsCompleted
    // is not called; routes read before it have already been handed over.
    ZuDirectionsReplyParser::routesOf(reply, [&](const ZuGeoRoute& route) {
      try {
        handler->onDirectionsUpdate(route);
      } catch (const ZuException& failure) {
        failed(failure);
      }
    });
  } catch (const ZuException& failure) {
    failed(failure);
    return;
  }
  if (handler->respondsToOnDirectionsCompleted()) handler->onDirectionsCompleted();
}

void ZuGeoDirections::failed(const ZuException& failure) const {
  if (auto handler = handler_.lock()) handler->onErrorWithException(kTransactionId, failure);
}

void ZuGeoDirections::resetTransaction() {
  connection_.reset();
  receivedData_.clear();
  useJSON_ = false;
}
