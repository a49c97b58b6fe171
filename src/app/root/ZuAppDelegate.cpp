/*
 * Receives the system's application callbacks and passes them to the managers that do the work.
 * Callbacks fetch the current root from ZuStatic, ask it for a manager, and skip the step when
 * either is null. Launch has to run first, because it creates the two beacon stores that the
 * region callbacks read and hooks up the push handlers. Remote payloads meet in the library's
 * processRemoteNotification, tokens in storePushNotificationToken, and incoming URLs in one
 * routing method. Log-off and the idle timeout run without an instance, so they reach windows and
 * menus through shared objects instead of members.
 */
#include "app/root/ZuAppDelegate.h"

#include <any>

#include "app/WovraIdleManager.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/ZuLockScreenView.h"
#include "app/root/ZuLokariBuilder.h"
#include "app/root/internal/ZuLogoffSteps.h"
#include "app/signin/ZuChangePasswordViewController.h"
#include "app/signin/ZuFlowManager.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "files/ZuSharingManager.h"
#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "maps/ZuLokariBeaconManager.h"
#include "library/MapLibraryManager.h"
#include "navigation/ZuSideMenu.h"
#include "organisations/ZuDocumentAdvertisementViewer.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURL.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuCrashReporter.h"
#include "platform/foundation/ZuPushMessagingClient.h"
#include "platform/foundation/ZuPushService.h"
#include "platform/maps/ZuMapService.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Looked up afresh on every call and not kept, so a caller follows a change of root. The result is
// null while there is no root, and callers have to test it.
std::shared_ptr<MapLibraryManager> library() {
  auto root = ZuStatic::lokari();
  return root ? root->getMapLibraryManager() : nullptr;
}

// Keeps the state as a plain number for code that runs later in the handling of the same
// notification; applicationDidReceiveLocalNotification reads it back to choose between opening a
// document and showing a banner.
void recordApplicationState(const std::shared_ptr<UIApplication>& application) {
  ZuVariables::setApplicationStateUponReceivingNotification(
      static_cast<std::int32_t>(application->applicationState()));
}

std::shared_ptr<ZuLokariBeaconManager> beaconManager() {
  auto root = ZuStatic::lokari();
  return root ? root->getBeaconManager() : nullptr;
}

void processRemoteNotification(const ZuValue::Dictionary& userInfo) {
  if (auto lib = library()) lib->processRemoteNotification(userInfo);
}

// A missing key and a value that is not text both come back as empty text, so callers need just
// one test for "nothing usable".
std::string textOf(const ZuValue::Dictionary& dictionary, const std::string& key) {
  auto found = dictionary.find(key);
  const auto* text = found == dictionary.end() ? nullptr : found->second.getIf<std::string>();
  return text ? *text : std::string();
}

// Stored, and given to the library when there is one, also when there is
// no token.
void storePushNotificationToken(const std::optional<std::string>& token) {
  // Stored before the root is looked at, so a token that arrives while no root is active is still
  // kept.
  ZuStatic::setPushNotificationToken(token);
  if (auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr) {
    // The library takes plain text, so a missing token reaches it as an empty string, while
    // ZuStatic was given the empty optional itself.
    if (auto lib = root->getMapLibraryManager()) lib->updatePushNotificationToken(token.value_or(""));
  }
}

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

// Empty text counts as blank too, because the search then finds nothing and returns npos.
bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

constexpr int kCachesDirectory = 1;
// The region the system wakes the app with; no beacon.
constexpr const char* kWakeUpRegion = "region";

// The asterisk decides which store an identifier belongs to: with one it is a group, kept as a
// MapBeaconLocation in enteredBeaconLocations_; without one it is a single beacon, kept as a
// MapBeaconRegion in enteredBeaconRegions_.
bool isGroup(const std::string& identifier) { return identifier.find('*') != std::string::npos; }

