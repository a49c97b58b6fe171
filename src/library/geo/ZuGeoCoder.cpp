/*
 * Turns addresses into locations and coordinates into addresses, through the server connection or
 * a web service, as the geocoder type decides. A public call checks that someone can take the
 * answer, stores the block and sends. Replies and failures from either route pass through
 * resetTransaction, which empties the shared request state, and then go to the stored block or
 * else to the registered handler. The web route runs one request at a time and lets one more wait
 * on a timer. The object must be held by a shared_ptr, since it hands itself out as delegate.
 */
#include "library/geo/ZuGeoCoder.h"

#include <chrono>
#include <cstdio>

#include "api/data/GeographicGenericLocationClass.h"
#include "api/requests/GeocodingControlInterface.h"
#include "api/requests/QuorvelConnection.h"
#include "library/geo/internal/ZuGeocodeReplyParser.h"
#include "platform/foundation/NSURLRequest.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

// These two ids do more than label a request: sendWebRequest and connectionDidFinishLoading
// compare against the address id to choose between the address and the location block.
constexpr const char* kGeocodeAddress = "geocodeAddress";
constexpr const char* kGeocodeLocation = "geocodeLocation";
// A second web request looks this many times, once a second, for the first to end.
constexpr int kWaitChecks = 5;
constexpr std::chrono::seconds kWebTimeout(60);

// One address of a server reply; a null description or coordinate raises "ElementIsNull".
ZuGeoLocation geocoderLocationOf(const GeographicGenericLocationClass& record) {
  // Takes the getter as a callable so that it runs only for a field that is not null.
  auto textOrEmpty = [](bool isNull, const std::function<std::string()>& value) {
    return isNull ? std::string() : value();
  };
  ZuGeoLocation::Address address{
      textOrEmpty(record.isNullLocationStreetAddress(), [&] { return record.LocationStreetAddress(); }),
      textOrEmpty(record.isNullLocationStreetNumber(), [&] { return record.LocationStreetNumber(); }),
      textOrEmpty(record.isNullLocationPostalCode(), [&] { return record.LocationPostalCode(); }),
      textOrEmpty(record.isNullLocationCity(), [&] { return record.LocationCity(); }), std::string()};
  // Not guarded like the texts above: a null here raises, and processReplyWithMessage turns that
  // into a failure.
  std::string description = record.LocationResolvedDescription();
  return ZuGeoLocation(description, address, ZuGeoCoordinate(record.LocationLatitude(), record.LocationLongitude()));
}

// One record that raises ends the whole conversion, so no partial list is returned.
std::vector<ZuGeoLocation> geocoderLocationsOf(const GeographicGenericLocationClassList& records) {
  std::vector<ZuGeoLocation> locations;
  for (const GeographicGenericLocationClass& record : records) locations.push_back(geocoderLocationOf(record));
  return locations;
}

// Words of the address, trimmed and without runs of spaces, joined by "+",
// each percent-encoded on its own.
std::string geocoderAddressQuery(const std::string& address) {
  // Tabs and line breaks are cut at the ends only; inside the address just the space separates
  // words.
  constexpr const char* kEnds = " \t\r\n";
  std::size_t first = address.find_first_not_of(kEnds);
  std::string trimmed =
      first == std::string::npos ? "" : address.substr(first, address.find_last_not_of(kEnds) - first + 1);
  std::string query;
  std::size_t start = 0;
  // For "Dam  1" the word "Dam" ends at 3, the second space at 4 gives an empty word that is
  // skipped, and "1" runs to the end at 6: the result is "Dam+1". With an empty address the loop
  // runs once and adds nothing.
  while (start <= trimmed.size()) {
    std::size_t space = trimmed.find(' ', start);
    if (space == std::string::npos) space = trimmed.size();
    if (space > start) {
      if (!query.empty()) query += '+';
      query += NSString::percentEncodedQueryValue(std::string_view(trimmed).substr(start, space - start));
    }
    start = space + 1;
  }
  return query;
}

// Our own digits and comma, safe in a query as they are.
std::string geocoderCoordinateText(const ZuGeoCoordinate& coordinate) {
  char text[64];
  // %f writes six decimals, so 52.37 and 4.9 become "52.370000,4.900000".
  std::snprintf(text, sizeof text, "%f,%f", coordinate.latitude(), coordinate.longitude());
  return text;
}

}  // namespace

void ZuGeoCoder::registerCompletionHandler(const std::shared_ptr<ZuGeocodeCompletionHandler>& handler) {
  if (!handler) {
    throw ZuException("InvalidCompletionHandler",
                      "Completion handler must support ZuGeocodeCompletionHandler protocol");
  }
  // Held weakly: the caller must keep the handler alive, or later answers without a block have
  // nowhere to go.
  handler_ = handler;
}

