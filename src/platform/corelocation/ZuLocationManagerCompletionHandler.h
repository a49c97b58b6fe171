#pragma once
// ZuLocationManagerCompletionHandler: what the position source tells its
// owner: positions, failures, permission changes and a movement state it
// found itself.

#include <cstdint>
#include <string>

#include "platform/corelocation/ZuLocation.h"
#include "platform/foundation/ZuException.h"

class ZuLocationManagerCompletionHandler {
 public:
  virtual ~ZuLocationManagerCompletionHandler() = default;

  virtual void onLocation(const ZuLocation& location) = 0;
  virtual void onErrorWithException(const std::string& code, const ZuException& exception) = 0;
  virtual void onAuthorizationForLocationUpdatesChanged(bool) {}
  virtual void mapLocationStateUpdate(std::int32_t) {}
};
