// Sends the library's geofence fetch with arbitrary bytes as its application
// code over a connection without a server address, so that every send fails
// before it returns, then runs the clock past the whole retry window. Failures
// are expected, traced and retried on the run loop; a crash, a stack
// overflow from a retry inside its own failure or a sanitizer report is a
// finding. Each failure writes a trace, so the retry window is one minute
// (a hundred and twenty failures in the default ten) and the trace log, which
// lists its folder to keep its bound, holds a few traces rather than a
// thousand across inputs: otherwise the traces take most of each run.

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

namespace {

constexpr std::size_t kStoredTraces = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ZuTaskEnvironment env;
  static ZuTestHome home;
  const std::string applicationCode(reinterpret_cast<const char*>(data), size);
  auto connection = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
      applicationCode, "", "Services", std::nullopt);
  auto traces = std::make_shared<MapTraceManager>(connection, applicationCode);
  traces->setLimits(kStoredTraces, kStoredTraces);
  auto updates = std::make_shared<MapUpdateManager>(traces);
  auto config = std::make_shared<MapLibraryConfig>();
  config->setCommunicationThreshold(1);
  auto geofences = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection, applicationCode, traces, updates, config);
  env.fastForwardBy(std::chrono::seconds(config->communicationThreshold()) + std::chrono::seconds(10));
  geofences.reset();
  env.runUntilIdle();
  return 0;
}