// Makes sure before a request that its answer can be delivered. A block is enough; otherwise the
// handler must still exist and say, through the member function passed as `responds`, that it
// implements this operation. The two names serve only the exception's text.
void ZuGeoCoder::checkHandler(bool hasBlock, bool (ZuGeocodeCompletionHandler::*responds)() const, const char* function,
                              const char* operation) const {
  if (hasBlock) return;
  auto handler = handler_.lock();
  if (!handler) throw ZuException("MissingCompletionHandler", "Request requires a completion handler");
  if (!((*handler).*responds)()) {
    throw ZuException("MissingHandlerImplementation",
                      std::string("Function ") + function + " requires implementation of " + operation + " delegate");
  }
}

std::shared_ptr<QuorvelConnection> ZuGeoCoder::serverConnection() const {
  if (!connection_) throw ZuException("MissingConnection", "Request requires a QuorvelConnection");
  return connection_;
}

// The checks come before the block is stored, so a call that throws there leaves the stored blocks
// as they were.
void ZuGeoCoder::geocodeAddressOnGeocodeAddress(const std::string& address, LocationsBlock block) {
  checkHandler(block != nullptr, &ZuGeocodeCompletionHandler::respondsToOnGeocodeAddress, "geocodeAddress",
               "onGeocodeAddress");
  // Any type other than kServerGeocoder takes the web route.
  if (type_ != kServerGeocoder) {
    googleGeocodeAddress(address, std::move(block));
    return;
  }
  // Called for its exception alone; the zu methods use connection_ without a check of their own.
  serverConnection();
  if (block) addressBlock_ = std::move(block);
  zuGeocodeAddress(address);
}

void ZuGeoCoder::geocodeLocationOnGeocodeLocation(const ZuGeoCoordinate& coordinate, LocationsBlock block) {
  checkHandler(block != nullptr, &ZuGeocodeCompletionHandler::respondsToOnGeocodeLocation, "geocodeLocation",
               "onGeocodeLocation");
  if (type_ != kServerGeocoder) {
    googleGeocodeLocation(coordinate, std::move(block));
    return;
  }
  serverConnection();
  if (block) locationBlock_ = std::move(block);
  zuGeocodeLocation(coordinate);
}

void ZuGeoCoder::geocodeLocationsOnGeocodeLocations(const std::vector<ZuGeoCoordinate>& coordinates,
                                                    ResolveBlock block) {
  checkHandler(block != nullptr, &ZuGeocodeCompletionHandler::respondsToOnGeocodeLocations, "geocodeLocations",
               "onGeocodeLocations");
  // Resolving a list exists on the server route only, so even a call with a valid block is refused
  // here.
  if (type_ != kServerGeocoder) {
    throw ZuException("FunctionNotAvailable", "Function geocodeLocations is not available for GeocoderType 'Google'");
  }
  serverConnection();
  if (block) locationsBlock_ = std::move(block);
  zuGeocodeLocations(coordinates);
}

// --- The server ----------------------------------------------------------------------------------

void ZuGeoCoder::zuGeocodeAddress(const std::string& address) {
  auto message = connection_->GeocodingControlInterface()->createGeocodeMessage();
  message->setLocationDescription(address);
  // The answer comes back through processReplyWithMessage or processExceptionWithException.
  // shared_from_this throws if no shared_ptr owns this object.
  message->asyncSendWithAsyncDelegate("Geocode", shared_from_this());
}

void ZuGeoCoder::zuGeocodeLocation(const ZuGeoCoordinate& coordinate) {
  auto message = connection_->GeocodingControlInterface()->createGeoresolveMessage();
  message->setLocationLatitude(coordinate.latitude());
  message->setLocationLongitude(coordinate.longitude());
  message->asyncSendWithAsyncDelegate("Georesolve", shared_from_this());
}

void ZuGeoCoder::zuGeocodeLocations(const std::vector<ZuGeoCoordinate>& coordinates) {
  auto message = connection_->GeocodingControlInterface()->createGeoresolveListMessage();
  auto requests = message->ResolveRequests();
  // One entry per coordinate, in the caller's order; an empty vector sends a request without
  // entries.
  for (const ZuGeoCoordinate& coordinate : coordinates) {
    auto request = requests.append();
    request.setLocationLatitude(coordinate.latitude());
    request.setLocationLongitude(coordinate.longitude());
  }
  message->asyncSendWithAsyncDelegate("GeoresolveList", shared_from_this());
}

