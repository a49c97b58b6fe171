/*
 * Turns raw platform positions into reports for the completion handler and decides when updates
 * run. A delivered position takes one of two paths, chosen by system version: the region path
 * filters by interval and watches a wake-up region, while the timer path reports, stops and
 * schedules a restart. Both share one background task id and one main-loop tick, so
 * endBackgroundTask clears up for either. The logon state in user defaults gates
 * startLocationManager and is read afresh each time. Objects must come from make, which creates
 * the platform manager that the other methods use without checking.
 */
#include "platform/corelocation/ZuLocationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIWindow.h"

namespace {

constexpr const char* kIntervalKey = "ZuLocationManagerInterval";
constexpr const char* kAccuracyKey = "ZuLocationManagerDesiredAccuracy";
constexpr const char* kStateKey = "ZUSupport_LocationState";
constexpr const char* kTraceCode = "ZuLocationManager";
// States below this count as resting. With 1 stored, leaving the wake-up region raises it to 2; a
// stored 2 or 3 stays as it is.
constexpr std::int32_t kPreMovement = 2;
// Notes of received positions are written at most this often.
constexpr std::chrono::seconds kTraceEvery(60);
// Systems up to this version of the platform's base library take the timer strategy.
constexpr double kLastTimerStrategyVersion = 993;

// Both grants count as permission, so callers can't tell from this whether the app may also run in
// the background under Always.
bool authorized(CLAuthorizationStatus status) {
  return status == CLAuthorizationStatus::AuthorizedAlways || status == CLAuthorizationStatus::AuthorizedWhenInUse;
}

// A key absent from the bundle counts as false, the same as one set to false.
bool bundleFlag(const char* key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  return value && value->boolValue();
}

std::string localized(const char* key) { return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", {}); }

}  // namespace

// Builds a usable source in two steps: the object must already be owned by a shared_ptr before it
// can be set as delegate or observer, which a constructor could not arrange. The interval passed
// in replaces any stored one, and the accuracy starts at a kilometre.
std::shared_ptr<ZuLocationManager> ZuLocationManager::make(std::int32_t intervalSeconds) {
  auto source = std::make_shared<ZuLocationManager>();
  source->manager_ = CLLocationManager::make();
  source->manager_->setDelegate(source);
  source->setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyKilometer);
  // The platform treats allowing background updates without the declared background mode as an
  // error, so the bundle's own declaration decides.
  source->manager_->setAllowsBackgroundLocationUpdates(isApplicationAuthorizedForBackgroundLocationUpdates());
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setIntegerForKey(intervalSeconds, kIntervalKey);
  // The key's presence is tested first because an absent integer reads as 0, which would be taken
  // for a stored state. On a first run the field keeps its default of 1 and the same 1 is stored.
  if (defaults->objectForKey(kStateKey)) {
    source->locationState_ = static_cast<std::int32_t>(defaults->integerForKey(kStateKey));
  } else {
    defaults->setIntegerForKey(1, kStateKey);
  }
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(source, &ZuLocationManager::applicationEnteredBackground,
                                        UIApplicationDidEnterBackgroundNotification);
  center->addObserverSelectorNameObject(source, &ZuLocationManager::applicationEnteredForeGround,
                                        UIApplicationWillEnterForegroundNotification);
  return source;
}

// A background task still open when the source goes away would have nobody left to end it, and the
// platform terminates apps that overrun one.
ZuLocationManager::~ZuLocationManager() {
  if (backgroundTaskRunning()) UIApplication::sharedApplication()->endBackgroundTask(backgroundTask_);
}

// Only a weak reference is kept, so the caller must keep the handler alive; once it is gone,
// positions and errors are dropped silently. A null is refused at once because later it would look
// just like an expired handler.
void ZuLocationManager::registerCompletionHandler(const std::shared_ptr<ZuLocationManagerCompletionHandler>& handler) {
  if (!handler) {
    throw ZuException("InvalidCompletionHandler",
                      "Completion handler must support ZuLocationManagerCompletionHandler protocol");
  }
  handler_ = handler;
}

