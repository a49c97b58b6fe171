#pragma once
// MapLibraryManager: the connection library's facade, as the stores that send
// server requests see it: the codes every request carries, the logon state
// and the last known position.
//
//   request->ApplicationCode(library->applicationCode());
//   request->DeviceCode(library->deviceIdentifier());
//   if (library->state() == MapLibraryManager::kSignedInWithAccount) ...
//
// The library itself implements it.

#include <optional>
#include <string>

#include "library/MapCoordinate.h"

class MapLibraryManager {
 public:
  // Logon states answered by state().
  static constexpr int kLoggedOff = 0;
  static constexpr int kSignedInAnonymously = 1;
  static constexpr int kSignedInWithAccount = 2;

  virtual ~MapLibraryManager();

  // The application code the library was created with.
  virtual std::string applicationCode() const = 0;
  // The persistent identifier of this device.
  virtual std::string deviceIdentifier() = 0;
  // One of the logon states above.
  virtual int state() const = 0;
  // The last known position; empty while none has been received.
  virtual std::optional<MapCoordinate> currentLocation() const = 0;
};
