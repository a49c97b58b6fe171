// One day of positions at one per second through the movement tracking and
// the geofence test against 1,000 geofences: the time per position.
//
// The path drives 10 m/s east for an hour, stands for an hour, and so on,
// through a grid of 1,000 circles and rectangles of 300 m, so that states
// change, geofences are entered and left, and positions are logged and
// counted as a real day would have them. The geofences report to the
// handlers only; there is no server.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "library/MapGeofence.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLocationManager.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

constexpr int kPositions = 24 * 3600;
constexpr int kGeofences = 1000;
constexpr double kMetresPerDegreeLatitude = 111195.0;

void storeGeofences() {
  ZuFiles store("MapGeofences", 1);
  for (int i = 0; i < kGeofences; ++i) {
    // 40 columns by 25 rows, 1 km apart, around the path's latitude.
    double latitude = 52.0 + (i / 40 - 12) * 1000.0 / kMetresPerDegreeLatitude;
    double longitude = 4.0 + (i % 40) * 1000.0 / (kMetresPerDegreeLatitude * 0.6157);
    double dLat = 300.0 / kMetresPerDegreeLatitude, dLon = 300.0 / (kMetresPerDegreeLatitude * 0.6157);
    std::string code = "G" + std::to_string(1000 + i);
    auto geofence = std::make_shared<MapGeofence>(MapGeofence::Fields{
        .geofenceCode = code,
        .type = i % 2,
        .centerDistance = 300,
        .centerCoordinate = std::make_shared<MapCoordinate>(latitude, longitude),
        .minimumCoordinate = std::make_shared<MapCoordinate>(latitude - dLat, longitude - dLon),
        .maximumCoordinate = std::make_shared<MapCoordinate>(latitude + dLat, longitude + dLon),
        .triggerMode = MapGeofence::kReportToHandlers,
    });
    store.archiveObjectToFile(geofence, code);
  }
}

void BM_OneDayOfPositions(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ZuTaskEnvironment env;
    ZuTestHome home;
    storeGeofences();
    auto config = std::make_shared<MapLibraryConfig>();
    config->setMode("F");
    auto geofences = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
        {}, "Bench", {}, {}, config);
    auto tracker = MapLocationManager::
        initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
            {}, "Bench", {}, {}, config, {}, geofences);
    state.ResumeTiming();
    double longitude = 4.0;
    for (int second = 0; second < kPositions; ++second) {
      bool driving = (second / 3600) % 2 == 0;
      if (driving) longitude += 10.0 / (kMetresPerDegreeLatitude * 0.6157);
      ZuLocation position{.latitude = 52.0f, .longitude = static_cast<float>(longitude), .horizontalAccuracy = 10,
                          .verticalAccuracy = 10, .speed = driving ? 10.0f : 0.0f};
      tracker->onLocation(position);
      env.advanceClock(std::chrono::seconds(1));
    }
    state.PauseTiming();
    benchmark::DoNotOptimize(tracker->locationState());
    tracker.reset();
    geofences.reset();
    env.runUntilIdle();
    state.ResumeTiming();
  }
  state.counters["per_position"] =
      benchmark::Counter(static_cast<double>(kPositions), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneDayOfPositions)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