void ZuLocationManager::registerTraceHandler(const std::shared_ptr<ZuLocationTraceHandler>& handler) {
  if (!handler) {
    throw ZuException("ZuLocationTraceHandlerRequired",
                      "The target handler must implement the ZuLocationTraceHandler protocol.");
  }
  traceHandler_ = handler;
}

void ZuLocationManager::unregisterTraceHandler() { traceHandler_.reset(); }

void ZuLocationManager::registerConfigHandler(const std::shared_ptr<ZuConfigHandler>& handler) {
  if (!handler) {
    throw ZuException("ZuLocationregisterConfigHandler",
                      "The target handler must implement the ZuConfigHandler protocol.");
  }
  configHandler_ = handler;
}

void ZuLocationManager::unregisterConfigHandler() { configHandler_.reset(); }

// Without a live trace handler the text is dropped, so callers can note things without checking
// first.
void ZuLocationManager::note(const std::string& source, const std::string& text) const {
  if (auto handler = traceHandler_.lock()) handler->onLogInformationWithCodeSourceText(kTraceCode, source, text);
}

// Doubles as the log-off path: with logon state 0 a call to start tears down the wake-up region
// and the updates instead. Without permission it does nothing, and it neither asks for permission
// nor reports the lack of it.
void ZuLocationManager::startLocationManager() {
  if (getMapLibraryState() == 0) {
    stopRegionMonitoring();
    manager_->stopUpdatingLocation();
    return;
  }
  if (isApplicationAuthorizedForLocationUpdates()) manager_->startUpdatingLocation();
}

void ZuLocationManager::stopLocationManager() {
  // While logged on the wake-up region stays watched after updates stop, so that leaving it can
  // still start them again.
  if (getMapLibraryState() == 0) stopRegionMonitoring();
  manager_->stopUpdatingLocation();
}

// Matches by identifier so that other regions the app watches are left alone.
void ZuLocationManager::stopRegionMonitoring() {
  for (const auto& region : manager_->monitoredRegions()) {
    if (region->identifier() == kWakeUpRegion) manager_->stopMonitoringForRegion(region);
  }
}

// Takes effect without a restart: the region strategy reads the stored value at each position, the
// timer strategy at its next wait.
void ZuLocationManager::setLocationManagerInterval(std::int32_t seconds) {
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(seconds, kIntervalKey);
}

std::int32_t ZuLocationManager::getLocationManagerInterval() const {
  return static_cast<std::int32_t>(NSUserDefaults::standardUserDefaults()->integerForKey(kIntervalKey));
}

void ZuLocationManager::LocationStateUpdate(std::int32_t state) {
  if (auto handler = handler_.lock()) handler->mapLocationStateUpdate(state);
}

// Stores the state for the next launch but does not tell the completion handler; that is
// LocationStateUpdate's part, which in turn stores nothing.
void ZuLocationManager::setLocationState(std::int32_t state) {
  locationState_ = state;
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(state, kStateKey);
}

void ZuLocationManager::setLocationManagerDesiredAccuracy(float metres) {
  manager_->setDesiredAccuracy(metres);
  NSUserDefaults::standardUserDefaults()->setDoubleForKey(metres, kAccuracyKey);
}

float ZuLocationManager::getLocationManagerDesiredAccuracy() {
  return static_cast<float>(NSUserDefaults::standardUserDefaults()->doubleForKey(kAccuracyKey));
}

bool ZuLocationManager::isLocationServicesEnabled() { return CLLocationManager::locationServicesEnabled(); }

bool ZuLocationManager::isApplicationAuthorizedForLocationUpdates() const {
  return authorized(CLLocationManager::authorizationStatus());
}

// Returns the permission as it was before the request. The user's answer comes later, through
// locationManagerDidChangeAuthorizationStatus, so a first call returns false even if the user then
// agrees.
bool ZuLocationManager::isApplicationAuthorizedForLocationUpdatesWithAutoAuthorizationRequest(bool request) {
  bool allowed = isApplicationAuthorizedForLocationUpdates();
  if (!allowed && request) requestAuthorizationForLocationUpdates();
  return allowed;
}

bool ZuLocationManager::isApplicationAuthorizedForAlwaysUsage() { return bundleFlag("ZULocationAlwaysUsage"); }

