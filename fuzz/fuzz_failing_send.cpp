// Sends the library's geofence fetch with arbitrary bytes as its application
// code over a connection without a server address, so that every send fails
// before it returns, then runs the clock past the whole retry window. Failures
// are expected, traced and retried on the run loop; a crash, a stack
// overflow from a retry inside its own failure or a sanitizer report is a
// finding.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "library/MapConnectionManager.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ZuTaskEnvironment env;
  static ZuTestHome home;
  const std::string applicationCode(reinterpret_cast<const char*>(data), size);
  auto connection = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      applicationCode, "", "Services", std::nullopt);
  auto traces = std::make_shared<MapTraceManager>(connection, applicationCode);
  auto updates = std::make_shared<MapUpdateManager>(traces);
  auto config = std::make_shared<MapLibraryConfig>();
  auto geofences = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection, applicationCode, traces, updates, config);
  env.fastForwardBy(std::chrono::seconds(config->communicationThreshold()) + std::chrono::seconds(10));
  geofences.reset();
  env.runUntilIdle();
  return 0;
}
