// The position source: which positions it hands on, the wake-up region and
// the background task that keep tracking alive, the moves to the background
// and back, failures, and how it asks for permission.
#include "platform/corelocation/ZuLocationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// Takes both handler roles at once and records what it hears, so a test can compare whole
// sequences: heard holds the completion callbacks in order of arrival, notes the trace texts.
// Exception traces are dropped.
class Owner : public ZuLocationManagerCompletionHandler, public ZuLocationTraceHandler {
 public:
  void onLocation(const ZuLocation& location) override { positions.push_back(location); }
  void onErrorWithException(const std::string& code, const ZuException& e) override {
    // Joined as code, name and reason, so a failure "No fix" reads "LocationError: LocationError
    // No fix".
    heard.push_back(code + ": " + e.name() + " " + e.reason());
  }
  void onAuthorizationForLocationUpdatesChanged(bool allowed) override {
    heard.push_back(allowed ? "allowed" : "not allowed");
  }
  void mapLocationStateUpdate(std::int32_t state) override { heard.push_back("state " + std::to_string(state)); }
  void onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                          const std::string& text) override {
    notes.push_back(code + " " + source + ": " + text);
  }
  void onLogExceptionWithCodeSourceText(const std::string&, const std::string&, const std::string&) override {}

  std::vector<ZuLocation> positions;
  std::vector<std::string> heard;
  std::vector<std::string> notes;
};

// Members are constructed in the order of their declaration, so the environment, home and bundle
// exist before the defaults, the services and the source are looked up or made. Keep them first;
// they are then also destroyed last.
class ZuLocationManagerTest : public ::testing::Test {
 protected:
  // Logon state and permission are in place before the start, and both handlers are registered
  // before it, so nothing the start reports is lost. A test that needs other conditions changes
  // them afterwards.
  void SetUp() override {
    defaults_->setIntegerForKey(1, "ZuMapLibraryState");
    services_->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
    source_->registerCompletionHandler(owner_);
    source_->registerTraceHandler(owner_);
    source_->startLocationManager();
  }