// Gives an empty list when the store has not been created yet or its folder gives no listing.
// Files that do not unarchive to a T are left out, so the list can be shorter than the folder.
template <class T>
std::vector<std::shared_ptr<T>> storedObjects(const std::optional<ZuFiles>& store) {
  std::vector<std::shared_ptr<T>> objects;
  if (!store) return objects;
  for (const auto& name : store->contentsOfFolder().value_or(std::vector<std::string>())) {
    if (auto object = store->unarchiveObjectFromFile(name).objectOfClass<T>()) objects.push_back(std::move(object));
  }
  return objects;
}

// The identifier doubles as the file name, so there is at most one stored object for each
// identifier. Null means no store, or nothing of class T under that name.
template <class T>
std::shared_ptr<T> storedObject(const std::optional<ZuFiles>& store, const std::string& identifier) {
  return store ? store->unarchiveObjectFromFile(identifier).objectOfClass<T>() : nullptr;
}

}  // namespace

// Installing the builder in the constructor puts it in place before the system can call any method
// on this object.
ZuAppDelegate::ZuAppDelegate() { ZuLokariBuilder::install(); }

// ---- Launch -------------------------------------------------------------------------

bool ZuAppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                             const LaunchOptions& options) {
  ZuVapraSettings::setStartUpDeviceOrientation(UIDevice::orientation());
  if (ZuVapraSettings::shouldUseHttps()) NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  // Both stores must exist before the location manager below gets its delegate: the region
  // callbacks return at once while enteredBeaconRegions_ is empty, and a pending event would be
  // lost.
  enteredBeaconLocations_.emplace("ZuBeaconLocations", kCachesDirectory);
  enteredBeaconRegions_.emplace("ZuBeaconRegions", kCachesDirectory);
  if (options.count(kLaunchOptionsLocationKey)) {
    // The pending region events of the relaunch reach this manager.
    locationManager_ = CLLocationManager::make();
    locationManager_->setDelegate(weak_from_this());
  }
  auto notice = options.find(kLaunchOptionsLocalNotificationKey);
  if (notice != options.end()) {
    // The pointer form of any_cast gives null on a different type where the reference form would
    // throw, so an unexpected launch option is passed over.
    const auto* local = std::any_cast<std::shared_ptr<UILocalNotification>>(&notice->second);
    if (local && *local) applicationDidReceiveLocalNotification(application, *local);
  }
  application->setMinimumBackgroundFetchInterval(UIApplication::kBackgroundFetchIntervalMinimum);
  // Arms the start-up advertisement on devices other than the iPad. showAdvertisement tests this
  // flag, and onAdvertisementShown clears it.
  if (UIDevice::userInterfaceIdiom() != UIUserInterfaceIdiom::Pad) ZuVariables::setShowStartupAdvertisement(true);
  launched_ = true;
  ZuMapService::current()->provideApiKey(ZuVapraSettings::getMapServiceApiKey());
  startFirebase();
  ZuCrashReporter::current()->start();
  auto facebookAppId = ZuVapraSettings::bundleString("FacebookAppID");
  if (facebookAppId && !facebookAppId->empty()) {
    ZuSocialNetworks::current()->facebookApplicationDidFinishLaunchingWithOptions(options);
  }
  styleNavigationBars();

  // The platform's push client: its token and the payloads that arrive.
  auto push = ZuPushService::current();
  // The handlers hold a weak pointer, so the push service does not keep this object alive.
  // shared_from_this throws unless a shared_ptr already owns the delegate, so it has to be created
  // that way before launch.
  std::weak_ptr<ZuAppDelegate> weak = shared_from_this();
  push->onDeviceToken = [weak](const std::string& token) {
    if (auto self = weak.lock()) self->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
  };
  push->onRemoteNotification = [weak](const ZuValue::Dictionary& payload) {
    if (auto self = weak.lock()) {
      // There is no system completion to answer on this route, hence the null handler; the
      // receiving method then stops after processing the payload.
      self->applicationDidReceiveRemoteNotificationFetchCompletionHandler(UIApplication::sharedApplication(),
                                                                          payload, nullptr);
    }
  };

  // With onboarding enabled, launch does not ask for permission;
  // registerForPushNotificationsWithDelegate can then be called at a later moment.
  if (!ZuVapraSettings::bundleBool("OnboardingEnabled")) registerForPushNotifications();
  auto idleTimer = NSBundle::mainBundle()->objectForInfoDictionaryKey("IdleTimer");
  // A missing entry, zero or a negative number leaves the idle manager without a timeout handler
  // from here; 1 or more installs it.
  if (idleTimer && idleTimer->integerValue() >= 1) {
    WovraIdleManager::sharedInstance()->setOnTimeout(&ZuAppDelegate::onIdleTimeout);
  }
  // Without a storyboard in the bundle the system creates no first screen, so it is built in code.
  // This comes after the navigation bars are styled, because appearance settings do not restyle
  // bars that are already on screen. backToRootViewController tests the same key.
  if (!NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile")) {
    ZuFlowManager::showStartupViewController();
  }
  return true;
}

