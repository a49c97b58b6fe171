/*
 * Checks the progress estimate, handler delivery, refresh and the region list, mostly by calling
 * the registry directly and reading what a recording handler noted. The connectivity tests change
 * the simulated device network and then run the task environment, because the connection monitor
 * learns of a change only through a queued notice. The last test goes through a real library
 * against a demo server, to show that region reports arrive and that the library does not own the
 * registry.
 */
#include "content/loading/ZuLokariUpdateManager.h"

#include <gtest/gtest.h>

#include "app/ZuInternetConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryManager.h"
#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/ZuDeviceNetwork.h"
#include "platform/foundation/ZuException.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestHome.h"

namespace {

// Notes events as text and progress as numbers, so a test can compare order and count in one go.
// With raises set, only the files event throws.
class LokariUpdateManagerRecorder : public ZuLokariUpdateHandler {
 public:
  explicit LokariUpdateManagerRecorder(std::string name, bool raises = false) : name_(std::move(name)), raises_(raises) {}
  void onLoadingFailed() override { log += name_ + ":failed "; }
  void onLokariFilesLoaded() override {
    // Logged before the throw, so the log proves the handler was reached even when it fails.
    log += name_ + ":files ";
    if (raises_) throw ZuException("Broken", "handler failed");
  }
  void onFinishedLoading() override { log += name_ + ":finished "; }
  void onProgressUpdate(float progress) override { progress_.push_back(progress); }

  std::string log;
  std::vector<float> progress_;

 private:
  std::string name_;
  bool raises_;
};

class ZuLokariUpdateManagerTest : public testing::Test {
 protected:
  // Declared first, so it exists before the connection is made and is destroyed after it.
  ZuTaskEnvironment env_;
  std::shared_ptr<ZuInternetConnection> connection_ = std::make_shared<ZuInternetConnection>();
  ZuLokariUpdateManager registry{connection_};
};

TEST_F(ZuLokariUpdateManagerTest, ProgressOfADocumentLoad) {
  auto handler = std::make_shared<LokariUpdateManagerRecorder>("a");
  registry.registerUpdateHandler(handler);
  registry.onQueryDocumentTypesReady();
  registry.onQueryDocumentsReadyDocumentCount(10);
  registry.onLoadDocumentReady();
  registry.onLoadDocumentReady();
  registry.onDocumentLoadingFinishedForOrganisationWithCode("ORG");
  // 0.02 for the types, 0.02 more for the count, then two steps of 0.46 / 10 * 5 = 0.23, and the
  // fixed 1.0 at the end. Float rounding at each step is why the comparison uses a tolerance.
  const std::vector<float> expected{0.02F, 0.04F, 0.27F, 0.50F, 1.0F};
  ASSERT_EQ(handler->progress_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(handler->progress_[i], expected[i], 1e-6) << i;
  EXPECT_EQ(handler->log, "a:finished ");
  EXPECT_TRUE(registry.documentsLoaded());
  EXPECT_NEAR(registry.progress(), 0.50F, 1e-6) << "the finish does not change the estimate";
}

TEST_F(ZuLokariUpdateManagerTest, LoadEventsWithoutADocumentCountAreSkipped) {
  auto handler = std::make_shared<LokariUpdateManagerRecorder>("a");
  registry.registerUpdateHandler(handler);
  // Skipped, as the count is still 0. The count event after it adds its own 0.02 even though it
  // reports 0 documents, and the last event is skipped again, which leaves a single value.
  registry.onLoadDocumentReady();
  registry.onQueryDocumentsReadyDocumentCount(0);
  registry.onLoadDocumentReady();
  EXPECT_EQ(handler->progress_, std::vector<float>{0.02F});
}

TEST_F(ZuLokariUpdateManagerTest, RegistrationAndAFailingHandler) {
  auto first = std::make_shared<LokariUpdateManagerRecorder>("first", true);
  auto second = std::make_shared<LokariUpdateManagerRecorder>("second");
  registry.registerUpdateHandler(first);
  // The second registration of the same handler must not lead to a second call.
  registry.registerUpdateHandler(first);
  registry.registerUpdateHandler(second);
  EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { registry.registerUpdateHandler(nullptr); }),
            "ZuLokariUpdateHandlerRequired: The target handler must implement the ZuLokariUpdateHandler protocol.");
  // The first handler throws here, so the second one never hears of this event.
  registry.fireLokariFilesLoaded();
  EXPECT_EQ(first->log, "first:files ") << "called once";
  EXPECT_EQ(second->log, "") << "the failure ended that delivery";
  registry.fireFinishedLoading();
  EXPECT_EQ(second->log, "second:finished ") << "the next event reaches everyone";
  registry.unregisterUpdateHandler(first);
  // Removing a handler that is no longer registered has to be harmless.
  registry.unregisterUpdateHandler(first);
  registry.fireLokariFilesLoaded();
  EXPECT_EQ(second->log, "second:finished second:files ");
  EXPECT_FALSE(registry.checkForUpdates());
}

