// The configuration against the demo organisation on loopback: the profile
// and statistics requests, the module store and the settings they change.
#include "library/MapLibraryConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapConnectionManager.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/testing/MapStoredTraces.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// A profile module as the demo's profile.xml writes it: functions as
// "Code/State:Property=Value,Property=Value".
std::string module(const std::string& code, int state, const std::vector<std::string>& functions) {
  // Codes and values go into the XML as they are, without escaping, so a caller must not pass text
  // holding & or <. State 0 marks a module or function as in force; the tests use 1 for one that
  // is switched off.
  std::string xml = "<Class Name=\"Modules\"><Attribute Name=\"ModuleCode\">" + code +
                    "</Attribute><Attribute Name=\"ModuleState\">" + std::to_string(state) +
                    "</Attribute><ClassList Name=\"Functions\">";
  for (const std::string& function : functions) {
    // "StageStationary/0:ScanInterval=7" splits into the code StageStationary, the state 0 and the
    // property list. Without a colon the state runs to the end of the string and the list is
    // empty.
    auto slash = function.find('/');
    auto colon = function.find(':');
    xml += "<Class Name=\"Functions\"><Attribute Name=\"FunctionCode\">" + function.substr(0, slash) +
           "</Attribute><Attribute Name=\"FunctionState\">" + function.substr(slash + 1, colon - slash - 1) +
           "</Attribute><ClassList Name=\"Properties\">";
    std::string rest = colon == std::string::npos ? "" : function.substr(colon + 1);
    // Each pass takes one pair off the front: "ScanInterval=7,ScanInterval.Plugged=3" gives
    // ScanInterval with 7, then ScanInterval.Plugged with 3, and the missing comma empties rest
    // and ends the loop. A value therefore cannot contain a comma.
    while (!rest.empty()) {
      auto comma = rest.find(',');
      std::string pair = rest.substr(0, comma);
      auto equals = pair.find('=');
      xml += "<Class Name=\"Properties\"><Attribute Name=\"PropertyCode\">" + pair.substr(0, equals) +
             "</Attribute><Attribute Name=\"PropertyValue\">" + pair.substr(equals + 1) + "</Attribute></Class>";
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    xml += "</ClassList></Class>";
  }
  return xml + "</ClassList></Class>";
}

// Takes modules as finished XML rather than as codes, so that a test can also pass in a record it
// has damaged on purpose.
std::string profile(const std::vector<std::string>& modules) {
  std::string xml = "<Class Name=\"Profile\"><ClassList Name=\"Modules\">";
  for (const std::string& m : modules) xml += m;
  return xml + "</ClassList></Class>";
}

class MapLibraryConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion in SetUp keeps the test body from running, so no test goes on without a
    // started server. The connection below needs the server's address, so the start comes first.
    ASSERT_NE(demo_.start(), 0);
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", demo_.server().address(), "Services", std::nullopt);
    traces_ = std::make_shared<MapTraceManager>(connection_, "Demo");
    connection_->setTraceManager(traces_);
    config_ = std::make_shared<MapLibraryConfig>();
    config_->setApplicationCode("Demo");
    config_->setDeviceIdentifier("device-1");
    config_->setStore(ZuFiles("Config", 4));
    config_->setModuleStore(ZuFiles("ProfileModules", 4));
    // LocationLogging and TrafficInfo are left out on purpose: their settings have to be applied
    // even though the app did not ask for these modules to be stored.
    config_->setModuleCodes({"Lokari.App", "Device"});
    // The configuration keeps only weak pointers to the connection and the trace manager; the
    // fixture's own shared pointers keep both alive during the test.
    config_->setConnection(connection_);
    config_->setMapTraceManager(traces_);
    // Appends the code of each announced module, so one string comparison checks which modules
    // were announced, how often and in what order.
    config_->setOnProfileModuleUpdateForModule([this](const auto& m) { announced_ += m->moduleCode() + " "; });
    connection_->setMapLibraryConfig(config_);
  }

  // Sends what is due and waits for both replies.
  void checkForUpdates() {
    config_->checkForUpdates();
    // This relies on the busy flags being raised before checkForUpdates returns; otherwise the
    // condition would hold at once and the wait would end before the replies.
    env_.runUntil([&] { return !config_->obtainProfileBusy() && !config_->getStatisticsConfigBusy(); });
    env_.runUntilIdle();
  }

  // "type source: text" of every stored trace of `source`, oldest first.
  std::vector<std::string> traces(const std::string& source) const {
    std::vector<std::string> lines;
    for (const auto& trace : MapStoredTraces::of(*traces_)) {
      // The source only selects the traces; a line is the type, a space and the text, as in "1
      // Skipped 2 incomplete profile records".
      if (trace && trace->source() == source) lines.push_back(std::to_string(trace->type()) + " " + trace->text());
    }
    return lines;
  }

  // Members are destroyed in reverse order, so the task environment and the test home outlive the
  // server, the connection and the configuration declared after them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapTraceManager> traces_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::string announced_;
};