void ZuAppDelegate::onIdleTimeout() {
  // While a document of this type is open the timeout does nothing at all: the screen stays and
  // the answers are kept.
  if (ZuDocumentDefaultViewer::currentDocumentType() == "Organisation") return;
  // Home is opened before the answers are emptied. When the side menu is missing or of another
  // class this step is skipped, and the answers are still removed.
  if (auto menu = std::dynamic_pointer_cast<ZuSideMenu>(ZuStatic::getSideMenu())) menu->openHomeViewController();
  // Every answer emptied (those waiting in the outbox stay).
  ZuDocumentAnswerStore::removeAnswersForAllAnswerStores();
}

void ZuAppDelegate::startFirebase() {
  if (!ZuVapraSettings::hasFirebaseCloudMessaging()) return;
  auto client = ZuPushMessagingClient::current();
  client->configure();
  // Makes this object the receiver of messagingDidReceiveRegistrationToken. The pointer is weak,
  // so the client does not own the delegate.
  client->setDelegate(weak_from_this());
}

void ZuAppDelegate::styleNavigationBars() {
  auto bar = UINavigationBar::appearance();
  if (ZuVapraSettings::shouldAutorotate()) {
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleBottomMargin);
  }
  auto foreground = KemColor::appForegroundColor();
  bar->setTintColor(foreground);
  bar->setTitleTextAttributes({.foregroundColor = foreground, .font = nullptr});
  bar->setBarTintColor(KemColor::appBackgroundColor());
}

UIInterfaceOrientationMask ZuAppDelegate::applicationSupportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<UIWindow>&) const {
  // Reads the orientation setting that launch fills in, not the way the device is held now. A
  // value outside 3 to 6 allows every orientation.
  switch (ZuVapraSettings::getStartUpDeviceOrientation()) {
    case 3:
      return UIInterfaceOrientationMaskLandscapeRight;
    case 4:
      return UIInterfaceOrientationMaskLandscapeLeft;
    case 5:
      return UIInterfaceOrientationMaskPortrait;
    case 6:
      return UIInterfaceOrientationMaskPortraitUpsideDown;
    default:
      return UIInterfaceOrientationMaskAll;
  }
}

// ---- Life cycle ---------------------------------------------------------------------

void ZuAppDelegate::applicationWillResignActive(const std::shared_ptr<UIApplication>&) {
  if (auto lib = library()) lib->applicationWillResignActive();
}

void ZuAppDelegate::applicationDidEnterBackground(const std::shared_ptr<UIApplication>& application) {
  if (auto lib = library()) lib->applicationDidEnterBackground();
  application->setApplicationIconBadgeNumber(0);
  // Also written in applicationWillTerminate, so the time is recorded whether the app is put in
  // the background or ended.
  ZuVapraSettings::updateLastActiveTime();
}