  // Only latitude and course vary, so tests tell positions apart by latitude. A negative course is
  // Core Location's sign for an unknown direction.
  void deliver(double latitude = 52.37, double course = -1) {
    services_->deliverLocation({.latitude = latitude, .longitude = 4.89, .horizontalAccuracy = 10, .course = course});
  }
  void post(const char* name) {
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr);
  }
  bool updating() const { return source_->locationManager()->isUpdatingLocation(); }
  // Null when no region named "region" is watched, and also when the one found is not circular,
  // because the cast then fails.
  std::shared_ptr<CLCircularRegion> wakeUpRegion() const {
    for (const auto& region : source_->locationManager()->monitoredRegions()) {
      if (region->identifier() == "region") return std::dynamic_pointer_cast<CLCircularRegion>(region);
    }
    return nullptr;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<NSUserDefaults> defaults_ = NSUserDefaults::standardUserDefaults();
  std::shared_ptr<CLLocationServices> services_ = CLLocationServices::current();
  // The interval is in seconds; the waits of 59 and 60 seconds in the tests are counted against
  // this 60.
  std::shared_ptr<ZuLocationManager> source_ = ZuLocationManager::make(60);
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

TEST_F(ZuLocationManagerTest, HandsOnOnePositionPerIntervalAndWatchesAWakeUpRegion) {
  EXPECT_EQ(defaults_->integerForKey("ZUSupport_LocationState"), 1) << "a first start stores 1";
  deliver(52.37, 90);
  ASSERT_EQ(owner_->positions.size(), 1u);
  EXPECT_EQ(owner_->positions[0].bearing, 90.0f);
  // The environment's clock has not been moved since the delivery, so the two times can be
  // compared for equality.
  EXPECT_EQ(owner_->positions[0].timeStamp, env_.wallNow());
  auto region = wakeUpRegion();
  ASSERT_TRUE(region);
  EXPECT_EQ(region->radius(), 450);
  EXPECT_FLOAT_EQ(static_cast<float>(region->latitude()), 52.37f);
  // In the foreground the background task ends a second later.
  EXPECT_TRUE(source_->backgroundTaskRunning());
  env_.fastForwardBy(seconds(1));
  EXPECT_FALSE(source_->backgroundTaskRunning());
  // 1 + 59 seconds brings the clock to exactly 60 after the first position. That one is still held
  // back, and a millisecond more lets the next through, so the interval must be exceeded, not just
  // reached.
  env_.fastForwardBy(seconds(59));
  deliver(52.38);
  EXPECT_EQ(owner_->positions.size(), 1u) << "exactly one interval later";
  env_.fastForwardBy(std::chrono::milliseconds(1));
  deliver(52.39);
  EXPECT_EQ(owner_->positions.size(), 2u);
  EXPECT_FLOAT_EQ(wakeUpRegion()->latitude(), 52.37f) << "one region while one is watched";
}

// Five restarts at 59, 118, 177, 236 and 295 seconds, then the end at 300. What is left running
// afterwards depends on the accuracy mode.
TEST_F(ZuLocationManagerTest, TheBackgroundTaskRestartsUpdatesEvery59SecondsForFiveMinutes) {
  struct Case {
    const char* mode;
    bool updatingAtTheEnd;
  };
  for (const Case& c : {Case{"C", false}, Case{"f", true}}) {
    SCOPED_TRACE(c.mode);
    // Each mode gets its own environment, so the fixture's defaults, services and source are
    // fetched or made again here; the old pointers came from the outer environment. No owner is
    // registered with the new source.
    ZuTaskEnvironment env;
    ZuTestHome home;
    defaults_ = NSUserDefaults::standardUserDefaults();
    defaults_->setIntegerForKey(1, "ZuMapLibraryState");
    defaults_->setObjectForKey(c.mode, "ZuLocationAccuracyMode");
    services_ = CLLocationServices::current();
    services_->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
    source_ = ZuLocationManager::make(60);
    source_->startLocationManager();
    post(UIApplicationDidEnterBackgroundNotification);
    // In mode "C" entering the background stops updates, and a position delivered while stopped is
    // lost. The second start makes sure the delivery below arrives.
    source_->startLocationManager();
    deliver();
    ASSERT_TRUE(wakeUpRegion());
    for (int second : {59, 118, 177, 236, 295}) {
      // Stopped by hand in each round, so that updates running after the 59th second can only come
      // from a restart.
      source_->locationManager()->stopUpdatingLocation();
      env.fastForwardBy(seconds(58));
      EXPECT_FALSE(updating()) << second;
      env.fastForwardBy(seconds(1));
      EXPECT_TRUE(updating()) << second;
    }
    // 295 + 5 = 300 seconds, the end of the five minutes.
    env.fastForwardBy(seconds(5));
    EXPECT_FALSE(source_->backgroundTaskRunning());
    EXPECT_EQ(updating(), c.updatingAtTheEnd);
    EXPECT_EQ(source_->locationManager()->desiredAccuracy(), 1000);
    EXPECT_TRUE(wakeUpRegion()) << "the region keeps watching";
  }
}

// Three ways for the task to end early, each begun from the same background state. Updates must
// not come back after any of them.
TEST_F(ZuLocationManagerTest, TheBackgroundTaskEndsAtForegroundLogOffAndExpiry) {
  // Removes the region left by the part before, so each part sets up its own. The 30 seconds stop
  // well short of the first restart at 59. A failed ASSERT in here leaves only the lambda, not the
  // test.
  auto startInTheBackground = [&] {
    source_->stopRegionMonitoring();
    post(UIApplicationDidEnterBackgroundNotification);
    source_->startLocationManager();
    deliver();
    ASSERT_TRUE(source_->backgroundTaskRunning());
    env_.fastForwardBy(seconds(30));
  };
  startInTheBackground();
  post(UIApplicationWillEnterForegroundNotification);
  // Returning to the foreground may itself start updates, so they are stopped again; otherwise a
  // wrong restart by the task could not be seen.
  source_->locationManager()->stopUpdatingLocation();
  // Seen at the next second's check, ended a second after it.
  env_.fastForwardBy(seconds(2));
  EXPECT_FALSE(source_->backgroundTaskRunning());
  EXPECT_FALSE(updating()) << "no restart after the return";

  startInTheBackground();
  // State 0 stands for logged off. One second is enough here, whereas the return to the foreground
  // above takes two.
  defaults_->setIntegerForKey(0, "ZuMapLibraryState");
  env_.fastForwardBy(seconds(1));
  EXPECT_FALSE(source_->backgroundTaskRunning());
  EXPECT_FALSE(updating());
  EXPECT_FALSE(wakeUpRegion()) << "logged off: the region goes too";

  // Must be set back before the next part, or the task would end for the logoff rather than for
  // the expiry.
  defaults_->setIntegerForKey(1, "ZuMapLibraryState");
  startInTheBackground();
  UIApplication::sharedApplication()->expireBackgroundTasks();
  EXPECT_FALSE(source_->backgroundTaskRunning());
  EXPECT_FALSE(updating());
  // The application's own count must drop too, since iOS expects every background task to be ended
  // explicitly when it expires.
  EXPECT_EQ(UIApplication::sharedApplication()->backgroundTaskCount(), 0u);
  EXPECT_EQ(owner_->notes.back(), "ZuLocationManager IOS7startBackgroundTask: Completion handler: accuracy to Normal");
  // As long as the task's full five minutes, so a restart left scheduled at any of its steps would
  // show.
  env_.fastForwardBy(seconds(300));
  EXPECT_FALSE(updating()) << "the expired task restarts nothing";
}

// State 1 becomes 2 and the owner hears of it; state 3 stays as it is and nothing is reported. In
// both cases the region is dropped and updates restart with the best accuracy.
TEST_F(ZuLocationManagerTest, LeavingTheWakeUpRegionRaisesARestingStateToPreMovement) {
  struct Case {
    std::int32_t state;
    std::int32_t after;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{1, 2, {"state 2"}}, Case{3, 3, {}}}) {
    SCOPED_TRACE(c.state);
    owner_->heard.clear();
    // Setting the state this way does not tell the owner: the case with state 3 expects nothing
    // heard at all.
    source_->setLocationState(c.state);
    source_->stopRegionMonitoring();
    deliver();
    // Stopped first, so that updates running after the exit prove that the exit started them.
    source_->locationManager()->stopUpdatingLocation();
    services_->exitRegion("region");
    EXPECT_EQ(owner_->heard, c.heard);
    EXPECT_EQ(source_->locationState(), c.after);
    EXPECT_EQ(defaults_->integerForKey("ZUSupport_LocationState"), c.after);
    EXPECT_FALSE(wakeUpRegion());
    EXPECT_TRUE(updating());
    EXPECT_EQ(source_->locationManager()->desiredAccuracy(), -1) << "best";
  }
}

