/*
 * Records each route request with the place it would open in: the maps app when installed, else
 * the first fallback browser.
 */
#include "platform/maps/ZuMapsLauncher.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuMapsLauncher> ZuMapsLauncher::current() {
  return ZuEnvironment::current()->slot<ZuMapsLauncher>().getOrMake([] { return std::make_shared<ZuMapsLauncher>(); });
}

bool ZuMapsLauncher::openDirectionsRequest(const ZuDirectionsRequest& request) {
  if (mapsAppInstalled_) {
    opened_.push_back({request, "maps app"});
    return true;
  }
  // Nothing is recorded here, so a false answer leaves opened() unchanged.
  if (request.fallbackBrowsers.empty()) return false;
  opened_.push_back({request, request.fallbackBrowsers.front()});
  return true;
}
