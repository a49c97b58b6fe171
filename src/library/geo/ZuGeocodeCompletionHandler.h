#pragma once
// ZuGeocodeCompletionHandler: who hears a geocoder's results when a request
// comes without a block of its own. Failures are required; each kind of
// result is optional, and a request of a kind the handler does not answer is
// refused before it is sent.
//
//   class Finder : public ZuGeocodeCompletionHandler {
//     void onErrorWithException(const std::string& transactionId, const ZuException& e) override { ... }
//     void onGeocodeAddress(const std::vector<ZuGeoLocation>& found) override { ... }
//     bool respondsToOnGeocodeAddress() const override { return true; }
//   };

#include <string>
#include <vector>

#include "library/geo/ZuGeoLocation.h"
#include "library/geo/ZuGeoResolveRequest.h"
#include "platform/foundation/ZuException.h"

class ZuGeocodeCompletionHandler {
 public:
  virtual ~ZuGeocodeCompletionHandler() = default;

  // A failed request, by its transaction ("Geocode", "geocodeAddress", ...).
  virtual void onErrorWithException(const std::string& transactionId, const ZuException& exception) = 0;
  // The addresses found for a text, for a position, and for a batch of positions.
  virtual void onGeocodeAddress(const std::vector<ZuGeoLocation>& /*locations*/) {}
  virtual void onGeocodeLocation(const std::vector<ZuGeoLocation>& /*locations*/) {}
  virtual void onGeocodeLocations(const std::vector<ZuGeoResolveRequest>& /*resolved*/) {}
  // Which of the three the handler answers.
  virtual bool respondsToOnGeocodeAddress() const { return false; }
  virtual bool respondsToOnGeocodeLocation() const { return false; }
  virtual bool respondsToOnGeocodeLocations() const { return false; }
};
