#pragma once
// ZuGeoDirections: asks the map service's web directions for routes between
// two positions, through waypoints, and hands each route to its handler as
// soon as it is read (or, asked for JSON, the whole reply as a text).
//
//   auto directions = std::make_shared<ZuGeoDirections>();
//   directions->registerCompletionHandler(planner);
//   directions->directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
//       from, to, {}, false, ZuGeoDirections::kDriving, std::nullopt, std::nullopt, false, false);
//
// One request at a time: another while one is in flight is refused. The
// service's address is the setting MapServiceWebAddress; the request carries
// no key. A failure of the transfer or of the reply reaches the handler's
// onErrorWithException with "directionsFromCoordinate"; so does a failure of
// the handler's own operations, after which reading goes on. Hold it by a
// shared pointer; only valid on the main thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "library/geo/ZuGeoCoordinate.h"
#include "library/geo/ZuGeoDirectionsCompletionHandler.h"
#include "platform/foundation/NSURLConnection.h"
#include "platform/foundation/NSURLConnectionDataDelegate.h"

class ZuGeoDirections : public NSURLConnectionDataDelegate, public std::enable_shared_from_this<ZuGeoDirections> {
 public:
  static constexpr const char* kTransactionId = "directionsFromCoordinate";
  // Travel modes; any other asks for none.
  static constexpr std::int32_t kDriving = 0;
  static constexpr std::int32_t kWalking = 1;
  static constexpr std::int32_t kBicycling = 2;
  static constexpr std::int32_t kTransit = 3;
  using Time = std::chrono::system_clock::time_point;

  // Held weakly. Raises "InvalidCompletionHandler" for none.
  void registerCompletionHandler(const std::shared_ptr<ZuGeoDirectionsCompletionHandler>& handler);

  // Raises "MissingCompletionHandler" without a handler,
  // "MissingHandlerImplementation" when it does not answer
  // onDirectionsUpdate, "InvalidDirectionsRequest" while a request is in
  // flight and "MissingConnection" without the service's address.
  void
  directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
      const ZuGeoCoordinate& origin, const ZuGeoCoordinate& destination, const std::vector<ZuGeoCoordinate>& waypoints,
      bool optimizeWaypoints, std::int32_t travelMode, std::optional<Time> arrivalTime,
      std::optional<Time> departureTime, bool alternatives, bool useJSON);

  bool isActive() const { return connection_ != nullptr; }

  void connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) override;
  void connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) override;
  void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) override;
  void connectionDidFinishLoading(NSURLConnection& connection) override;

 private:
  void failed(const ZuException& failure) const;
  void resetTransaction();

  std::weak_ptr<ZuGeoDirectionsCompletionHandler> handler_;
  std::shared_ptr<NSURLConnection> connection_;
  Bytes receivedData_;
  bool useJSON_ = false;
};
