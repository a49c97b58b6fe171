// The movement tracking: the state machine over sequences of positions fed
// to the location stand-in on the virtual clock, the statistics tiles, and
// the position and statistics uploads to the demo organisation.
#include "library/MapLocationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTraceManager.h"
#include "library/geo/ZuGeoCoordinate.h"
#include "library/testing/MapStoredTraces.h"
#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

constexpr float kLongitude = 4.89f;

// The float latitude `metres` north of `from` by the tracker's own distance.
float north(float from, int metres) {
  // Measures with the tracker's own MapCoordinate calculation, both points on one meridian, so a
  // test at a threshold cannot disagree with the tracker through another formula or rounding.
  auto distance = [&](float to) { return MapCoordinate(from, kLongitude).distanceToCoordinate(MapCoordinate(to, kLongitude)); };
  // The length of one degree gives a first guess, which the loops then correct one float at a
  // time. Near latitude 52 neighbouring floats are 2^-18 degree apart, about 0.42 m, so the guess
  // can be off by rounding. The first loop climbs until the distance is at least `metres`, the
  // second backs off until it is no more than that. With 0 metres neither loop moves and `from`
  // comes back unchanged.
  float to = static_cast<float>(from + metres / (ZuGeoCoordinate::kEarthRadiusMetres * 3.141592653589793 / 180.0));
  while (distance(to) < metres) to = std::nextafter(to, 90.0f);
  while (distance(to) > metres) to = std::nextafter(to, -90.0f);
  return to;
}

// Corners and tile size are in degrees; the one size serves as both width and height.
LoggingGenericStatisticsConfigClass statisticsArea(double minLat, double minLon, double maxLat, double maxLon,
                                                   double tileSize) {
  LoggingGenericStatisticsConfigClass config(std::make_shared<ZuClass>("StatisticsConfig"));
  config.setTileWidthInDegrees(tileSize);
  config.setTileHeightInDegrees(tileSize);
  // The corners are set through the object Area() returns, while `config` is what the caller gets,
  // so the two have to share one record for the limits to arrive.
  auto area = config.Area();
  area.setMinimumLatitude(minLat);
  area.setMinimumLongitude(minLon);
  area.setMaximumLatitude(maxLat);
  area.setMaximumLongitude(maxLon);
  return config;
}

// A tracker on a fresh device and clock, its positions walking north.
struct Tracking {
  // The members exist before this body runs, so the defaults, the authorization and the device
  // identifier are set with the test's clock and home already in place.
  Tracking() {
    NSUserDefaults::standardUserDefaults()->setIntegerForKey(1, "ZuMapLibraryState");
    CLLocationServices::current()->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
    config->setDeviceIdentifier("device-1");
  }

  // The collaborators other than the connection are passed as empty weak pointers. The
  // configuration is shared with the tracker, which is why tests can still change it after
  // start().
  void start(std::weak_ptr<MapConnectionManager> connection = {}) {
    tracker = MapLocationManager::
        initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
            connection, "Demo", {}, {}, config, {}, {});
    tracker->startUpdatingLocation();
  }

  // Moves `metres` north once both the source and the tracker want a
  // position again (the tracker's next log time was set before the last
  // decision), and reports it.
  void step(int metres, float speed = -1) {
    // Takes the later of two deadlines. After a forced interval of 5 s the snapshot's next log
    // time may still be almost 300 s away; waiting 6 s would then deliver a position the tracker
    // does not judge. The remaining time is rounded up to whole seconds and one more is added, so
    // 119.4 s becomes 121 s. Before the first position there is no snapshot and the interval alone
    // counts.
    auto wait = std::chrono::seconds(tracker->getLocationUpdateInterval());
    if (auto snapshot = tracker->getCurrentLocationState(); snapshot && snapshot->nextBackOfficeLocationTimeStamp()) {
      wait = std::max(wait, std::chrono::ceil<std::chrono::seconds>(*snapshot->nextBackOfficeLocationTimeStamp() -
                                                                     env.wallNow()));
    }
    env.fastForwardBy(wait + std::chrono::seconds(1));
    latitude = north(latitude, metres);
    CLLocationServices::current()->deliverLocation({.latitude = latitude, .longitude = kLongitude,
                                                   .horizontalAccuracy = 10, .verticalAccuracy = 10, .speed = speed});
  }

  // Declaration order matters: the clock and the home are built first and destroyed last, so they
  // outlive the configuration and the tracker.
  ZuTaskEnvironment env;
  ZuTestHome home;
  std::shared_ptr<MapLibraryConfig> config = std::make_shared<MapLibraryConfig>();
  std::shared_ptr<MapLocationManager> tracker;
  float latitude = 52.37f;
};

