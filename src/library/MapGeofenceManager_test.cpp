// Geofences against the demo organisation: the position test with its
// triggers to the server and the handlers, the resend window, and the
// settings a geofence overrides while the device is inside.
#include "library/MapGeofenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "library/testing/MapStoredTraces.h"
#include "platform/uikit/UIApplication.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Records what the manager reports through the update manager. A trigger becomes one string of
// code and type, so "DEPOT:2" in heard means that DEPOT was left, and the order of the strings is
// the order of the calls.
class GeofenceManagerHandler : public MapUpdateHandler {
 public:
  void onGeofenceTriggeredTriggerType(const std::shared_ptr<MapGeofence>& geofence, std::int32_t type) override {
    heard.push_back(geofence->geofenceCode() + ":" + std::to_string(type));
  }
  void onObtainedGeofences(const std::vector<std::shared_ptr<MapGeofence>>&) override { ++fetched; }
  std::vector<std::string> heard;
  // Counts deliveries of a geofence list. fetch() waits for the count to rise, so it can be used
  // several times in one test.
  int fetched = 0;
};

// A circle of 100 m around 52.0 N 5.0 E in a box of about 220 m each way.
std::string circle(int triggerMode, const std::string& overrides = "") {
  // The overrides land inside the innermost Class, after its attributes, so the argument must be
  // complete XML elements; the empty default leaves a geofence without overrides.
  return R"(<Class Name="Geofences"><ClassList Name="Geofences"><Class Name="Geofences">
    <Attribute Name="GeofenceCode">DEPOT</Attribute>
    <Attribute Name="GeofenceType">0</Attribute>
    <Attribute Name="GeofenceTriggerMode">)" + std::to_string(triggerMode) + R"(</Attribute>
    <Attribute Name="GeofenceCenterLatitude">52.0</Attribute>
    <Attribute Name="GeofenceCenterLongitude">5.0</Attribute>
    <Attribute Name="GeofenceCenterDistance">100</Attribute>
    <Attribute Name="GeofenceMinimumLatitude">51.998</Attribute>
    <Attribute Name="GeofenceMinimumLongitude">4.9967</Attribute>
    <Attribute Name="GeofenceMaximumLatitude">52.002</Attribute>
    <Attribute Name="GeofenceMaximumLongitude">5.0033</Attribute>)" +
         overrides + R"(</Class></ClassList></Class>)";
}

const auto kCentre = std::make_shared<MapCoordinate>(52.0, 5.0);
// 150 m north of the centre: in the box, outside the circle.
const auto kNorth = std::make_shared<MapCoordinate>(52.001349, 5.0);

// Gives the tests a demo server, a connection that knows its gateway, and a config and update
// manager shared by the geofence managers they create. A test makes its own manager, through
// fetch() or directly.
class MapGeofenceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", demo_.server().address(), "Services", std::nullopt);
    // The processing area code arrives asynchronously. Waiting for it here lets a test start with
    // a gateway that is ready, so its counts of requests and failures don't depend on the
    // connection's own start.
    ASSERT_TRUE(env_.runUntil([&] { return connection_->currentGateway().processingAreaCode.has_value(); }));
    config_->setDeviceIdentifier("device-1");
    // A new config has tracing on, and fetch() passes no trace manager; the beacon test switches
    // tracing on again.
    config_->setGeofenceTracing(false);
    updates_->registerUpdateHandler(handler_);
  }

  // Sets the server's geofences before the manager exists, since creating the manager starts the
  // fetch. The count is read after creation, which relies on the reply coming only once the run
  // loop runs: a delivery during creation would already be in the count and the wait would miss
  // it.
  void fetch(const std::string& xml) {
    demo_.setGeofences(xml);
    geofences_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
        connection_, "Demo", {}, updates_, config_);
    int before = handler_->fetched;
    ASSERT_TRUE(env_.runUntil([&] { return handler_->fetched > before; }));
  }

  // The trigger types of the TriggerGeofence requests received.
  std::vector<std::string> sent() const {
    // Filters the received requests by operation and keeps their order, so a test can compare the
    // sequence of triggers and not just their number.
    std::vector<std::string> types;
    for (const auto& request : demo_.received()) {
      if (request.operation == "TriggerGeofence") {
        types.emplace_back(request.message->attribute("GeofenceTriggerType")->value());
      }
    }
    return types;
  }

  // Members are destroyed in reverse order, so the fixture lets go of the manager first and of the
  // environment last. Keep the environment at the top.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapLibraryConfig> config_ = std::make_shared<MapLibraryConfig>();
  std::shared_ptr<MapUpdateManager> updates_ = std::make_shared<MapUpdateManager>(std::weak_ptr<MapTraceManager>());
  std::shared_ptr<GeofenceManagerHandler> handler_ = std::make_shared<GeofenceManagerHandler>();
  std::shared_ptr<MapGeofenceManager> geofences_;
};