// Picks the conversion by the message's type, not by the transaction id, which serves only to name
// a failure for the handler. A message of none of the three types ends the transaction without a
// delivery.
void ZuGeoCoder::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                         const std::shared_ptr<ZuMessage>& message) {
  Ended ended = resetTransaction(transactionId.value_or(""));
  try {
    if (auto geocode = std::dynamic_pointer_cast<GeocodingControl_GeocodeMessage>(message)) {
      deliverLocations(ended, true, geocoderLocationsOf(geocode->Locations()));
    } else if (auto georesolve = std::dynamic_pointer_cast<GeocodingControl_GeoresolveMessage>(message)) {
      deliverLocations(ended, false, geocoderLocationsOf(georesolve->Locations()));
    } else if (auto list = std::dynamic_pointer_cast<GeocodingControl_GeoresolveListMessage>(message)) {
      // Filled completely before anything is delivered, so a record that raises leads to the
      // failure alone and not to half a list.
      std::vector<ZuGeoResolveRequest> resolved;
      for (const GeographicGenericResolveRequestClass& request : list->ResolveRequests()) {
        resolved.emplace_back(ZuGeoCoordinate(request.LocationLatitude(), request.LocationLongitude()),
                              geocoderLocationsOf(request.Locations()));
      }
      // A block takes precedence; the handler hears of the result only without one.
      if (ended.locationsBlock) {
        ended.locationsBlock(resolved, std::nullopt);
      } else if (auto handler = handler_.lock()) {
        handler->onGeocodeLocations(resolved);
      }
    }
  } catch (const ZuException& failure) {
    deliverFailure(ended, failure);
  }
}

void ZuGeoCoder::processExceptionWithException(const std::optional<std::string>& transactionId,
                                               const ZuException& exception) {
  deliverFailure(resetTransaction(transactionId.value_or("")), exception);
}

// --- The web -----------------------------------------------------------------------------------------

void ZuGeoCoder::googleGeocodeAddress(const std::string& address, LocationsBlock block) {
  // The query is encoded already at this point; startOrWait and sendWebRequest pass it on as it
  // is.
  startOrWait(kGeocodeAddress, "address=" + geocoderAddressQuery(address), std::move(block));
}

void ZuGeoCoder::googleGeocodeLocation(const ZuGeoCoordinate& coordinate, LocationsBlock block) {
  startOrWait(kGeocodeLocation, "latlng=" + geocoderCoordinateText(coordinate), std::move(block));
}

// Sends at once when no web request is running, otherwise parks the request for checkWaiting. A
// third request, with one running and one waiting, is refused by exception.
void ZuGeoCoder::startOrWait(std::string transactionId, std::string query, LocationsBlock block) {
  if (!ZuVapraSettings::getMapServiceWebAddress()) {
    throw ZuException("MissingConnection", "Request requires the map service's address");
  }
  // webConnection_ doubles as the busy flag: sendWebRequest sets it and resetTransaction clears
  // it.
  if (!webConnection_) {
    sendWebRequest(transactionId, query, std::move(block));
    return;
  }
  if (waiting_) throw ZuException("InvalidGeoCodeRequest", "Geocoder already active");
  // The block stays in Waiting for now, because storing it in addressBlock_ or locationBlock_
  // could replace the running request's block.
  waiting_ = Waiting{std::move(transactionId), std::move(query), std::move(block)};
  // A weak pointer, so the repeating timer does not keep the geocoder alive.
  std::weak_ptr<ZuGeoCoder> weak = weak_from_this();
  waitTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(std::chrono::seconds(1), true, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->checkWaiting();
  });
}

// Runs on each tick of the timer and ends the wait in one of two ways: the waiting request is sent
// once the connection is free, or it fails as busy.
void ZuGeoCoder::checkWaiting() {
  if (!waiting_) return;
  // Counts only while the connection is busy. From a count of 0, ticks one to four return here and
  // the fifth goes on, so the wait lasts about five seconds.
  if (webConnection_ && ++waiting_->checks < kWaitChecks) return;
  // Taken out and cleared before the send or the block, so that a block which starts another
  // request finds the waiting place free.
  Waiting waiting = std::move(*waiting_);
  waiting_.reset();
  waitTimer_->invalidate();
  waitTimer_.reset();
  if (!webConnection_) {
    sendWebRequest(waiting.transactionId, waiting.query, std::move(waiting.block));
    return;
  }
  // Delivered directly and not through deliverFailure, because only the waiting request fails; the
  // running one keeps its connection and blocks.
  ZuException busy("InvalidGeoCodeRequest", "Geocoder already active");
  if (waiting.block) {
    waiting.block(std::nullopt, busy);
  } else if (auto handler = handler_.lock()) {
    handler->onErrorWithException(waiting.transactionId, busy);
  }
}