TEST_F(ZuLokariUpdateManagerTest, RefreshFailsWithoutAnInternetConnection) {
  auto handler = std::make_shared<LokariUpdateManagerRecorder>("a");
  registry.registerUpdateHandler(handler);
  // Moves the estimate off 0, so that the reset by refresh can be seen.
  registry.onQueryDocumentTypesReady();
  // The monitor has not been told yet, so the refresh right after this still counts as connected
  // and resets the estimate.
  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);
  registry.refresh();
  EXPECT_EQ(handler->log, "") << "connected until the monitor's first notice";
  EXPECT_EQ(registry.progress(), 0);

  registry.onQueryDocumentTypesReady();
  // Lets the notice reach the monitor; from here on refresh takes the failing path and leaves the
  // estimate at 0.02.
  env_.runUntilIdle();
  registry.refresh();
  EXPECT_EQ(handler->log, "a:failed ");
  EXPECT_NEAR(registry.progress(), 0.02F, 1e-6) << "the estimate stays";

  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kReachableViaWWAN);
  env_.runUntilIdle();
  registry.refresh();
  // Unchanged log: a mobile data connection counts as connected, so no second failure is
  // delivered.
  EXPECT_EQ(handler->log, "a:failed ");
  EXPECT_EQ(registry.progress(), 0);
}

const std::string kUUID = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";

TEST_F(ZuLokariUpdateManagerTest, EnteredRegionsAreKeptOncePerBeaconAndListedMinorFirst) {
  EXPECT_TRUE(registry.getEnteredGeofenceCodes().empty());
  // Makes a new object on each call, so a match can come only from the identifier, not from the
  // pointer. The identifier puts major before minor, the reverse of the listed codes: region(7, 3)
  // is identified by ".3.7" and listed as ".7.3".
  auto region = [](int minor, int major) {
    return std::make_shared<MapBeaconRegion>(kUUID, minor, major,
                                             kUUID + "." + std::to_string(major) + "." + std::to_string(minor));
  };
  registry.onBeaconRegionEnteredBeacons(region(7, 3), {});
  registry.onBeaconRegionEnteredBeacons(region(7, 3), {});
  registry.onBeaconRegionEnteredBeacons(region(1, 2), {});
  // Never entered, so this exit must leave both entries alone.
  registry.onBeaconRegionExited(region(9, 9));
  EXPECT_EQ(registry.getEnteredGeofenceCodes(), (std::vector<std::string>{kUUID + ".7.3", kUUID + ".1.2"}));
  registry.onBeaconRegionExited(region(7, 3));
  EXPECT_EQ(registry.getEnteredGeofenceCodes(), std::vector<std::string>{kUUID + ".1.2"});
}

TEST_F(ZuLokariUpdateManagerTest, TheRegistryHearsTheLibrarysBeaconRegionsWithoutBeingKeptByIt) {
  ZuTestHome home;
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO};
  ASSERT_NE(demo.start(), 0);
  const std::string code = kUUID + ".5.9";
  demo.setGeofences(R"(<Class Name="Geofences"><ClassList Name="Geofences"><Class Name="Geofences">
    <Attribute Name="GeofenceCode">)" + code + R"(</Attribute><Attribute Name="GeofenceType">2</Attribute>
    </Class></ClassList></Class>)");
  // Beacon monitoring depends on location permission, so it is granted before the library is made.
  CLLocationServices::current()->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
  auto library = MapLibraryManager::
      initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
          std::nullopt, "Demo", demo.server().address(), "Services", std::nullopt, true, {{"Lokari.App", "Device"}},
          MapAppConfig::defaultConfig());
  auto lokari = ZuLokariUpdateManager::initWithMapLibraryManager(connection_, library);
  library->logonAnonymous();
  // Waits for the geofence as well as for the logon, since the region entered below is named by
  // that geofence's code.
  ASSERT_TRUE(env_.runUntil([&] {
    return library->state() == MapLibraryManager::kAnonymous && library->getGeofenceWithCode(code) != nullptr;
  }));
  env_.runUntilIdle();

  CLLocationServices::current()->enterRegion(code);
  env_.runUntilIdle();
  // The geofence code ends in ".5.9", major first, and comes back as ".9.5", minor first.
  EXPECT_EQ(lokari->getEnteredGeofenceCodes(), std::vector<std::string>{kUUID + ".9.5"});

  std::weak_ptr<ZuLokariUpdateManager> gone = lokari;
  // This drops the only strong reference the test holds, so the pointer can expire only if neither
  // the library nor its handler owns the registry.
  lokari.reset();
  EXPECT_TRUE(gone.expired());
  // The library still has its handler, which must now cope with a registry that is gone. Nothing
  // is left to compare; the test passes if the report does no harm.
  CLLocationServices::current()->exitRegion(code);
  env_.runUntilIdle();
}

}  // namespace