// One source goes through all rows, so each row first resets accuracy and updates and then stores
// its own mode and logon state before posting the notification.
TEST_F(ZuLocationManagerTest, BackgroundAndForegroundByAccuracyModeAndLogonState) {
  struct Case {
    const char* mode;
    std::int64_t libraryState;
    const char* notification;
    bool updating;
    double accuracy;
  };
  const Case cases[] = {
      {"C", 1, UIApplicationDidEnterBackgroundNotification, false, 1000},
      {"F", 1, UIApplicationDidEnterBackgroundNotification, true, 1000},
      {"C", 1, UIApplicationWillEnterForegroundNotification, true, -1},
      {"C", 0, UIApplicationWillEnterForegroundNotification, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.libraryState) + " " + c.notification);
    // Starting from 1000 makes the change to -1 visible in the third row, where the return to the
    // foreground asks for the best accuracy.
    source_->locationManager()->setDesiredAccuracy(1000);
    source_->locationManager()->stopUpdatingLocation();
    // Rows with a logon start out updating, so the first row shows a real stop. The logged-off row
    // starts out stopped and must remain so.
    if (c.libraryState != 0) source_->startLocationManager();
    defaults_->setObjectForKey(c.mode, "ZuLocationAccuracyMode");
    defaults_->setIntegerForKey(c.libraryState, "ZuMapLibraryState");
    post(c.notification);
    EXPECT_EQ(updating(), c.updating);
    EXPECT_EQ(source_->locationManager()->desiredAccuracy(), c.accuracy);
  }
  // The trace handler was registered before the start in SetUp, yet the first note is the one from
  // the first row: the starts before it wrote none.
  EXPECT_EQ(owner_->notes[0],
            "ZuLocationManager applicationEnteredBackground: Change to background: Stopping locationmanager");
}

// Separates the accuracy the source remembers as asked for from the one set on the platform
// manager, and the last delivered position from the last one handed on.
TEST_F(ZuLocationManagerTest, TheAccuracyAskedForIsKeptAndTheLastPositionIsAtHand) {
  EXPECT_EQ(ZuLocationManager::getLocationManagerDesiredAccuracy(), 1000) << "a kilometre from the start";
  EXPECT_EQ(source_->myLocation().latitude, 0) << "no position yet";
  deliver(52.37);
  source_->locationManager()->stopUpdatingLocation();
  deliver(52.38);
  EXPECT_EQ(source_->myLocation().latitude, 52.37) << "delivered while stopped: none";
  source_->startLocationManager();
  // Still within the interval of the first position, so the owner does not get it, but
  // myLocation() follows.
  deliver(52.38);
  EXPECT_EQ(source_->myLocation().latitude, 52.38) << "the last delivered, even when not handed on";
  services_->exitRegion("region");
  EXPECT_EQ(ZuLocationManager::getLocationManagerDesiredAccuracy(), -1) << "leaving the region asks for the best";
  defaults_->setObjectForKey("F", "ZuLocationAccuracyMode");
  post(UIApplicationDidEnterBackgroundNotification);
  // The two values part here: the manager runs at 1000 in the background while the remembered one
  // stays at -1 from the region exit.
  EXPECT_EQ(source_->locationManager()->desiredAccuracy(), 1000);
  EXPECT_EQ(ZuLocationManager::getLocationManagerDesiredAccuracy(), -1) << "the background's accuracy is not kept";
}