class MapLocationManagerTest : public ::testing::Test, protected Tracking {};

// One position and what the tracker must report right after it. `metres` counts from the previous
// position, not from the first; a negative `speed` is Core Location's mark for an invalid speed.
struct Step {
  int metres;
  float speed;
  std::int32_t state;
  std::int32_t movements;     // -1: not checked
  std::int32_t nonMovements;  // -1: not checked
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// A plain TEST, because each sequence builds its own Tracking; a fixture would keep a second test
// environment alive beside it.
TEST(MapLocationStatesTest, StatesFollowTheDistanceThresholdsAndCounts) {
  const Step first{0, -1, 1, 0, 0};
  // 2000 m is beyond the Stationary threshold, so this step leads to PreMovement with one movement
  // counted.
  const Step moved{2000, -1, 2, 1, -1};
  // The threshold follows the interval: 1282 m in 300 s and 513 m in 120 s are both about 4.27
  // m/s, and one metre more counts as movement. A speed of 5 m/s reaches PreMovement without any
  // distance, yet is counted as a rest. The third movement leads to Moving, the third rest there
  // to PostMovement, where the rest count restarts at 1. From PostMovement the tenth rest leads to
  // Stationary and the tenth movement, counted on from the earlier three, back to Moving.
  std::vector<Sequence> sequences = {
      {"first position", {first}},
      {"stationary 1282 m", {first, {1282, -1, 1, 0, 0}}},
      {"stationary 1283 m", {first, {1283, -1, 2, 1, 0}}},
      {"pre-movement 513 m", {first, moved, {513, -1, 2, 1, 1}}},
      {"pre-movement 514 m", {first, moved, {514, -1, 2, 2, 0}}},
      {"speed 5 m/s", {first, {0, 5, 2, 0, 1}}},
      {"through every state",
       {first, moved, {2000, -1, 2, 2, 0}, {2000, -1, 3, 3, 0}, {0, -1, 3, 3, 1}, {0, -1, 3, 3, 2},
        {0, -1, 4, 3, 1}, {0, -1, 4, 3, 2}, {0, -1, 4, 3, 3}, {0, -1, 4, 3, 4}, {0, -1, 4, 3, 5},
        {0, -1, 4, 3, 6}, {0, -1, 4, 3, 7}, {0, -1, 4, 3, 8}, {0, -1, 4, 3, 9}, {0, -1, 1, 3, 10},
        // Back in Stationary n is still counting: one movement, then one rest.
        {2000, -1, 2, 1, 10}, {0, -1, 1, 1, 11}}},
      {"post-movement back to moving",
       {first, moved, {2000, -1, 2, 2, 0}, {2000, -1, 3, 3, 0}, {0, -1, 3, 3, 1}, {0, -1, 3, 3, 2},
        {0, -1, 4, 3, 1}, {2000, -1, 4, 4, 1}, {0, -1, 4, 4, 2}, {2000, -1, 4, 5, 2}, {2000, -1, 4, 6, 2},
        {2000, -1, 4, 7, 2}, {2000, -1, 4, 8, 2}, {2000, -1, 4, 9, 2}, {2000, -1, 3, 10, 2}}},
  };
  for (const auto& sequence : sequences) {
    // State and counters live in the tracker and the snapshot on file, so a fresh device per
    // sequence keeps one row's history out of the next.
    Tracking t;
    t.start();
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& expected = sequence.steps[i];
      t.step(expected.metres, expected.speed);
      SCOPED_TRACE(std::string(sequence.name) + ", position " + std::to_string(i + 1));
      EXPECT_EQ(t.tracker->locationState(), expected.state);
      if (expected.movements >= 0) {
        EXPECT_EQ(t.tracker->movementsDetected(), expected.movements);
      }
      if (expected.nonMovements >= 0) {
        EXPECT_EQ(t.tracker->nonMovementsDetected(), expected.nonMovements);
      }
    }
  }
}