TEST(MapLibraryConfigThresholdTest, ThresholdsAreSecondsInTheIntervalUnitAndNeverZero) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  struct Case {
    const char* unit;
    int stored;
    std::int64_t seconds;
  };
  // The default replaces a value of zero or less before the unit is applied: "M" with 0 becomes 10
  // minutes, so 600, while "S" with -3 becomes 10 seconds. An unknown unit such as "X" counts as
  // seconds.
  for (const Case& c : {Case{"M", 10, 600}, Case{"S", 10, 10}, Case{"m", 2, 120}, Case{"X", 7, 7}, Case{"M", 0, 600},
                        Case{"S", -3, 10}}) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.stored));
    MapLibraryConfig config;
    config.setIntervalUnit(c.unit);
    config.setCommunicationThreshold(c.stored);
    config.setCommunicationThresholdMoving(c.stored);
    EXPECT_EQ(config.communicationThreshold(), c.seconds);
    EXPECT_EQ(config.communicationThresholdMoving(), c.seconds);
  }
  MapLibraryConfig config;
  EXPECT_EQ(config.eventThreshold(), 0) << "not set: the event processor's own default";
  // No unit is set on this configuration, so 3 giving 180 also shows that the default unit is
  // minutes.
  config.setEventThreshold(3);
  EXPECT_EQ(config.eventThreshold(), 180);
  config.setPositionUpdateInterval(0);
  EXPECT_EQ(config.positionUpdateInterval(), 60);
  config.movementScanConfig()->setStageMovingScanInterval(-1);
  EXPECT_EQ(config.movementScanConfig()->stageMovingScanInterval(), 2);
}

TEST_F(MapLibraryConfigTest, TheFileKeepsTheKeyedFieldsUnderTheirStoredKeysAndNothingElse) {
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("ZuLocationAccuracyMode"), "C");
  // Pins the constructor's default, so that the 0 read back further down is clearly an empty field
  // and not the default.
  EXPECT_EQ(config_->geofenceTriggerCooldown(), 1320);
  config_->setState(2);
  config_->setUserCode("demo");
  config_->setCommunicationThreshold(5);
  config_->setLowBatteryLevel(30);
  config_->setSignificationLocationChangeActive(true);
  config_->movementScanConfig()->setStageStationaryScanInterval(9);
  config_->persistState();

  // Searches the raw bytes because a round trip would also succeed if writer and reader changed a
  // key together, yet files already stored under the old key would then lose that value.
  std::ifstream file(ZuFiles("Config", 4).fullPathForFile("CurrentConfig.config"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* key : {"communicationTreshold", "lowBatterLevel", "movementTresholdPre", "movementTresholdPost",
                          "significationlocationchangeactive", "deviceidentifier", "lastTouchDeviceDate"}) {
    EXPECT_NE(bytes.find(key), std::string::npos) << key;
  }

  auto back = ZuFiles("Config", 4).unarchiveObjectFromFile("CurrentConfig.config").objectOfClass<MapLibraryConfig>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->state(), 2);
  EXPECT_EQ(back->userCode(), "demo");
  EXPECT_EQ(back->deviceIdentifier(), "device-1");
  // 5 comes back as 300 only if the interval unit was archived as well: a configuration read from
  // a file starts without a unit, and the result would be 5.
  EXPECT_EQ(back->communicationThreshold(), 300);
  EXPECT_EQ(back->lowBatteryLevel(), 30);
  // The test never sets this value; it is the constructor's default, carried over by the archive.
  EXPECT_EQ(back->movementThresholdPost(), 10);
  EXPECT_TRUE(back->significationLocationChangeActive());
  // A new configuration starts with this flag set and the file keeps it, so a profile not yet
  // fetched is still due after a restart.
  EXPECT_TRUE(back->refreshRequired());
  EXPECT_EQ(back->movementScanConfig()->stageStationaryScanInterval(), 9);
  // Not stored: empty until a reply sets them.
  EXPECT_EQ(back->foregroundScanCount(), 0);
  EXPECT_EQ(back->geofenceTriggerCooldown(), 0);
  EXPECT_EQ(back->locationBoundingRadius(), 0);
  EXPECT_FALSE(back->foregroundDetectionMode());
  EXPECT_FALSE(back->IOS7LocationAccuracyMode());
  EXPECT_FALSE(back->statisticsConfig());
  EXPECT_TRUE(back->moduleCodes().empty());
}