// With this version number the source works differently: each position stops updates and a timer
// starts them after the interval, with no wake-up region.
TEST_F(ZuLocationManagerTest, OlderSystemsHandOnEveryPositionAndRestartUpdatesByATimer) {
  UIDevice::currentDevice()->setFoundationVersionNumber(993);
  deliver(52.37);
  deliver(52.38);
  EXPECT_EQ(owner_->positions.size(), 1u) << "a position stops updates";
  EXPECT_FALSE(wakeUpRegion()) << "no wake-up region";
  EXPECT_TRUE(source_->timerScheduled());
  env_.fastForwardBy(seconds(59));
  EXPECT_FALSE(updating());
  env_.fastForwardBy(seconds(1));
  EXPECT_TRUE(updating()) << "the timer of one interval starts them again";
  EXPECT_FALSE(source_->timerScheduled());
  deliver(52.38);
  EXPECT_EQ(owner_->positions.size(), 2u) << "every position after a restart is handed on";
  EXPECT_FALSE(source_->backgroundTaskRunning()) << "no background task in the foreground";

  // In the background a task waits the interval, or less when background time runs short.
  struct Case {
    double remaining;
    int wait;
  };
  // With ample time the task waits the full 60 seconds. With 30.5 seconds left it waits only 20,
  // which leaves about ten in hand.
  for (const Case& c : {Case{1e9, 60}, Case{30.5, 20}}) {
    SCOPED_TRACE(c.wait);
    // Set before the notification, because the task is already running once that has been posted.
    UIApplication::sharedApplication()->setBackgroundTimeRemaining(c.remaining);
    source_->locationManager()->setDesiredAccuracy(1000);
    post(UIApplicationDidEnterBackgroundNotification);
    source_->locationManager()->stopUpdatingLocation();
    EXPECT_TRUE(source_->backgroundTaskRunning());
    // One second short of the wait and then the last one, which pins the restart to the exact
    // second.
    env_.fastForwardBy(seconds(c.wait - 1));
    EXPECT_FALSE(updating());
    env_.fastForwardBy(seconds(1));
    EXPECT_TRUE(updating());
    EXPECT_EQ(source_->locationManager()->desiredAccuracy(), -1) << "with the best accuracy";
    EXPECT_FALSE(source_->backgroundTaskRunning());
    post(UIApplicationWillEnterForegroundNotification);
  }

  // Back in the foreground the wait ends without a restart; its expiry restarts at once.
  post(UIApplicationDidEnterBackgroundNotification);
  source_->locationManager()->stopUpdatingLocation();
  post(UIApplicationWillEnterForegroundNotification);
  // The return to the foreground starts updates, so this second stop is what lets the check after
  // 60 seconds detect a late restart.
  source_->locationManager()->stopUpdatingLocation();
  EXPECT_FALSE(source_->backgroundTaskRunning());
  env_.fastForwardBy(seconds(60));
  EXPECT_FALSE(updating());
  post(UIApplicationDidEnterBackgroundNotification);
  source_->locationManager()->stopUpdatingLocation();
  UIApplication::sharedApplication()->expireBackgroundTasks();
  EXPECT_TRUE(updating());
  EXPECT_FALSE(source_->backgroundTaskRunning());
  post(UIApplicationWillEnterForegroundNotification);

  // Without location services or permission nothing is timed.
  for (bool servicesOn : {false, true}) {
    SCOPED_TRACE(servicesOn);
    // Each round lacks exactly one condition: first services are off with permission granted, then
    // services are on with permission denied.
    services_->setLocationServicesEnabled(servicesOn);
    services_->setAuthorizationStatus(servicesOn ? CLAuthorizationStatus::Denied
                                                 : CLAuthorizationStatus::AuthorizedAlways);
    source_->locationManager()->startUpdatingLocation();
    deliver();
    EXPECT_FALSE(source_->timerScheduled());
  }
}