bool ZuLocationManager::isApplicationAuthorizedForWhenInUseUsage() { return bundleFlag("ZULocationWhenInUseUsage"); }

bool ZuLocationManager::isApplicationAuthorizedForBackgroundLocationUpdates() {
  auto modes = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIBackgroundModes");
  // The pointer leads into the value held by modes, which therefore has to stay in scope until the
  // search is done. A missing key or a value that is not an array means no background updates.
  const auto* list = modes ? modes->getIf<ZuValue::Array>() : nullptr;
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [](const ZuValue& mode) {
    const auto* text = mode.getIf<std::string>();
    if (!text) return false;
    std::string lower = *text;
    // Case is ignored, so "Location" matches too. The unsigned char parameter matters: tolower is
    // undefined for negative char values, which non-ASCII bytes can give.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "location";
  });
}

// The platform shows its own prompt only while the status is undecided, hence the split by status.
// Always needs both the background mode and its flag; failing that, the when-in-use flag is tried,
// and with neither nothing is asked.
void ZuLocationManager::requestAuthorizationForLocationUpdates() {
  auto status = CLLocationManager::authorizationStatus();
  if (status == CLAuthorizationStatus::NotDetermined) {
    if (isApplicationAuthorizedForBackgroundLocationUpdates() && isApplicationAuthorizedForAlwaysUsage()) {
      manager_->requestAlwaysAuthorization();
    } else if (isApplicationAuthorizedForWhenInUseUsage()) {
      manager_->requestWhenInUseAuthorization();
    }
    return;
  }
  if (status == CLAuthorizationStatus::Denied) {
    showPermissionAlert();
    return;
  }
  // Reached when permission is already granted, or withheld for a reason other than denial, so the
  // handler gets an answer although no prompt appears.
  if (auto handler = handler_.lock()) handler->onAuthorizationForLocationUpdatesChanged(authorized(status));
}

// Walks to the topmost presented controller, since one that is already presenting cannot present
// the alert as well. With no key window or root controller the alert is skipped.
void ZuLocationManager::showPermissionAlert() {
  auto window = UIApplication::sharedApplication()->keyWindow();
  auto screen = window ? window->rootViewController() : nullptr;
  if (!screen) return;
  while (auto presented = screen->presentedViewController()) screen = presented;
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      localized("LocationServicesOff"), localized("LocationServicesTurnOn"), UIAlertControllerStyle::Alert);
  alert->addAction(
      UIAlertAction::actionWithTitleStyleHandler(localized("Cancel"), UIAlertActionStyle::Cancel, nullptr));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      localized("Settings"), UIAlertActionStyle::Default,
      [](UIAlertAction&) { UIApplication::sharedApplication()->openURL(UIApplicationOpenSettingsURLString); }));
  screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
}

// An absent key reads as 0, logged off, so nothing starts before the library has stored a state.
std::int64_t ZuLocationManager::getMapLibraryState() {
  return NSUserDefaults::standardUserDefaults()->integerForKey("ZuMapLibraryState");
}

// Upper-cased so that a stored "f" passes the comparisons with "F".
std::string ZuLocationManager::getLocationAccuracyMode() {
  std::string mode = NSUserDefaults::standardUserDefaults()->stringForKey("ZuLocationAccuracyMode").value_or("C");
  std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::toupper(c); });
  return mode;
}

// --- Positions ----------------------------------------------------------------------------------

bool ZuLocationManager::usesRegionStrategy() {
  return UIDevice::currentDevice()->foundationVersionNumber() > kLastTimerStrategyVersion;
}

void ZuLocationManager::locationManagerDidUpdateLocations(CLLocationManager&,
                                                          const std::vector<CLLocation>& locations) {
  // Calling back() on an empty vector is undefined, so an empty delivery ends here.
  if (locations.empty()) return;
  // The platform orders a batch oldest first, so the last entry is the newest; earlier ones in the
  // batch are not reported.
  myLocation_ = locations.back();
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  // The first position only sets the mark: now is not later than itself, so a note is possible
  // from a later position on.
  if (!nextTraceMoment_) nextTraceMoment_ = now;
  std::string text = "Received location update";
  if (usesRegionStrategy()) {
    text += " || IOS7+ detected || using region/normal locations";
    IOS7DetermineHowToGetNextLocation(myLocation_);
  } else {
    text += " || <IOS7 detected, using background task";
    // Updates stay off until the wait begun by startBackgroundTask ends, which is what spaces out
    // the reports in this strategy.
    manager_->stopUpdatingLocation();
    report(myLocation_);
    startBackgroundTask();
  }
  if (traceHandler_.lock() && now > *nextTraceMoment_) {
    note("locationManagerdidUpdateLocations", text);
    *nextTraceMoment_ += kTraceEvery;
  }
}