void ZuAppDelegate::applicationWillEnterForeground(const std::shared_ptr<UIApplication>& application) {
  // The library hears of the return before the managers below start their checks. Each later step
  // has its own null test, so one missing manager does not stop the others.
  if (auto lib = library()) lib->applicationWillEnterForeground();
  application->setApplicationIconBadgeNumber(0);
  checkLockScreen();
  auto root = ZuStatic::lokari();
  if (auto lokari = root ? root->getLokariManager() : nullptr) lokari->checkUserCodeStateWithIntervalCheck(true);
  if (auto sideMenu = ZuStatic::getSideMenu()) sideMenu->viewWillAppear(true);
  if (auto documents = root ? root->getDocumentManager() : nullptr) documents->checkOutboxQueue();
  if (auto beacons = root ? root->getBeaconManager() : nullptr) {
    beacons->checkTriggers();
    beacons->checkBeaconTriggeredDocuments();
  }
  if (auto sharing = root ? root->getSharingManager() : nullptr) sharing->removeCachedItems();
  if (auto loader = root ? root->getLokariFolderDocumentManager() : nullptr) loader->refreshAll();
  // Asked last, and just when a root is active, unlike the steps above, which test the root they
  // fetched.
  if (ZuStatic::hasActiveLokari()) ZuLokariBuilder::obtainAndSetActiveThreadIds();
}

void ZuAppDelegate::applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) {
  if (auto lib = library()) lib->applicationDidBecomeActive();
  ZuFolderDocumentManager::shouldUpdateFolderDocumentTypeCaches();
  WovraIdleManager::sharedInstance()->checkAndReset();
  // Repeats the check from applicationWillEnterForeground, because a fresh start becomes active
  // without entering the foreground first. Running it twice in a row does no harm: showLockScreen
  // reuses its view.
  checkLockScreen();
}

void ZuAppDelegate::applicationWillTerminate(const std::shared_ptr<UIApplication>&) {
  if (auto lib = library()) lib->applicationWillTerminate();
  ZuVapraSettings::updateLastActiveTime();
}

// ---- Lock screen --------------------------------------------------------------------

void ZuAppDelegate::checkLockScreen() {
  auto lib = library();
  // Needs the setting, a library and a state other than logged off, so someone on the sign-in
  // screen is not locked out. This method can show the lock screen but never hides it.
  if (ZuVapraSettings::shouldShowLockScreen() && lib && lib->state() != MapLibraryManager::kLoggedOff) showLockScreen();
}

void ZuAppDelegate::showLockScreen() {
  if (!window_) return;
  // Built once and then reused; later calls skip to showing the view again.
  if (!lockScreenView_) {
    lockScreenView_ = ZuLockScreenView::initWithFrame(window_->bounds());
    lockScreenView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view must be in the window before the constraints are activated, since a constraint
    // needs its two items in the same view tree. The autoresizing mask is switched off above, as
    // its generated constraints would clash with these four.
    window_->addSubview(lockScreenView_);
    const auto& view = lockScreenView_;
    auto* window = window_.get();
    NSLayoutConstraint::activateConstraints({
        NSLayoutConstraint::constraintWithItem(view, NSLayoutAttribute::Left, window, NSLayoutAttribute::Left),
        NSLayoutConstraint::constraintWithItem(view, NSLayoutAttribute::Right, window, NSLayoutAttribute::Right),
        NSLayoutConstraint::constraintWithItem(view, NSLayoutAttribute::Top, window, NSLayoutAttribute::Top),
        NSLayoutConstraint::constraintWithItem(view, NSLayoutAttribute::Bottom, window, NSLayoutAttribute::Bottom),
    });
  }
  lockScreenView_->setHidden(false);
  // Views added to the window since the last time, such as the advertisement, would otherwise
  // cover the lock screen.
  window_->bringSubviewToFront(lockScreenView_);
}

// ---- Push registration and tokens ---------------------------------------------------

void ZuAppDelegate::registerForPushNotifications() { registerForPushNotificationsWithDelegate({}); }

void ZuAppDelegate::registerForPushNotificationsWithDelegate(
    std::weak_ptr<ZuPushNotificationRegisterDelegate> delegate) {
  // Just one delegate is remembered, and weakly: a new call replaces the earlier one, and
  // registerForPushNotifications clears it by passing an empty pointer. The delegate can hear
  // twice, once from the permission request below and once when a registration token arrives.
  pushNotificationRegisterDelegate_ = std::move(delegate);
  auto push = ZuPushService::current();
  push->requestAuthorizationWithOptionsCompletionHandler(
      ZuPushService::kAuthorizationAlertSoundBadge,
      [weak = weak_from_this()](bool, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self || error) return;
        if (auto registered = self->pushNotificationRegisterDelegate_.lock()) {
          registered->onRegisteredForPushNotifications();
        }
      });
  // Called outside the permission handler, so registering for a device token does not depend on
  // how that request ends.
  push->registerForRemoteNotifications();
}

void ZuAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken) {
  auto client = ZuPushMessagingClient::current();
  // The messaging client gets the platform token before a registration token is requested, as the
  // second is tied to the first. Without a sender id the method ends here, with the platform token
  // already handed over.
  client->setPlatformPushToken(deviceToken);
  const auto senderId = ZuVapraSettings::getFirebaseSenderId();
  if (senderId.empty()) return;
  client->requestRegistrationTokenForSenderId(
      senderId, [](const std::optional<std::string>& token, const std::optional<NSError>&) {
        storePushNotificationToken(token);
      });
}

// The second way a registration token comes in, sent by the messaging client itself. It ends in
// the same storing function as the requested token, and also tells the waiting delegate.
void ZuAppDelegate::messagingDidReceiveRegistrationToken(const std::optional<std::string>& token) {
  storePushNotificationToken(token);
  if (auto registered = pushNotificationRegisterDelegate_.lock()) registered->onRegisteredForPushNotifications();
}

// ---- Notifications ------------------------------------------------------------------

void ZuAppDelegate::applicationDidReceiveRemoteNotification(const std::shared_ptr<UIApplication>& application,
                                                            const ZuValue::Dictionary& userInfo) {
  // Recorded before the payload is processed, so that code reading the state during processing
  // sees the one for this notification.
  recordApplicationState(application);
  processRemoteNotification(userInfo);
  auto root = window_ ? window_->rootViewController() : nullptr;
  // Calls the appearance method by hand, so a modal screen that is already visible runs its
  // appearing code again after the payload has been processed.
  if (auto presented = root ? root->presentedViewController() : nullptr) presented->viewDidAppear(true);
}

void ZuAppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>& application, const ZuValue::Dictionary& userInfo,
    OnFetchCompletion completion) {
  applicationDidReceiveRemoteNotification(application, userInfo);
  if (!completion) return;
  // The system is answered after a delay, which leaves work started by the payload some time to
  // run before the app may be suspended. The lambda copies the handler, because the parameter is
  // gone by then.
  NSRunLoop::mainRunLoop()->postDelayedTask(kNotificationCompletionDelay,
                                            [completion] { completion(BackgroundFetchResult::NewData); });
}

// Called for a notification that arrives while the app is in front. The answer 0 asks for no
// presentation options, so the system shows no alert of its own.
void ZuAppDelegate::userNotificationCenterWillPresentNotificationWithCompletionHandler(
    const ZuValue::Dictionary& userInfo, OnPresentation completion) {
  processRemoteNotification(userInfo);
  if (!completion) return;
  NSRunLoop::mainRunLoop()->postDelayedTask(kNotificationCompletionDelay, [completion] { completion(0); });
}

void ZuAppDelegate::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
    const ZuValue::Dictionary& userInfo, OnCompletion completion) {
  processRemoteNotification(userInfo);
  if (!completion) return;
  NSRunLoop::mainRunLoop()->postDelayedTask(kNotificationCompletionDelay, [completion] { completion(); });
}