// The first delivery sets up the region named "region". A monitoring failure for another region
// must not be heard, which the comparison of the whole list also checks.
TEST_F(ZuLocationManagerTest, FailuresReachTheOwner) {
  deliver();
  services_->failWithError(NSError("kCLErrorDomain", 0, "No fix"));
  services_->failMonitoringForRegion("region", NSError("kCLErrorDomain", 5, "Too many regions"));
  services_->failMonitoringForRegion("other", NSError("kCLErrorDomain", 5, "Not ours"));
  EXPECT_EQ(owner_->heard,
            (std::vector<std::string>{"LocationError: LocationError No fix",
                                      "monitoringDidFailForRegion: monitoringDidFailForRegion Too many regions"}));
}

// An "always" request needs the location background mode, matched without regard to case, and its
// usage key. Without the mode, the when-in-use key leads to the lesser request; without either key
// nothing is asked.
TEST_F(ZuLocationManagerTest, PermissionIsAskedAsTheBundleAllowsAndADenialOffersTheSettings) {
  struct Case {
    std::vector<ZuValue> backgroundModes;
    bool always;
    bool whenInUse;
    int alwaysRequests;
    int whenInUseRequests;
  };
  const Case cases[] = {
      {{"fetch", "Location"}, true, false, 1, 0},
      {{}, true, true, 0, 1},
      {{"location"}, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    ZuTaskEnvironment env;
    ZuTestHome home;
    ZuTestBundle bundle;
    bundle.setObjectForInfoDictionaryKey("UIBackgroundModes", ZuValue::Array(c.backgroundModes));
    bundle.setObjectForInfoDictionaryKey("ZULocationAlwaysUsage", c.always);
    bundle.setObjectForInfoDictionaryKey("ZULocationWhenInUseUsage", c.whenInUse);
    // False even where a request goes out, since asking does not yet grant anything.
    EXPECT_FALSE(ZuLocationManager::make(60)->isApplicationAuthorizedForLocationUpdatesWithAutoAuthorizationRequest(true));
    EXPECT_EQ(CLLocationServices::current()->alwaysAuthorizationRequests(), c.alwaysRequests);
    EXPECT_EQ(CLLocationServices::current()->whenInUseAuthorizationRequests(), c.whenInUseRequests);
  }

  services_->setAuthorizationStatus(CLAuthorizationStatus::Restricted);
  source_->requestAuthorizationForLocationUpdates();
  EXPECT_EQ(owner_->heard.back(), "not allowed");

  // The alert needs a visible window with a root view controller to be presented on, so this comes
  // before the request.
  auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  window->setRootViewController(std::make_shared<UIViewController>());
  window->makeKeyAndVisible();
  services_->setAuthorizationStatus(CLAuthorizationStatus::Denied);
  source_->requestAuthorizationForLocationUpdates();
  env_.runUntilIdle();
  auto alert = ZuUIDriver::presentedAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "LocationServicesOff");
  EXPECT_EQ(alert->message(), "LocationServicesTurnOn");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Settings"));
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(), std::vector<std::string>{"app-settings:"});
}

TEST_F(ZuLocationManagerTest, HandlersAreKeptUntilUnregisteredAndStatesReachTheOwner) {
  class Config : public ZuConfigHandler {
   public:
    void setActiveLocationType(std::int32_t) override {}
    void persistState() override {}
  };
  auto config = std::make_shared<Config>();
  source_->registerConfigHandler(config);
  EXPECT_EQ(source_->configHandler(), config);
  source_->unregisterConfigHandler();
  EXPECT_FALSE(source_->configHandler());

  // Unlike setLocationState, this passes the state on to the owner.
  source_->LocationStateUpdate(3);
  EXPECT_EQ(owner_->heard, std::vector<std::string>{"state 3"});
  EXPECT_EQ(source_->getLocationManagerInterval(), 60);
  source_->setLocationManagerInterval(300);
  EXPECT_EQ(source_->getLocationManagerInterval(), 300);
}

// An empty handler raises an exception whose name differs for each kind of handler. ADD_FAILURE
// does not stop the loop, so the remaining kinds are still tried.
TEST_F(ZuLocationManagerTest, HandlersAreRequired) {
  struct Case {
    const char* name;
    std::function<void()> registration;
  };
  const Case cases[] = {
      {"InvalidCompletionHandler", [&] { source_->registerCompletionHandler(nullptr); }},
      {"ZuLocationTraceHandlerRequired", [&] { source_->registerTraceHandler(nullptr); }},
      {"ZuLocationregisterConfigHandler", [&] { source_->registerConfigHandler(nullptr); }},
  };
  for (const Case& c : cases) {
    try {
      c.registration();
      ADD_FAILURE() << c.name << " not raised";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), c.name);
    }
  }
}

}  // namespace