TEST_F(MapLibraryConfigTest, TheProfileStoresOnlyTheAskedModulesAndStillAppliesLocationLogging) {
  demo_.setProfile(profile({
      module("Device", 0, {"InboxFolderVisible/0:LoginRequired=true"}),
      module("Other", 0, {}),
      module("LocationLogging", 0,
             {"MovementDetection/0:CommunicationThreshold=5,IntervalUnit=S,Mode=A,IOS7LocationAccuracyMode=B",
              "MovementDetection/1:Distance=99", "StageStationary/0:ScanInterval=7,ScanInterval.Plugged=3",
              "ForegroundMovementDetection/0:ScanCount=8"}),
      module("TrafficInfo", 0, {"PositionalTrafficInfo/0:LocationBoundingRadius=75"}),
  }));
  // A leftover from an earlier profile. The new profile has no Lokari.App, so this file must be
  // gone after the reply.
  ZuFiles("ProfileModules", 4).archiveObjectToFile(ZuValue("old"), "Lokari.App");
  // State 1 counts as logged on, which makes the check send the statistics request along with the
  // profile request.
  config_->setState(1);

  checkForUpdates();

  EXPECT_EQ(ZuFiles("ProfileModules", 4).contentsOfFolder(), std::vector<std::string>{"Device"});
  EXPECT_EQ(announced_, "Device ");
  auto device = ZuFiles("ProfileModules", 4).unarchiveObjectFromFile("Device").objectOfClass<MapProfileModule>();
  ASSERT_TRUE(device);
  ASSERT_EQ(device->moduleFunctions().size(), 1u);
  EXPECT_EQ(device->moduleFunctions()[0]->functionProperties()[0]->propertyValue(), "true");

  // The threshold and its unit arrive in the same function: with "S" the 5 stays 5, where the
  // default unit would give 300.
  EXPECT_EQ(config_->communicationThreshold(), 5);
  EXPECT_EQ(config_->communicationThresholdMoving(), 5) << "no moving threshold: the same as the other";
  EXPECT_EQ(config_->distance(), 500) << "a disabled function changes nothing";
  EXPECT_EQ(config_->mode(), "A");
  EXPECT_EQ(config_->foregroundScanCount(), 8);
  EXPECT_EQ(config_->locationBoundingRadius(), 75);
  EXPECT_EQ(config_->movementScanConfig()->stageStationaryScanInterval(), 7);
  EXPECT_EQ(config_->movementScanConfig()->stageStationaryScanIntervalPlugged(), 3);
  // The accuracy letter from the profile also replaces the "C" that the constructor wrote to the
  // user defaults.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("ZuLocationAccuracyMode"), "B");
  EXPECT_TRUE(config_->statisticsConfig()) << "logged on: the statistics configuration came too";
  EXPECT_FALSE(config_->refreshRequired());
  // The test never calls persistState here, so the cleared flag in the file shows that handling
  // the reply saves the configuration.
  auto stored = ZuFiles("Config", 4).unarchiveObjectFromFile("CurrentConfig.config").objectOfClass<MapLibraryConfig>();
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->refreshRequired());

  // Switched off: no position logging, whatever its functions say.
  demo_.setProfile(profile({module("LocationLogging", 1, {"MovementDetection/0:Mode=A"})}));
  // refreshRequired is already false; the profile is requested again only because the user is
  // still logged on.
  checkForUpdates();
  EXPECT_FALSE(config_->locationUpdatesAllowed());
  EXPECT_EQ(config_->mode(), "N");
}

TEST_F(MapLibraryConfigTest, IncompleteRecordsAreSkippedWithATraceAndTheRestIsStored) {
  // A module without its code, and a property without its code.
  std::string broken = module("Lokari.App", 0, {"Complete/0:B=2"});
  // The searched text must match what module() writes character for character; if it is not found,
  // replace throws std::out_of_range.
  broken.replace(broken.find("<Attribute Name=\"PropertyCode\">B</Attribute>"),
                 std::string("<Attribute Name=\"PropertyCode\">B</Attribute>").size(), "");
  demo_.setProfile(profile({"<Class Name=\"Modules\"><Attribute Name=\"ModuleState\">0</Attribute></Class>",
                            module("Device", 0, {"Complete/0:A=1"}), broken}));

  checkForUpdates();

  EXPECT_EQ(ZuFiles("ProfileModules", 4).contentsOfFolder(), (std::vector<std::string>{"Device", "Lokari.App"}));
  auto app = ZuFiles("ProfileModules", 4).unarchiveObjectFromFile("Lokari.App").objectOfClass<MapProfileModule>();
  ASSERT_TRUE(app);
  EXPECT_TRUE(app->moduleFunctions()[0]->functionProperties().empty());
  // Both gaps, the module without a code and the property without one, are counted in a single
  // trace. Lokari.App itself is still stored, with its function but without the property.
  EXPECT_EQ(traces("MapLibraryConfig"), std::vector<std::string>{"1 Skipped 2 incomplete profile records"});
}

TEST_F(MapLibraryConfigTest, AFailedProfileRequestIsRecordedAndAskedAgainAtTheNextCheck) {
  // Only the next ObtainProfile request fails; the one after it gets the demo's own profile, as
  // this test sets none.
  demo_.failNext("ObtainProfile", 1, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));

  checkForUpdates();

  EXPECT_TRUE(config_->refreshRequired());
  ASSERT_EQ(traces("LibraryManagerConfig").size(), 1u);
  // The first 13 characters are the trace type, a space and the fault code with its colon; the
  // wording after them is left open.
  EXPECT_EQ(traces("LibraryManagerConfig")[0].substr(0, 13), "2 ServerBusy:");

  // Nobody is logged on, so it is the flag left set by the failure that makes this check send the
  // request again.
  checkForUpdates();
  EXPECT_FALSE(config_->refreshRequired());
  // Each module appears once, so the failed attempt announced nothing.
  EXPECT_EQ(announced_, "Lokari.App Device ");
}

}  // namespace