void ZuAppDelegate::applicationDidReceiveLocalNotification(const std::shared_ptr<UIApplication>& application,
                                                           const std::shared_ptr<UILocalNotification>& notification) {
  recordApplicationState(application);
  if (!notification || notification->userInfo().empty()) return;
  const auto& userInfo = notification->userInfo();
  const auto type = textOf(userInfo, "NotificationType");
  auto center = NSNotificationCenter::defaultCenter();
  if (type == "DocumentPushed") {
    // The alert text serves as the document's name. The object id is added further down just when
    // it has text, so listeners can tell its absence by the missing key.
    ZuValue::Dictionary info{{"FolderDocumentId", textOf(userInfo, "FolderDocumentId")},
                             {"FolderDocumentName", notification->alertBody().value_or("")},
                             {"ShowNotification", false}};
    auto objectId = textOf(userInfo, "FolderDocumentObjectId");
    if (!objectId.empty()) info["FolderDocumentObjectId"] = objectId;
    center->postNotificationNameObjectUserInfo("OnOpenPushedDocument", shared_from_this(), std::move(info));
  } else if (type == "BeaconLocationMessage") {
    const auto folderDocumentId = textOf(userInfo, "FolderDocumentId");
    // Without a document id there is nothing to open or announce, and the menu is not refreshed
    // either.
    if (isBlank(folderDocumentId)) return;
    if (auto beacons = beaconManager()) {
      // Opened from outside the app: the document; in front: a banner.
      if (ZuVariables::getApplicationStateUponReceivingNotification() != 0) {
        beacons->openOrganisationDocumentWithFolderDocumentId(folderDocumentId);
      } else {
        beacons->showNotificationWithLocationMessageCode(textOf(userInfo, "LocationMessageCode"));
      }
    }
    // Sent even when there is no beacon manager, since the refresh does not depend on the branch
    // above.
    center->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  }
}

// ---- Beacon regions -----------------------------------------------------------------

void ZuAppDelegate::locationManagerDidEnterRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) {
  // Entries count just while the app is in the background. Testing the one store covers both,
  // because launch creates them together.
  if (!isAppInBackground() || !region || region->identifier() == kWakeUpRegion || !enteredBeaconRegions_) return;
  const std::string& identifier = region->identifier();
  if (!isGroup(identifier)) {
    auto beacon = std::dynamic_pointer_cast<CLBeaconRegion>(region);
    // A beacon that is already stored has been reported, so a repeated entry is dropped until the
    // exit removes its file.
    if (!beacon || getBeaconRegionWithIdentifier(identifier)) return;
    auto entered = std::make_shared<MapBeaconRegion>(beacon->proximityUUID(), beacon->minor().value_or(0),
                                                     beacon->major().value_or(0), identifier);
    // Stored before the manager is told, so a manager that asks for the entered regions during the
    // call finds this one among them.
    enteredBeaconRegions_->archiveObjectToFile(entered, identifier);
    if (auto beacons = beaconManager()) beacons->onBeaconRegionEnteredBeacons(entered);
    return;
  }
  auto group = getBeaconLocationWithIdentifier(identifier);
  if (group) {
    // A known group is counted up and stored again without telling the manager;
    // onBeaconLocationEntered is sent just for a group that was not in the store.
    group->setActivationCount(group->activationCount() + 1);
  } else {
    group = std::make_shared<MapBeaconLocation>(identifier);
    if (auto beacons = beaconManager()) beacons->onBeaconLocationEntered(group);
  }
  group->setState(1);
  enteredBeaconLocations_->archiveObjectToFile(group, identifier);
}

void ZuAppDelegate::locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) {
  if (!isAppInBackground() || !region || region->identifier() == kWakeUpRegion || !enteredBeaconRegions_) return;
  const std::string& identifier = region->identifier();
  if (!isGroup(identifier)) {
    auto stored = getBeaconRegionWithIdentifier(identifier);
    if (!stored) return;
    // The object was read before its file goes, so the manager still receives the full region,
    // while a lookup made during the call no longer finds it.
    enteredBeaconRegions_->removeFile(identifier);
    if (auto beacons = beaconManager()) beacons->onBeaconRegionExited(stored);
    return;
  }
  auto group = getBeaconLocationWithIdentifier(identifier);
  if (!group) return;
  // Outside, in memory only: the stored group keeps its state.
  group->setState(2);
  // A group read with a count of 1 stays stored on this exit. The next entry raises it to 2, and
  // the exit after that removes it and tells the manager.
  if (group->activationCount() > 1) removeBeaconLocation(*group);
}

std::vector<std::shared_ptr<MapBeaconRegion>> ZuAppDelegate::getBeaconRegions() const {
  return storedObjects<MapBeaconRegion>(enteredBeaconRegions_);
}

std::vector<std::shared_ptr<MapBeaconLocation>> ZuAppDelegate::getBeaconLocations() const {
  return storedObjects<MapBeaconLocation>(enteredBeaconLocations_);
}