void ZuLocationManager::IOS7DetermineHowToGetNextLocation(const CLLocation& position) {
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  // The interval is measured between the times the positions were taken, not when they arrived;
  // one without a timestamp counts as taken now.
  auto taken = position.timestamp == std::chrono::system_clock::time_point() ? now : position.timestamp;
  // The comparison is strict: with an interval of 60, a position taken exactly 60 s after the last
  // report is held back and one at 61 s passes. A position older than the last reported one gives
  // a negative difference and is held back too.
  if (!lastReported_ || taken - *lastReported_ > std::chrono::seconds(getLocationManagerInterval())) {
    lastReported_ = taken;
    report(position);
  }
  // Any watched region, not just the wake-up one, keeps this from running. So the region stays
  // centred where it was set instead of following each position, and is set anew once it has been
  // left.
  if (manager_->monitoredRegions().empty()) {
    manager_->startMonitoringForRegion(
        std::make_shared<CLCircularRegion>(position.latitude, position.longitude, kWakeUpRegionRadius, kWakeUpRegion));
    IOS7startBackgroundTask();
  }
}

// Narrows the doubles to float, which costs some precision: near latitude 52 neighbouring floats
// lie about 0.000004 degrees apart, roughly 0.4 m. Course and bearing both carry the platform's
// course.
void ZuLocationManager::report(const CLLocation& position) {
  auto handler = handler_.lock();
  if (!handler) return;
  ZuLocation location;
  location.latitude = static_cast<float>(position.latitude);
  location.longitude = static_cast<float>(position.longitude);
  location.altitude = static_cast<float>(position.altitude);
  location.course = static_cast<float>(position.course);
  location.horizontalAccuracy = static_cast<float>(position.horizontalAccuracy);
  location.verticalAccuracy = static_cast<float>(position.verticalAccuracy);
  location.speed = static_cast<float>(position.speed);
  location.bearing = static_cast<float>(position.course);
  location.timeStamp = NSRunLoop::mainRunLoop()->wallNow();
  handler->onLocation(location);
}

void ZuLocationManager::locationManagerDidFailWithError(CLLocationManager&, const NSError& error) {
  note("locationManagerdidFailWithError", error.localizedDescription());
  if (auto handler = handler_.lock()) {
    handler->onErrorWithException("LocationError", ZuException("LocationError", error.localizedDescription()));
  }
  // A failure must not end tracking, so the strategy's own restart mechanism is set going, just as
  // after a position.
  if (usesRegionStrategy()) {
    IOS7startBackgroundTask();
  } else {
    startBackgroundTask();
  }
}

// Only passes the news on; a new grant does not start updates, so the owner has to call
// startLocationManager.
void ZuLocationManager::locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) {
  if (auto handler = handler_.lock()) handler->onAuthorizationForLocationUpdatesChanged(authorized(status));
}

// --- The wake-up region ----------------------------------------------------------------------------

void ZuLocationManager::locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) {
  if (!region || region->identifier() != kWakeUpRegion) return;
  note("locationManager:didExitRegion", "Device exited region: accuracy to Best");
  if (locationState_ < kPreMovement) {
    locationState_ = kPreMovement;
    LocationStateUpdate(kPreMovement);
  }
  // Dropping the region that was left lets the next position set a new one around the new place,
  // provided no other region is watched.
  manager_->stopMonitoringForRegion(region);
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(locationState_, kStateKey);
  stopLocationManager();
  // Placed between stop and start so that updates resume with the new accuracy. If the library is
  // logged off, the start call leaves them stopped.
  setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyBest);
  startLocationManager();
}