TEST_F(MapLocationManagerTest, TheStateSetsTheIntervalAndAForcedIntervalHoldsPreMovement) {
  start();
  step(0);
  EXPECT_EQ(tracker->getLocationUpdateInterval(), 300);
  EXPECT_EQ(tracker->systemLocationManager()->getLocationManagerInterval(), 300);
  // Forcing the interval also changes the state at once, without a position. The five rests that
  // follow would otherwise be able to end PreMovement.
  tracker->setLocationUpdateInterval(5);
  EXPECT_EQ(tracker->locationState(), MapLocationManager::kPreMovement);
  for (int i = 0; i < 5; ++i) step(0);
  EXPECT_EQ(tracker->locationState(), MapLocationManager::kPreMovement);
  EXPECT_EQ(tracker->getLocationUpdateInterval(), 5);
  tracker->resetLocationUpdateInterval();
  // The reset keeps the state and returns to PreMovement's own interval; only the next rest leads
  // back to Stationary.
  EXPECT_EQ(tracker->getLocationUpdateInterval(), 120);
  step(0);
  EXPECT_EQ(tracker->locationState(), MapLocationManager::kStationary);
  // Low battery, then plugged in.
  UIDevice::currentDevice()->setBattery(0.2f, UIDeviceBatteryState::Unplugged);
  step(0);
  EXPECT_EQ(tracker->getLocationUpdateInterval(), 1200);
  // UIKit reports a level of -1 when it is unknown. Charging has to be decisive here, since an
  // unknown level must not be taken for a low one and give 1200 s again.
  UIDevice::currentDevice()->setBattery(-1, UIDeviceBatteryState::Charging);
  step(0);
  EXPECT_EQ(tracker->getLocationUpdateInterval(), 120);
}

TEST_F(MapLocationManagerTest, OnlyWithVerboseLoggingDoesThePositionSourceWriteToTheTraceLog) {
  auto traces = std::make_shared<MapTraceManager>(std::weak_ptr<MapConnectionManager>(), "Demo");
  auto notes = [&](bool verbose) {
    // The log is emptied before the tracker is built, so lines written during construction would
    // show up in the result too. The second call replaces the first tracker, and the single line
    // expected then also requires the earlier source to stay silent.
    traces->removeAllTraces();
    config->setVerboseLogging(verbose);
    tracker = MapLocationManager::
        initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
            {}, "Demo", {}, traces, config, {}, {});
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
        UIApplicationDidEnterBackgroundNotification, nullptr);
    std::vector<std::string> texts;
    for (const auto& trace : MapStoredTraces::of(*traces)) {
      if (trace && trace->code() == "ZuLocationManager") texts.push_back(trace->source() + ": " + trace->text());
    }
    return texts;
  };
  EXPECT_TRUE(notes(false).empty());
  EXPECT_EQ(notes(true), std::vector<std::string>{
                             "applicationEnteredBackground: Change to background: Stopping locationmanager"});
  EXPECT_EQ(tracker->systemLocationManager()->configHandler(), config) << "the configuration is kept there";
}

TEST_F(MapLocationManagerTest, APositionBeforeItsTimeIsHandedOnButNotLogged) {
  start();
  step(0);
  auto snapshot = tracker->getCurrentLocationState();
  // The source delivers again only after its interval; the tracker's own
  // next log time is what keeps this one out.
  tracker->onLocation({.latitude = north(latitude, 2000), .longitude = kLongitude, .horizontalAccuracy = 10,
                        .verticalAccuracy = 10});
  EXPECT_EQ(tracker->lastKnownLocation()->latitude(), static_cast<double>(north(latitude, 2000)));
  auto after = tracker->getCurrentLocationState();
  EXPECT_EQ(after->currentLocation()->latitude(), snapshot->currentLocation()->latitude());
  // 2000 m would have been a movement from Stationary, so the unchanged state shows that no
  // decision was taken.
  EXPECT_EQ(tracker->locationState(), MapLocationManager::kStationary);
}