std::shared_ptr<MapBeaconRegion> ZuAppDelegate::getBeaconRegionWithIdentifier(const std::string& identifier) const {
  return storedObject<MapBeaconRegion>(enteredBeaconRegions_, identifier);
}

std::shared_ptr<MapBeaconLocation> ZuAppDelegate::getBeaconLocationWithIdentifier(const std::string& identifier) const {
  return storedObject<MapBeaconLocation>(enteredBeaconLocations_, identifier);
}

void ZuAppDelegate::removeBeaconLocation(const MapBeaconLocation& location) {
  const auto& identifier = location.identifier();
  // Reads the group again by identifier, so the manager receives the stored copy and not the
  // caller's object. A group that is no longer stored is not reported a second time.
  auto stored = getBeaconLocationWithIdentifier(identifier);
  if (!stored) return;
  enteredBeaconLocations_->removeFile(identifier);
  if (auto beacons = beaconManager()) beacons->onBeaconLocationExited(stored);
}

// The inactive state, as during a switch between apps, is not background here, so region events in
// that moment are ignored.
bool ZuAppDelegate::isAppInBackground() {
  return UIApplication::sharedApplication()->applicationState() == UIApplicationState::Background;
}

// ---- Incoming URLs ------------------------------------------------------------------

bool ZuAppDelegate::applicationOpenURLOptions(const std::shared_ptr<UIApplication>&, const std::string& url,
                                              const ZuValue::Dictionary& options) {
  return shouldOpenURLApplicationSourceApplicationAnnotationOptions(url, nullptr, std::nullopt, ZuValue(), options);
}

bool ZuAppDelegate::applicationOpenURLSourceApplicationAnnotation(const std::shared_ptr<UIApplication>& application,
                                                                  const std::string& url,
                                                                  const std::optional<std::string>& sourceApplication,
                                                                  const ZuValue& annotation) {
  return shouldOpenURLApplicationSourceApplicationAnnotationOptions(url, application, sourceApplication, annotation,
                                                                    {});
}

bool ZuAppDelegate::shouldOpenURLApplicationSourceApplicationAnnotationOptions(
    const std::string& url, const std::shared_ptr<UIApplication>&, const std::optional<std::string>& sourceApplication,
    const ZuValue& annotation, const ZuValue::Dictionary& options) {
  const auto scheme = schemeOf(url);
  auto paymentScheme = ZuVapraSettings::bundleString("PayNLURLScheme");
  auto social = ZuSocialNetworks::current();
  // The order of the tests decides who gets the URL: payment first, then LinkedIn, then Facebook.
  // The two social branches return that network's own answer; a payment URL and everything else go
  // on to the reset-link test and yield true.
  if (paymentScheme && scheme == *paymentScheme) {
    auto root = ZuStatic::lokari();
    if (auto payNL = root ? root->getPayNLManager() : nullptr) payNL->receivedFinishUrl(url);
  } else if (social->linkedInShouldHandleUrl(url)) {
    return social->linkedInApplicationOpenURLSourceApplicationAnnotation(url, sourceApplication, annotation);
  } else if (scheme.starts_with("fb")) {
    // An absent option becomes an empty ZuValue, which the text test below turns into an absent
    // source application.
    auto option = [&](const char* key) {
      auto found = options.find(key);
      return found == options.end() ? ZuValue() : found->second;
    };
    const auto source = option(kOpenURLOptionsSourceApplicationKey);
    const auto* sourceText = source.getIf<std::string>();
    return social->facebookApplicationOpenURLSourceApplicationAnnotation(
        url, sourceText ? std::optional<std::string>(*sourceText) : std::nullopt, option(kOpenURLOptionsAnnotationKey));
  }
  openPasswordResetLink(url);
  return true;
}