void ZuGeoCoder::sendWebRequest(const std::string& transactionId, const std::string& query, LocationsBlock block) {
  // The parentheses choose which member is assigned: the address block for kGeocodeAddress, the
  // location block for any other id.
  if (block) (transactionId == kGeocodeAddress ? addressBlock_ : locationBlock_) = std::move(block);
  // The key goes into the address only, which nothing logs.
  NSURLRequest request(
      ZuVapraSettings::getMapServiceWebAddress().value_or("") + "/maps/api/geocode/xml?" + query +
          "&sensor=false&language=nl&key=" + NSString::percentEncodedQueryValue(ZuVapraSettings::getMapServiceApiKey()),
      kWebTimeout);
  request.setHTTPMethod("POST");
  // Id and buffer are made ready before the connection starts, since its callbacks use both.
  webTransactionId_ = transactionId;
  receivedData_.clear();
  webConnection_ = NSURLConnection::connectionWithRequestDelegate(request, shared_from_this());
}

// Each new response starts the data afresh, so bytes that belong to an earlier one do not end up
// in front of the reply.
void ZuGeoCoder::connectionDidReceiveResponse(NSURLConnection&, const NSHTTPURLResponse&) { receivedData_.clear(); }

// Data arrives in pieces and is joined in order; it is parsed once loading has finished.
void ZuGeoCoder::connectionDidReceiveData(NSURLConnection&, const Bytes& data) {
  receivedData_.insert(receivedData_.end(), data.begin(), data.end());
}

void ZuGeoCoder::connectionDidFailWithError(NSURLConnection&, const NSError& error) {
  // The id is passed by value, so the copy survives resetTransaction clearing webTransactionId_.
  deliverFailure(resetTransaction(webTransactionId_), ZuException("CommunicationError", error.localizedDescription()));
}

void ZuGeoCoder::connectionDidFinishLoading(NSURLConnection&) {
  // Must be taken before resetTransaction, which clears receivedData_.
  Bytes reply = std::move(receivedData_);
  Ended ended = resetTransaction(webTransactionId_);
  try {
    // The ended id tells which kind of request this was, as the reply bytes alone go to the
    // parser. A ZuException from parsing becomes a failure below.
    deliverLocations(ended, ended.transactionId == kGeocodeAddress, ZuGeocodeReplyParser::locationsOf(reply));
  } catch (const ZuException& failure) {
    deliverFailure(ended, failure);
  }
}

// --- Delivery --------------------------------------------------------------------------------------

// Ended before the delivery, so that a block or handler may start the next request.
ZuGeoCoder::Ended ZuGeoCoder::resetTransaction(std::string transactionId) {
  // Moves the blocks out, so the returned Ended holds what the delivery needs and the members are
  // free for a new request.
  Ended ended{std::move(transactionId), std::move(addressBlock_), std::move(locationBlock_),
              std::move(locationsBlock_)};
  // A moved-from std::function may still hold something, so each is emptied explicitly; a leftover
  // block could otherwise receive a later answer.
  addressBlock_ = nullptr;
  locationBlock_ = nullptr;
  locationsBlock_ = nullptr;
  webConnection_.reset();
  webTransactionId_.clear();
  receivedData_.clear();
  return ended;
}

// `address` selects both the block and the handler method. Without a block and with the handler
// gone, the result is dropped silently.
void ZuGeoCoder::deliverLocations(const Ended& ended, bool address, const std::vector<ZuGeoLocation>& locations) const {
  const LocationsBlock& block = address ? ended.addressBlock : ended.locationBlock;
  if (block) {
    block(locations, std::nullopt);
    return;
  }
  auto handler = handler_.lock();
  if (!handler) return;
  if (address) {
    handler->onGeocodeAddress(locations);
  } else {
    handler->onGeocodeLocation(locations);
  }
}

// Tells one receiver only: the first block present in the order list, location, address, or else
// the handler. Only the handler gets the transaction id, as a block already belongs to its
// request.
void ZuGeoCoder::deliverFailure(const Ended& ended, const ZuException& failure) const {
  if (ended.locationsBlock) {
    ended.locationsBlock(std::nullopt, failure);
  } else if (ended.locationBlock) {
    ended.locationBlock(std::nullopt, failure);
  } else if (ended.addressBlock) {
    ended.addressBlock(std::nullopt, failure);
  } else if (auto handler = handler_.lock()) {
    handler->onErrorWithException(ended.transactionId, failure);
  }
}