TEST_F(MapLocationManagerTest, StatisticsCountEachStateInItsTile) {
  start();
  config->setStatisticsConfig(statisticsArea(52.0, 4.0, 53.0, 5.0, 0.5));
  // Columns are 0.5 degree wide from 4.0: 4.0 and 4.49 fall in column 1, 4.5 in column 2. The
  // maximum 5.0 still belongs to the area and opens column 3, while 5.01 is outside and not
  // counted. Latitude 52.2 is row 1 throughout, the second part of the key.
  for (double longitude : {4.0, 4.49, 4.5, 5.0, 5.01}) {
    tracker->increaseCountForLocationState(
        MapLocationState({.currentLocation = std::make_shared<MapCoordinate>(52.2, longitude), .locationState = 1}));
  }
  // The virtual clock starts on a Friday.
  auto day = tracker->locationStore().unarchiveObjectFromFile("5.locationState").objectOfClass<MapStatisticForDay>();
  ASSERT_TRUE(day);
  EXPECT_EQ(day->weekDay(), 5);
  std::vector<std::string> tiles;
  for (const auto& [key, tile] : day->tiles()) tiles.push_back(key + "=" + std::to_string(tile->countForStateStationary()));
  EXPECT_EQ(tiles, (std::vector<std::string>{"1-1=2", "2-1=1", "3-1=1"}));

  // A tile size of zero counts nothing.
  tracker->removeAllLocations();
  config->setStatisticsConfig(statisticsArea(52.0, 4.0, 53.0, 5.0, 0));
  tracker->increaseCountForLocationState(
      MapLocationState({.currentLocation = std::make_shared<MapCoordinate>(52.2, 4.2), .locationState = 1}));
  // The earlier file was removed just before, so a file found here could only come from the count
  // above.
  EXPECT_FALSE(tracker->locationStore().hasFile("5.locationState"));
}

class MapLocationUploadTest : public MapLocationManagerTest {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", demo_.server().address(), "Services", std::nullopt);
    // The tracker starts only after the gateway has its processing area, so uploads in the tests
    // do not depend on a connection still being set up.
    ASSERT_TRUE(env.runUntil([&] { return connection_->currentGateway().processingAreaCode.has_value(); }));
    start(connection_);
  }

  // The records of each request of `operation` to LocationControl.
  std::vector<std::shared_ptr<ZuClass>> requests(const std::string& operation) const {
    std::vector<std::shared_ptr<ZuClass>> found;
    for (const auto& request : demo_.received()) {
      // The operation is compared whole, which keeps "LogStatistics" out of a search for "Log";
      // the interface name only has to contain LocationControl.
      if (request.operation == operation && request.interfaceName.find("LocationControl") != std::string::npos) {
        found.push_back(request.message);
      }
    }
    return found;
  }

  std::size_t storedPositions() const {
    auto names = tracker->locationStore().contentsOfFolderWithExtension(".location");
    return names ? names->size() : 0;
  }

  void logPosition(double latitude) {
    // Position files are named by the second, so without this step two positions in a row would
    // share one name.
    env.advanceClock(std::chrono::seconds(1));
    tracker->logWithLocation(std::make_shared<MapLocation>(MapLocation::Fields{
        .coordinate = std::make_shared<MapCoordinate>(latitude, 4.89), .accuracy = 10, .mode = 2, .state = 1}));
  }

  void upload() {
    // Waits for a failure as well as a success, since both end the upload. With nothing to send
    // the wait is over at once.
    tracker->uploadLocationsWithDeviceCode("device-1");
    env.runUntil([&] { return !tracker->uploadInProgress(); });
  }

  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapConnectionManager> connection_;
};