// Runs one route through four trigger modes: 0 reports to the server, 1 to the handlers, 2 to
// both, and 7, outside these, to neither.
TEST_F(MapGeofenceManagerTest, TriggersGoWhereTheModeSays) {
  struct Case {
    int mode;
    std::vector<std::string> server;
    std::vector<std::string> handlers;
  };
  // The types follow the three positions of the route. The first fix inside gives 0, activated,
  // because no earlier state is known; leaving gives 2, and only the return gives 1, entered.
  const std::vector<std::string> toServer = {"0", "2", "1"};
  const std::vector<std::string> toHandlers = {"DEPOT:0", "DEPOT:2", "DEPOT:1"};
  for (const Case& c : std::vector<Case>{{0, toServer, {}}, {1, {}, toHandlers}, {2, toServer, toHandlers}, {7, {}, {}}}) {
    SCOPED_TRACE("trigger mode " + std::to_string(c.mode));
    // Keeping none and then the usual number drops the requests of the previous case. Otherwise
    // the three triggers of mode 0 would still be in sent() when mode 1 expects an empty list.
    demo_.keepReceived(0);
    demo_.keepReceived(ZuDemoOrganisation::kReceivedKept);
    handler_->heard.clear();
    fetch(circle(c.mode));
    // Activated at the centre, left 150 m north (inside the box), entered again.
    for (const auto& position : {kCentre, kNorth, kCentre}) {
      geofences_->checkGeofencesStateWithLocation(position);
      // Each position's trigger must be acknowledged before the next position is given, so that
      // the order in sent() follows the route.
      ASSERT_TRUE(env_.runUntil([&] { return geofences_->pendingTriggerCount() == 0; }));
    }
    EXPECT_EQ(sent(), c.server);
    EXPECT_EQ(handler_->heard, c.handlers);
    // The state follows the position in mode 7 too, where nothing is reported.
    EXPECT_EQ(geofences_->getGeofenceWithCode("DEPOT")->state(), MapGeofence::kInside);
  }
}

// A trigger without acknowledgement stays pending and goes out again with a later position, until
// it is more than an hour old; then the next position drops it unsent.
TEST_F(MapGeofenceManagerTest, AnUnacknowledgedTriggerIsResentForAnHour) {
  fetch(circle(0));
  // A hundred faults are far more than the three sends of this test, so no trigger is acknowledged
  // by chance.
  demo_.failNext("TriggerGeofence", 100, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
  for (int minutes : {0, 30, 59}) {
    // The loop values are minutes since the start, while the clock moves by steps: 0, then 30,
    // then 29 more, which makes 59.
    env_.advanceClock(std::chrono::minutes(minutes == 0 ? 0 : minutes == 30 ? 30 : 29));
    geofences_->checkGeofencesStateWithLocation(kCentre);
    std::size_t expected = minutes == 0 ? 1 : minutes == 30 ? 2 : 3;
    ASSERT_TRUE(env_.runUntil([&] { return sent().size() == expected; })) << minutes;
  }
  EXPECT_EQ(geofences_->pendingTriggerCount(), 1u);
  // 59 minutes and 61 seconds make 60 minutes and 1 second, just past the hour.
  env_.advanceClock(std::chrono::seconds(61));
  geofences_->checkGeofencesStateWithLocation(kCentre);
  EXPECT_EQ(geofences_->pendingTriggerCount(), 0u);
  // Gives a wrongly sent fourth request the time to reach the server before the count is checked.
  env_.runUntilIdle();
  EXPECT_EQ(sent().size(), 3u);
}

// A geofence of type 2 has no circle or box here, so the app reports the trigger itself instead of
// a position causing it.
TEST_F(MapGeofenceManagerTest, ABeaconTriggerOfTheAppReachesTheServer) {
  const std::string beacon = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0.5.9";
  fetch(R"(<Class Name="Geofences"><ClassList Name="Geofences"><Class Name="Geofences">
    <Attribute Name="GeofenceCode">)" + beacon + R"(</Attribute>
    <Attribute Name="GeofenceType">2</Attribute>
    <Attribute Name="GeofenceTriggerMode">0</Attribute></Class></ClassList></Class>)");
  auto traces = std::make_shared<MapTraceManager>(std::weak_ptr<MapConnectionManager>(), "Demo");
  config_->setGeofenceTracing(true);
  // A second manager, because the one from fetch() has no trace manager. The trigger is added
  // without waiting for this manager's own fetch.
  geofences_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection_, "Demo", traces, updates_, config_);
  geofences_->addTriggerWithGeofenceCodeTriggerTypeGeofenceType(beacon, 1, MapGeofence::kBeacon);
  ASSERT_TRUE(env_.runUntil([&] { return geofences_->pendingTriggerCount() == 0; }));
  EXPECT_EQ(sent(), std::vector<std::string>{"1"});
  std::vector<std::string> written;
  // Other code may trace here too, so only the traces under the beacon's code are compared. Their
  // order counts: the trigger is traced when it is added, then again when it has been sent, the
  // latter with the source Geofence.Rectangle for a beacon as well.
  for (const auto& trace : MapStoredTraces::of(*traces)) {
    if (trace->code() == beacon) written.push_back(trace->source() + ": " + trace->text());
  }
  EXPECT_EQ(written,
            (std::vector<std::string>{"Geofence.Beacon: TriggerType: Entered", "Geofence.Rectangle: TriggerSent"}));
}