void ZuLocationManager::locationManagerMonitoringDidFailForRegionWithError(CLLocationManager&,
                                                                           const std::shared_ptr<CLRegion>& region,
                                                                           const NSError& error) {
  if (!region || region->identifier() != kWakeUpRegion) return;
  note("monitoringDidFailForRegion", error.localizedDescription());
  if (auto handler = handler_.lock()) {
    handler->onErrorWithException(
        "monitoringDidFailForRegion",
        ZuException("monitoringDidFailForRegion", error.localizedDescription(), {{"error", error.description()}}));
  }
}

// --- Foreground and background ------------------------------------------------------------------

void ZuLocationManager::applicationEnteredForeGround(const NSNotification&) {
  inBackground_ = false;
  note("applicationEnteredForeGround", "Change to foreground: accuracy to Best");
  if (getMapLibraryState() != 0) restartUpdatesWithAccuracy(CLLocationManager::kCLLocationAccuracyBest);
  // The region strategy's task is left to keepAlive, which sees the cleared flag at its next tick
  // and winds down by itself.
  if (!usesRegionStrategy()) endBackgroundTask();
}

void ZuLocationManager::applicationEnteredBackground(const NSNotification&) {
  // Set before anything else, because startBackgroundTask chooses between timer and background
  // wait by this flag.
  inBackground_ = true;
  if (!usesRegionStrategy()) {
    startBackgroundTask();
    return;
  }
  if (getLocationAccuracyMode() != "F") {
    note("applicationEnteredBackground", "Change to background: Stopping locationmanager");
    manager_->stopUpdatingLocation();
    return;
  }
  note("applicationEnteredBackground", "Change to background: accuracy to Normal");
  // Updates go on, more coarsely; stopped ones stay stopped.
  if (manager_->isUpdatingLocation()) restartUpdatesWithAccuracy(CLLocationManager::kCLLocationAccuracyKilometer);
}

// Sets the accuracy on the manager directly, bypassing setLocationManagerDesiredAccuracy, so the
// stored value is untouched.
void ZuLocationManager::restartUpdatesWithAccuracy(double metres) {
  manager_->stopUpdatingLocation();
  manager_->setDesiredAccuracy(metres);
  manager_->startUpdatingLocation();
}

// --- The region strategy's background task ------------------------------------------------------

void ZuLocationManager::IOS7startBackgroundTask() {
  if (getMapLibraryState() == 0) {
    stopRegionMonitoring();
    stopLocationManager();
    endBackgroundTask();
    return;
  }
  // Only one task at a time: a second id would overwrite the first, which could then never be
  // ended.
  if (backgroundTaskRunning()) return;
  // The expiration handler holds the source weakly, so a pending task does not keep it alive.
  std::weak_ptr<ZuLocationManager> weak = weak_from_this();
  backgroundTask_ = UIApplication::sharedApplication()->beginBackgroundTaskWithExpirationHandler([weak] {
    if (auto self = weak.lock()) self->backgroundTaskExpired();
  });
  keepAlive(0);
}

// One second of the task, on the main loop's clock: a return to the
// foreground ends it a second later, a log-off at once.
void ZuLocationManager::keepAlive(int second) {
  // The tick that led here has already fired; forgetting its id keeps endBackgroundTask from
  // cancelling a spent one.
  keepAliveTick_.reset();
  // In the foreground the count jumps to 300. As 300 % 59 is 5, no restart happens, and the next
  // tick carries 301 and finishes the task.
  if (!inBackground_) second = kBackgroundSeconds;
  if (getMapLibraryState() == 0) {
    finishBackgroundTask();
    return;
  }
  // In the background this holds at seconds 0, 59, 118, 177, 236 and 295, so the first restart
  // comes as soon as the task begins. The call for second 299 schedules the tick that finishes the
  // task at 300.
  if (second % kRestartSeconds == 0) startLocationManager();
  ++second;
  keepAliveTick_ = NSRunLoop::mainRunLoop()->performAfterDelay<ZuLocationManager>(
      shared_from_this(), std::chrono::seconds(1), [second](ZuLocationManager& self) {
        if (second < kBackgroundSeconds) {
          self.keepAlive(second);
        } else {
          self.keepAliveTick_.reset();
          self.finishBackgroundTask();
        }
      });
}