void ZuAppDelegate::openPasswordResetLink(const std::string& url) {
  auto resetHost = ZuVapraSettings::bundleString("PasswordResetHost");
  auto host = NSURL::host(url);
  // The configured host is put in lower case before comparing, so capitals in the bundle entry do
  // not matter.
  if (!resetHost || !host || *host != NSString::lowercaseString(*resetHost)) return;
  auto components = NSURL::pathComponents(url);
  // For a path such as /rpw/abc/def the components are "/", "rpw", "abc" and "def": four in all,
  // with the last two passed to the password screen. The size is tested first, so the indexes up
  // to 3 exist; further components are ignored.
  if (components.size() < 4 || NSString::lowercaseString(components[1]) != "rpw") return;
  if (!window_) return;
  auto navigation = std::make_shared<UINavigationController>(
      ZuChangePasswordViewController::makePasswordReset(components[2], components[3]));
  navigation->navigationBar()->setTranslucent(false);
  // Replaces the window's root, so the screens that were open before the link are dropped and not
  // returned to.
  window_->setRootViewController(navigation);
  window_->makeKeyAndVisible();
}

// ---- Start-up advertisement -----------------------------------------------------------

void ZuAppDelegate::showAdvertisement() {
  // The flag stays set until the viewer reports back through onAdvertisementShown; returning early
  // here leaves it set for a later call.
  if (!ZuVariables::showStartupAdvertisement() || !window_) return;
  auto root = ZuStatic::lokari();
  if (!root) return;
  std::vector<std::int32_t> languages;
  if (const auto& lokari = root->getLokariManager()) languages = lokari->getActiveLanguagesAsNumbers();
  const CGRect screen = UIScreen::mainScreen()->bounds();
  auto advertisement = ZuDocumentAdvertisementViewer::
      initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
          CGRect{0, 0, screen.size.width, screen.size.height}, nullptr, root->getDocumentManager(), "AdStartup",
          std::move(languages), shared_from_this());
  window_->addSubview(advertisement);
  advertisement->show();
}

void ZuAppDelegate::onAdvertisementShown() { ZuVariables::setShowStartupAdvertisement(false); }

// ---- Log-off ------------------------------------------------------------------------

void ZuAppDelegate::logoff() {
  // Cleared before the library is asked, so the code and password held here are gone whatever
  // answer comes back.
  ZuVariables::setUserCode("");
  ZuVariables::setUserPassword("");
  // The selected organisation is marked as not loaded once organisations
  // are stored.
  ZuVariables::setLoggingIn(false);
  auto lib = library();
  if (!lib) return;
  // The remaining cleaning waits for the library's answer and runs just on success. The handler
  // captures nothing, so it does not depend on this object still being alive.
  lib->logoffWithOnLogoff([](bool success, const MapLibraryManager::Failure& failure) {
    if (!success) {
      // The person hears what is kept; the library's reason goes to the log.
      if (failure) ZuFailureNotice::log("Log-off", *failure);
      ZuSupportFunctions::showAlertWithTitleAndText(
          "Logout failed", ZuFailureNotice::wordsFor("LogoutFailedDescription",
                                                     "You are still signed in. Check the connection and try again."));
      return;
    }
    ZuLogoffSteps::resetOnboarding();
    ZuLogoffSteps::resetKeys();
    ZuLogoffSteps::resetManualRegistration();
    ZuUser::setUsername("");
    ZuLogoffSteps::clearContent();
    ZuLogoffSteps::clearUserValues();
    // Comes last, so the first screen is built after the content and the user's values have been
    // cleared.
    backToRootViewController();
  });
}

void ZuAppDelegate::backToRootViewController() {
  // Screens presented on top of the old root are closed first, before a new first screen takes its
  // place.
  ZuLogoffSteps::dismissPresented();
  // A build that starts without the storyboard goes back to its code-built start.
  if (!NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile")) {
    return ZuFlowManager::showStartupViewController();
  }
  // With no instance at hand, the window is reached through the application's delegate. If the
  // window or the storyboard is missing, the current root stays.
  auto delegate = UIApplication::sharedApplication()->delegate();
  auto window = delegate ? delegate->window() : nullptr;
  // The edition's own storyboard, whose sign-in leads back to its first screen.
  auto main = UIStoryboard::mainStoryboard();
  if (window && main) window->setRootViewController(main->instantiateViewControllerWithIdentifier("RootViewController"));
}