// Follows three failing fetches: the first at creation, the second after the retry delay, the
// third asked for by a position. With the default config the window is 10 minutes, or 600 seconds.
TEST_F(MapGeofenceManagerTest, AFailedFetchIsRetriedByPositionsOnlyWithinTheCommunicationThreshold) {
  demo_.failNext("ObtainGeofences", 100, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
  auto fetches = [&] { return demo_.receivedCount("ObtainGeofences"); };
  // The background task count shows at once, before the run loop turns, whether a position has
  // started a fetch.
  auto tasks = [] { return UIApplication::sharedApplication()->backgroundTaskCount(); };
  geofences_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection_, "Demo", {}, updates_, config_);
  // The first failure asks again after the retry delay, in a background task.
  ASSERT_TRUE(env_.runUntil([&] { return fetches() == 1 && !geofences_->obtainingGeofences(); }));
  // One millisecond short of the delay nothing may happen; the next millisecond starts the retry.
  env_.fastForwardBy(MapGeofenceManager::kRetryDelay - std::chrono::milliseconds(1));
  EXPECT_EQ(fetches(), 1u);
  env_.fastForwardBy(std::chrono::milliseconds(1));
  ASSERT_TRUE(env_.runUntil([&] { return fetches() == 2 && !geofences_->obtainingGeofences(); }));
  env_.fastForwardBy(std::chrono::seconds(5));
  // No task may be left over from the second fetch, or the count of 1 below would not prove that
  // the position started one.
  EXPECT_EQ(tasks(), 0u);
  geofences_->checkGeofencesStateWithLocation(kCentre);
  EXPECT_EQ(tasks(), 1u) << "a position within the window asks again";
  ASSERT_TRUE(env_.runUntil([&] { return fetches() == 3 && !geofences_->obtainingGeofences(); }));
  env_.fastForwardBy(std::chrono::seconds(config_->communicationThreshold()));
  EXPECT_EQ(tasks(), 0u);
  geofences_->checkGeofencesStateWithLocation(kCentre);
  EXPECT_EQ(tasks(), 0u) << "after the window a position does not";
}

// A fetch refused before it leaves (a control character in the application
// code) fails inside its own send: the retry waits on the run loop, so the
// start returns, and the failures come at the retry's pace, each traced once.
TEST_F(MapGeofenceManagerTest, AFetchThatFailsAtOnceIsRetriedOnTheRunLoopNotFromItsFailure) {
  auto traces = std::make_shared<MapTraceManager>(connection_, "Demo");
  // Counts the traces with the manager's own source, which here stand for failed fetches; the
  // comparison adds 1 or 0.
  auto failures = [&] {
    std::size_t count = 0;
    for (const auto& trace : MapStoredTraces::of(*traces)) count += trace && trace->source() == "MapGeofenceManager";
    return count;
  };
  // The hex escape ends at the m, which is no hex digit, so the code is "De", the byte 1 and "mo".
  geofences_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      connection_, std::string("De\x01mo"), traces, updates_, config_);
  // Going idle is itself part of the check: a retry made straight from the failure would never let
  // the loop come to rest.
  env_.runUntilIdle();
  EXPECT_EQ(failures(), 1u) << "refused once, then it waits";
  env_.fastForwardBy(MapGeofenceManager::kRetryDelay);
  EXPECT_EQ(failures(), 2u) << "asked again after the delay";
  env_.fastForwardBy(std::chrono::seconds(config_->communicationThreshold()) + std::chrono::seconds(60));
  // An upper bound, by whole-number division: the two failures so far, and at most one more for
  // each full retry delay that fits in the threshold.
  EXPECT_LE(failures(), 2u + static_cast<std::size_t>(config_->communicationThreshold() /
                                                      MapGeofenceManager::kRetryDelay.count()));
  EXPECT_EQ(demo_.receivedCount("ObtainGeofences"), 0u) << "nothing reached the server";
}