// Winds down after the full time, a return to the foreground or a log-off. Updates are stopped in
// the background or when logged off, but a foreground app keeps them, at a kilometre. Mode "F"
// starts them again while logged on.
void ZuLocationManager::finishBackgroundTask() {
  endBackgroundTask();
  note("IOS7startBackgroundTask", "Finished background task: accuracy to Normal");
  if (inBackground_ || getMapLibraryState() == 0) stopLocationManager();
  setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyKilometer);
  if (getLocationAccuracyMode() == "F" && getMapLibraryState() != 0) startLocationManager();
}

// The platform's time ran out before the count did. Unlike finishBackgroundTask this starts
// nothing again, even in mode "F". The task is ended last, since the app may be suspended as soon
// as it is.
void ZuLocationManager::backgroundTaskExpired() {
  note("IOS7startBackgroundTask", "Completion handler: accuracy to Normal");
  if (inBackground_) stopLocationManager();
  setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyKilometer);
  endBackgroundTask();
}

// May be called with no tick or task open. Resetting the id to 0 is what lets a later position or
// failure begin a new task.
void ZuLocationManager::endBackgroundTask() {
  if (keepAliveTick_) NSRunLoop::mainRunLoop()->cancelTask(*keepAliveTick_);
  keepAliveTick_.reset();
  if (backgroundTaskRunning()) UIApplication::sharedApplication()->endBackgroundTask(backgroundTask_);
  backgroundTask_ = 0;
}

// --- The timer strategy ------------------------------------------------------------------------

void ZuLocationManager::startBackgroundTask() {
  // Without location services or permission a restart would bring nothing, so no wait is begun.
  if (!isLocationServicesEnabled() || !isApplicationAuthorizedForLocationUpdates()) return;
  auto application = UIApplication::sharedApplication();
  std::int32_t wait = getLocationManagerInterval();
  std::weak_ptr<ZuLocationManager> weak = weak_from_this();
  if (inBackground_) {
    // Leave ten seconds to start updates before the background time ends.
    double remaining = application->backgroundTimeRemaining();
    // With an interval of 60 and 40 s remaining the wait becomes 30 s. With 5 s remaining it
    // becomes -5, and waitInBackground then restarts updates at once.
    if (remaining < wait) wait = static_cast<std::int32_t>(remaining - 10);
  } else {
    timer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(std::chrono::seconds(wait), false, [weak](NSTimer&) {
      if (auto self = weak.lock()) self->getLocation();
    });
  }
  // In the foreground the timer set above does the work, so the method ends here. In the
  // background a wait already in progress carries on undisturbed.
  if (backgroundTaskRunning() || !inBackground_ || !UIDevice::currentDevice()->isMultitaskingSupported()) return;
  backgroundTask_ = application->beginBackgroundTaskWithExpirationHandler([weak] {
    auto self = weak.lock();
    if (!self) return;
    // If the platform's time runs out during the wait, updates are started early, and before the
    // task ends, while the app can still run.
    self->setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyBest);
    self->startLocationManager();
    self->endBackgroundTask();
  });
  waitInBackground(0, wait);
}

// Clearing the timer makes timerScheduled report false until the next position or failure
// schedules another.
void ZuLocationManager::getLocation() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  startLocationManager();
}

// One second of the wait, on the main loop's clock; a return to the
// foreground ends it without a restart.
void ZuLocationManager::waitInBackground(int second, int limit) {
  keepAliveTick_.reset();
  if (second < limit && inBackground_) {
    keepAliveTick_ = NSRunLoop::mainRunLoop()->performAfterDelay<ZuLocationManager>(
        shared_from_this(), std::chrono::seconds(1),
        [second, limit](ZuLocationManager& self) { self.waitInBackground(second + 1, limit); });
    return;
  }
  if (inBackground_) {
    setLocationManagerDesiredAccuracy(CLLocationManager::kCLLocationAccuracyBest);
    startLocationManager();
  }
  // Ended only after updates have started, because the app may be suspended once the task is gone.
  // This also frees the id, so that the next position can begin a new wait.
  endBackgroundTask();
}
