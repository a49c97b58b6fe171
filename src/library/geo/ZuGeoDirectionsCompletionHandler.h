#pragma once
// ZuGeoDirectionsCompletionHandler: who hears a directions request: each
// route as soon as it is read (required), the whole reply when JSON was asked
// for, the end of a read reply (optional), and failures.
//
//   class Planner : public ZuGeoDirectionsCompletionHandler {
//     void onErrorWithException(const std::string& id, const ZuException& e) override { ... }
//     void onDirectionsUpdate(const ZuGeoRoute& route) override { routes_.push_back(route); }
//     bool respondsToOnDirectionsUpdate() const override { return true; }
//   };

#include <string>

#include "library/geo/ZuGeoRoute.h"
#include "platform/foundation/ZuException.h"

class ZuGeoDirectionsCompletionHandler {
 public:
  virtual ~ZuGeoDirectionsCompletionHandler() = default;

  // A failed request, or a failure of one of the handler's own operations.
  virtual void onErrorWithException(const std::string& transactionId, const ZuException& exception) = 0;
  virtual void onDirectionsUpdate(const ZuGeoRoute& /*route*/) {}
  virtual void onDirectionsCompletedWithJsonString(const std::string& /*json*/) {}
  virtual void onDirectionsCompleted() {}
  // Which of the optional operations the handler answers.
  virtual bool respondsToOnDirectionsUpdate() const { return false; }
  virtual bool respondsToOnDirectionsCompleted() const { return false; }
};