TEST_F(MapGeofenceManagerTest, AnEnteredGeofenceOverridesScanIntervals) {
  // The override is nested as module, function, property, the same three codes by which the
  // property source is asked below.
  fetch(circle(1, R"(<ClassList Name="ModuleOverrides"><Class Name="ModuleOverrides">
      <Attribute Name="ModuleCode">LocationLogging</Attribute>
      <ClassList Name="FunctionOverrides"><Class Name="FunctionOverrides">
        <Attribute Name="FunctionCode">StageStationary</Attribute>
        <ClassList Name="PropertyOverrides"><Class Name="PropertyOverrides">
          <Attribute Name="PropertyCode">ScanInterval</Attribute>
          <Attribute Name="PropertyValue">10</Attribute>
        </Class></ClassList>
      </Class></ClassList>
    </Class></ClassList>)"));
  // The config keeps this closure, so a shared pointer in it would make the config an owner of the
  // manager. With a weak one, a manager that is gone simply means no override.
  std::weak_ptr<MapGeofenceManager> weak = geofences_;
  config_->setGeofencePropertySource([weak](const std::string& m, const std::string& f, const std::string& p) {
    auto manager = weak.lock();
    return manager ? manager->propertyValueOfEnteredGeofence(m, f, p) : std::nullopt;
  });
  auto scan = config_->movementScanConfig();
  scan->setConfig(config_);
  // Fetching alone changes nothing: the override counts only once a position lies inside.
  EXPECT_EQ(scan->stageStationaryScanInterval(), 5);
  geofences_->checkGeofencesStateWithLocation(kCentre);
  EXPECT_EQ(scan->stageStationaryScanInterval(), 10);
  // The override names StageStationary only, so the moving stage keeps its 2.
  EXPECT_EQ(scan->stageMovingScanInterval(), 2);
  geofences_->checkGeofencesStateWithLocation(kNorth);
  // Leaving brings back 5 without a new profile, since the override is looked up on reading and
  // never stored over the setting.
  EXPECT_EQ(scan->stageStationaryScanInterval(), 5);
}

TEST(MapCoordinateTest, DistancesAndBoxes) {
  EXPECT_EQ(MapCoordinate(52.0, 5.0).distanceToCoordinate(MapCoordinate(52.0, 5.0)), 0);
  // 0.9 m apart is 0 m: cut, not rounded.
  EXPECT_EQ(MapCoordinate(52.0, 5.0).distanceToCoordinate(MapCoordinate(52.0000081, 5.0)), 0);
  // One degree on a sphere with a radius of 6371 km is 111194.93 m, cut to 111194.
  EXPECT_EQ(MapCoordinate(52.0, 5.0).distanceToCoordinate(MapCoordinate(53.0, 5.0)), 111194);
  // The national grid: its reference point at its false origin, and a
  // published landmark's grid position to the millimetre.
  EXPECT_DOUBLE_EQ(MapCoordinate(52.15517440, 5.38720621).x(), 155000);
  EXPECT_DOUBLE_EQ(MapCoordinate(52.15517440, 5.38720621).y(), 463000);
  EXPECT_NEAR(MapCoordinate(53.21938317, 6.56820053).x(), 233883.131, 0.001);
  EXPECT_NEAR(MapCoordinate(53.21938317, 6.56820053).y(), 582065.167, 0.001);
  // A minimum longitude above the maximum means a box across the 180th meridian: 170 to -170 is
  // the 20 degrees that hold 179 and -179, but not 0.
  struct Box {
    double minLon, maxLon, lon;
    bool inside;
  };
  for (const Box& b : std::vector<Box>{{170, -170, 179, true}, {170, -170, -179, true}, {170, -170, 0, false},
                                       {-10, 10, 0, true}, {-10, 10, 179, false}, {-10, 10, 10, true}}) {
    // Latitude 1 lies on the box's upper edge in every case, so the longitude decides, and both
    // this edge and longitude 10 show that a maximum belongs to the box.
    EXPECT_EQ(MapCoordinate(1, b.lon).boundedWithMinCoordinateMaxCoordinate(MapCoordinate(0, b.minLon),
                                                                            MapCoordinate(1, b.maxLon)),
              b.inside)
        << b.minLon << ".." << b.maxLon << " at " << b.lon;
  }
}

}  // namespace
