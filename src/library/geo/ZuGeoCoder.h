#pragma once
// ZuGeoCoder: turns an address text into positions and a position into
// addresses, through the server's GeocodingControl (type 1) or the map
// service's web geocoder (any other type).
//
//   auto coder = std::make_shared<ZuGeoCoder>(ZuGeoCoder::kServerGeocoder, connection);
//   coder->geocodeAddressOnGeocodeAddress("Dam 1, Amsterdam", [](auto locations, auto failure) { ... });
//   coder->registerCompletionHandler(handler);   // hears the requests made without a block
//   coder->geocodeLocation(ZuGeoCoordinate(52.1, 5.2));
//
// Each request reports once, on the main loop, to its block or, without one,
// to the handler; every check that refuses a request raises to the caller
// before anything is sent. Each kind of request keeps one block, and the end
// of any request clears all three, so a request made while another of its
// kind is pending may report to the handler instead.
//
// The web geocoder takes the map service's address and key from the
// settings (MapServiceWebAddress, the map key, which is never logged) and
// sends each value of the address percent-encoded on its own. It runs one
// request at a time: a second one waits on the run loop, looking once a
// second for at most five seconds, and then fails with
// "InvalidGeoCodeRequest"; a third while one waits is refused at once. The
// web geocoder answers no batches. Hold it by a shared pointer; only valid on
// the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/geo/ZuGeoCoordinate.h"
#include "library/geo/ZuGeoLocation.h"
#include "library/geo/ZuGeoResolveRequest.h"
#include "library/geo/ZuGeocodeCompletionHandler.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSURLConnection.h"
#include "platform/foundation/NSURLConnectionDataDelegate.h"
#include "runtime/ZuMessageDelegate.h"

class QuorvelConnection;

class ZuGeoCoder : public ZuMessageReplyDelegate,
                   public NSURLConnectionDataDelegate,
                   public std::enable_shared_from_this<ZuGeoCoder> {
 public:
  static constexpr std::int32_t kWebGeocoder = 0;
  static constexpr std::int32_t kServerGeocoder = 1;
  // The addresses found, or the failure.
  using LocationsBlock =
      std::function<void(const std::optional<std::vector<ZuGeoLocation>>&, const std::optional<ZuException>&)>;
  using ResolveBlock =
      std::function<void(const std::optional<std::vector<ZuGeoResolveRequest>>&, const std::optional<ZuException>&)>;

  // The web geocoder.
  ZuGeoCoder() = default;
  ZuGeoCoder(std::int32_t type, std::shared_ptr<QuorvelConnection> connection)
      : type_(type), connection_(std::move(connection)) {}

  // Held weakly. Raises "InvalidCompletionHandler" for none.
  void registerCompletionHandler(const std::shared_ptr<ZuGeocodeCompletionHandler>& handler);

  // Without a block the handler hears the result; raises
  // "MissingCompletionHandler" without a handler, "MissingHandlerImplementation"
  // when it does not answer the kind, "MissingConnection" for the server type
  // without a connection or the web type without the service's address.
  void geocodeAddressOnGeocodeAddress(const std::string& address, LocationsBlock block);
  void geocodeAddress(const std::string& address) { geocodeAddressOnGeocodeAddress(address, nullptr); }
  void geocodeLocationOnGeocodeLocation(const ZuGeoCoordinate& coordinate, LocationsBlock block);
  void geocodeLocation(const ZuGeoCoordinate& coordinate) { geocodeLocationOnGeocodeLocation(coordinate, nullptr); }
  // The server type only: raises "FunctionNotAvailable" for the web type.
  void geocodeLocationsOnGeocodeLocations(const std::vector<ZuGeoCoordinate>& coordinates, ResolveBlock block);
  void geocodeLocations(const std::vector<ZuGeoCoordinate>& coordinates) {
    geocodeLocationsOnGeocodeLocations(coordinates, nullptr);
  }

  // A web request is in flight.
  bool isActive() const { return webConnection_ != nullptr; }

  // The server's replies.
  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;
  // The web request's transfer.
  void connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) override;
  void connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) override;
  void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) override;
  void connectionDidFinishLoading(NSURLConnection& connection) override;

 private:
  // The blocks of a request that has ended, with its transaction.
  struct Ended {
    std::string transactionId;
    LocationsBlock addressBlock;
    LocationsBlock locationBlock;
    ResolveBlock locationsBlock;
  };
  // A web request waiting for the one in flight.
  struct Waiting {
    std::string transactionId;
    std::string query;
    LocationsBlock block;
    int checks = 0;
  };

  void checkHandler(bool hasBlock, bool (ZuGeocodeCompletionHandler::*responds)() const, const char* function,
                    const char* operation) const;
  std::shared_ptr<QuorvelConnection> serverConnection() const;
  void zuGeocodeAddress(const std::string& address);
  void zuGeocodeLocation(const ZuGeoCoordinate& coordinate);
  void zuGeocodeLocations(const std::vector<ZuGeoCoordinate>& coordinates);
  void googleGeocodeAddress(const std::string& address, LocationsBlock block);
  void googleGeocodeLocation(const ZuGeoCoordinate& coordinate, LocationsBlock block);
  void startOrWait(std::string transactionId, std::string query, LocationsBlock block);
  void sendWebRequest(const std::string& transactionId, const std::string& query, LocationsBlock block);
  void checkWaiting();
  // Ends the transaction and gives back what the delivery needs.
  Ended resetTransaction(std::string transactionId);
  void deliverLocations(const Ended& ended, bool address, const std::vector<ZuGeoLocation>& locations) const;
  void deliverFailure(const Ended& ended, const ZuException& failure) const;

  std::int32_t type_ = kWebGeocoder;
  std::shared_ptr<QuorvelConnection> connection_;
  std::weak_ptr<ZuGeocodeCompletionHandler> handler_;
  LocationsBlock addressBlock_;
  LocationsBlock locationBlock_;
  ResolveBlock locationsBlock_;
  std::string webTransactionId_;
  std::shared_ptr<NSURLConnection> webConnection_;
  Bytes receivedData_;
  std::optional<Waiting> waiting_;
  std::shared_ptr<NSTimer> waitTimer_;
};