TEST_F(MapLocationUploadTest, PositionsSurviveAFailedUploadAndGoTogetherAfterwards) {
  // Lower case works as well: the three positions are stored.
  config->setMode("f");
  for (double latitude : {52.1, 52.2, 52.3}) logPosition(latitude);
  // Unreadable: dropped, never sent as a position at 0, 0.
  std::ofstream(tracker->locationStore().fullPathForFile("1.location")) << "not an archive";
  demo_.failNext("Log", 1, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
  upload();
  ASSERT_EQ(requests("Log").size(), 1u);
  // Four files were there; the unreadable one is gone and the three refused positions remain for
  // the next attempt.
  EXPECT_EQ(storedPositions(), 3u);
  upload();
  auto sent = requests("Log");
  ASSERT_EQ(sent.size(), 2u);
  auto records = sent[1]->list("Locations");
  ASSERT_EQ(records->count(), 3u);
  EXPECT_DOUBLE_EQ(std::stod(std::string(records->itemAt(0)->attribute("LocationLatitude")->value())), 52.1);
  // logPosition() sets no speed, and an unset speed is left out of the record instead of being
  // sent as a number.
  EXPECT_FALSE(records->itemAt(0)->hasElement("LocationSpeed"));
  EXPECT_EQ(storedPositions(), 0u);
  // Mode "S" stores nothing, so nothing goes.
  config->setMode("S");
  logPosition(52.4);
  upload();
  EXPECT_EQ(requests("Log").size(), 2u);
}

TEST_F(MapLocationUploadTest, StatisticsGoOnSundaysFromThreeAndApartFromPositions) {
  config->setMode("F");
  config->setStatisticsConfig(statisticsArea(52.0, 4.0, 53.0, 5.0, 0.5));
  auto count = [&](std::int32_t state, int times) {
    for (int i = 0; i < times; ++i) {
      tracker->increaseCountForLocationState(
          MapLocationState({.currentLocation = std::make_shared<MapCoordinate>(52.2, 4.2), .locationState = state}));
    }
  };
  count(1, 4);
  count(3, 2);
  // Saturday noon: nothing at any hour.
  env.advanceClock(std::chrono::hours(27));
  tracker->uploadStateCountWithDeviceCode("device-1");
  // Sunday 02:00 GMT, too early; 04:00, due (no upload in this process yet).
  env.advanceClock(std::chrono::hours(14));
  tracker->uploadStateCountWithDeviceCode("device-1");
  // Covers both attempts above, Saturday's and the early one on Sunday.
  EXPECT_FALSE(tracker->uploadInProgress());
  env.advanceClock(std::chrono::hours(2));
  logPosition(52.1);
  // Starts both uploads, positions and statistics, so the wait below ends only when neither is in
  // flight.
  tracker->uploadLogFiles();
  EXPECT_TRUE(tracker->uploadInProgress());
  ASSERT_TRUE(env.runUntil([&] { return !tracker->uploadInProgress(); }));

  ASSERT_EQ(requests("LogStatistics").size(), 1u);
  auto days = requests("LogStatistics")[0]->list("Days");
  ASSERT_EQ(days->count(), 1u);
  // The day is the one the counts were made on, Friday, not the Sunday of the upload.
  EXPECT_EQ(days->itemAt(0)->attribute("WeekDay")->value(), "5");
  auto states = days->itemAt(0)->list("Tiles")->itemAt(0)->list("States");
  // States 2 and 4 have no counts and are left out.
  ASSERT_EQ(states->count(), 2u);
  EXPECT_EQ(states->itemAt(0)->attribute("LocationState")->value(), "1");
  EXPECT_EQ(states->itemAt(0)->attribute("StatisticCount")->value(), "4");
  EXPECT_EQ(states->itemAt(1)->attribute("LocationState")->value(), "3");
  EXPECT_EQ(states->itemAt(1)->attribute("StatisticCount")->value(), "2");
  // Each reply deleted its own files.
  EXPECT_EQ(requests("Log").size(), 1u);
  EXPECT_EQ(storedPositions(), 0u);
  EXPECT_FALSE(tracker->locationStore().hasFile("5.locationState"));
  auto sunday = MapLocationManager::dayMark(env.wallNow());
  // The next upload is reckoned from Sunday 00:00 GMT, not from the moment of sending: the upload
  // at 04:00 gives the following Sunday at 00:00.
  EXPECT_EQ(config->statisticsConfigNextUploadTimestamp(), sunday + std::chrono::hours(24 * 7));
}

}  // namespace
