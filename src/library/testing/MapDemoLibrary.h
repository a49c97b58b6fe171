#pragma once

#include <memory>
#include <string>

#include "library/MapLibraryManager.h"

// The library of the demo edition ("Demo", device token "push-1") on the
// server at `address`, as the tests against the demo organisation build it.
class MapDemoLibrary {
 public:
  static std::shared_ptr<MapLibraryManager> on(const std::string& address);
};
