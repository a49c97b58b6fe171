// Beacon geofences: the platform regions made from beacon codes, entries and
// exits by monitoring, by state answers and by ranging, and the stored
// single beacons and groups, fed through the location stand-in.
#include "library/MapBeaconManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapUpdateManager.h"
#include "platform/corelocation/CLLocationServices.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

const std::string kUUID = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";
// The group takes in every beacon of this UUID with major 5, so the single beacon below lies
// inside it and both regions are watched side by side.
const std::string kGroup = kUUID + ".5.*";
const std::string kSingle = kUUID + ".5.9";

// Writes each call down as one line of text in the order it comes, so a test can compare the whole
// history and also notice calls that should not have come. Lines for single beacons entered add
// the size of the list passed along.
class Handler : public MapUpdateHandler {
 public:
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                    const BeaconRegions& all) override {
    heard.push_back("in " + region->identifier() + " of " + std::to_string(all.size()));
  }
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) override {
    heard.push_back("out " + region->identifier());
  }
  void onBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& group) override {
    heard.push_back("in " + group->identifier());
  }
  void onBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& group) override {
    heard.push_back("out " + group->identifier());
  }
  std::vector<std::string> heard;
};

// Builds the beacon manager by way of a geofence manager, from geofences already on file, and
// takes the platform's part through CLLocationServices.
class MapBeaconManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Authorization, logon state, stored geofences and handler are all in place before the
    // geofence manager is built, so each test begins with the regions already watched.
    CLLocationServices::current()->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
    config_->setState(1);
    ZuFiles store("MapGeofences", 1);
    // Four geofences are stored but two regions come of them: "nonsense.1" has two parts instead
    // of three, and "OFFICE" is a circle, not a beacon type.
    for (auto [code, type] : std::vector<std::pair<std::string, int>>{
             {kGroup, MapGeofence::kBeaconLocation}, {kSingle, MapGeofence::kBeacon},
             {"nonsense.1", MapGeofence::kBeacon}, {"OFFICE", MapGeofence::kCircle}}) {
      store.archiveObjectToFile(std::make_shared<MapGeofence>(MapGeofence::Fields{.geofenceCode = code, .type = type}),
                                code);
    }
    updates_->registerUpdateHandler(handler_);
    geofences_ = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
        {}, "Demo", {}, updates_, config_);
    beacons_ = geofences_->beaconManager();
    // Lets the work queued while starting finish, so none of it runs in the middle of a test.
    env_.runUntilIdle();
  }

  // Describes the regions the platform has been given, not the manager's own lists. A region
  // without a minor gets no minor part, which is how a group shows.
  std::vector<std::string> watched(bool ranged) const {
    std::vector<std::string> regions;
    auto describe = [&](const std::shared_ptr<CLBeaconRegion>& r) {
      regions.push_back(r->identifier() + " major " + std::to_string(r->major().value_or(0)) +
                        (r->minor() ? " minor " + std::to_string(*r->minor()) : ""));
    };
    if (ranged) {
      for (const auto& r : beacons_->beaconManager()->rangedRegions()) describe(r);
    } else {
      for (const auto& r : beacons_->beaconManager()->monitoredRegions()) {
        describe(std::dynamic_pointer_cast<CLBeaconRegion>(r));
      }
    }
    // Makes the result independent of the platform's order. "*" sorts before "9", so the group
    // comes ahead of the single beacon in the expected lists.
    std::sort(regions.begin(), regions.end());
    return regions;
  }

  // Members are destroyed in reverse order, so the task environment and the home directory must
  // stay declared first to outlive the managers that use them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<MapLibraryConfig> config_ = std::make_shared<MapLibraryConfig>();
  std::shared_ptr<MapUpdateManager> updates_ = std::make_shared<MapUpdateManager>(std::weak_ptr<MapTraceManager>());
  std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
  std::shared_ptr<MapGeofenceManager> geofences_;
  std::shared_ptr<MapBeaconManager> beacons_;
};

TEST_F(MapBeaconManagerTest, BeaconCodesBecomeRegionsAndMalformedOnesAreSkipped) {
  const std::vector<std::string> expected = {kGroup + " major 5", kSingle + " major 5 minor 9"};
  EXPECT_EQ(watched(false), expected);
  beacons_->startRanging();
  EXPECT_EQ(watched(true), expected);
  // Switching to ranging also takes the regions out of monitoring, so a beacon is not watched both
  // ways.
  EXPECT_TRUE(watched(false).empty());
  // In turn: one part only, a UUID that is too short, a major that is not a number, and a missing
  // minor.
  for (const char* code : {"nonsense", "E2C56DB5.5.9", "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0.x.9",
                           "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0.5"}) {
    EXPECT_FALSE(MapBeaconManager::parseCode(code)) << code;
  }
  EXPECT_EQ(MapBeaconManager::parseCode(kUUID + ".5.99999")->minor, MapBeaconManager::kAnyMinor);
}

// Follows one single beacon and one group through repeated entries, then ends the group by an exit
// report and the beacon by a state answer.
TEST_F(MapBeaconManagerTest, EntriesByMonitoringAndStateAnswers) {
  auto services = CLLocationServices::current();
  services->enterRegion(kSingle);
  services->enterRegion(kSingle);
  services->enterRegion(kGroup);
  services->enterRegion(kGroup);
  // Four entries give two lines: the repeat of the single beacon is not told, and the repeat of
  // the group only raises its activation count, checked next.
  EXPECT_EQ(handler_->heard, (std::vector<std::string>{"in " + kSingle + " of 1", "in " + kGroup}));
  EXPECT_EQ(beacons_->getBeaconLocationWithIdentifier(kGroup)->activationCount(), 2);
  // The codes of groups come before those of single beacons, whatever the order of entry; here the
  // single beacon was entered first.
  EXPECT_EQ(beacons_->getEnteredBeaconGeofenceCodes(), (std::vector<std::string>{kGroup, kSingle}));
  // A group entered twice goes at its exit.
  services->exitRegion(kGroup);
  EXPECT_EQ(handler_->heard.back(), "out " + kGroup);
  // An answer nobody asked for is ignored; an asked one removes the beacon.
  services->setRegionState(kSingle, CLRegionState::Outside);
  beacons_->requestStateForActiveBeacons();
  // The answer arrives through the run loop, so the exit is heard only after the loop has run.
  env_.runUntilIdle();
  EXPECT_EQ(handler_->heard.back(), "out " + kSingle);
  EXPECT_TRUE(beacons_->getEnteredBeaconGeofenceCodes().empty());
}

TEST_F(MapBeaconManagerTest, RangingEntersNearBeaconsAndExitsUnheardOnes) {
  beacons_->startRanging();
  auto services = CLLocationServices::current();
  // Minor 3 belongs to no single beacon on file, yet hearing it enters the group, which asks only
  // for the UUID and major.
  services->rangeBeacons(kGroup, {{kUUID, 5, 3, 2.0}});
  services->rangeBeacons(kSingle, {{kUUID, 5, 9, 2.0}});
  EXPECT_EQ(handler_->heard, (std::vector<std::string>{"in " + kGroup, "in " + kSingle + " of 1"}));
  // Heard far away: no entry, but no exit either.
  services->rangeBeacons(kSingle, {{kUUID, 5, 9, 150.0}});
  // At 150 the beacon is too far for an entry but still counts as heard, so the history keeps its
  // two lines.
  EXPECT_EQ(handler_->heard.size(), 2u);
  // A result of the other region does not hear it either.
  services->rangeBeacons(kGroup, {});
  // The empty result was for the group's region, and it still ends the single beacon, since that
  // beacon is missing from it.
  EXPECT_EQ(handler_->heard.back(), "out " + kSingle);
  // Groups are not left by ranging.
  EXPECT_EQ(beacons_->getEnteredBeaconGeofenceCodes(), (std::vector<std::string>{kGroup}));
}

TEST_F(MapBeaconManagerTest, GroupsSetAndRemovedByHand) {
  beacons_->setBeaconLocation(std::make_shared<MapBeaconLocation>(kGroup));
  // Moves the clock on so that the second activation has a date of its own; otherwise the date
  // check below would pass even if the first date were kept.
  env_.fastForwardBy(std::chrono::minutes(5));
  // Set again: activated now, stored once, told once.
  beacons_->setBeaconLocation(std::make_shared<MapBeaconLocation>(kGroup));
  EXPECT_EQ(handler_->heard, (std::vector<std::string>{"in " + kGroup}));
  EXPECT_EQ(beacons_->getBeaconLocationWithIdentifier(kGroup)->lastActivationDate(), env_.wallNow());
  beacons_->removeBeaconLocation(std::make_shared<MapBeaconLocation>(kGroup));
  // The second removal finds nothing stored and tells nothing. Each call passes a new object, so
  // groups are matched by identifier and not by pointer.
  beacons_->removeBeaconLocation(std::make_shared<MapBeaconLocation>(kGroup));
  EXPECT_EQ(handler_->heard, (std::vector<std::string>{"in " + kGroup, "out " + kGroup}));
  EXPECT_TRUE(beacons_->getEnteredBeaconGeofenceCodes().empty());
}

}  // namespace
