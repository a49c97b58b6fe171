#include "app/root/ZuAppDelegate.h"

#include <any>

#include "app/WovraIdleManager.h"
#include "app/ZuAppState.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/ZuLockScreenView.h"
#include "app/root/ZuLokari.h"
#include "app/root/internal/ZuLogoffSteps.h"
#include "content/ZuFolderDocumentManager.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuPushService.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

std::shared_ptr<MapLibraryManager> library() {
  auto root = ZuStatic::lokari();
  return root ? root->getMapLibraryManager() : nullptr;
}

void recordApplicationState(const std::shared_ptr<UIApplication>& application) {
  ZuVariables::setApplicationStateUponReceivingNotification(
      static_cast<std::int32_t>(application->applicationState()));
}

void processRemoteNotification(const ZuValue::Dictionary& userInfo) {
  if (auto lib = library()) lib->processRemoteNotification(userInfo);
}

std::string textOf(const ZuValue::Dictionary& dictionary, const std::string& key) {
  auto found = dictionary.find(key);
  const auto* text = found == dictionary.end() ? nullptr : found->second.getIf<std::string>();
  return text ? *text : std::string();
}

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

ZuAppDelegate::ZuAppDelegate() { ZuLokari::install(); }

// ---- Launch -------------------------------------------------------------------------

bool ZuAppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                             const LaunchOptions& options) {
  ZuVapraSettings::setStartUpDeviceOrientation(UIDevice::orientation());
  if (ZuVapraSettings::shouldUseHttps()) NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  auto notice = options.find(kLaunchOptionsLocalNotificationKey);
  if (notice != options.end()) {
    const auto* local = std::any_cast<std::shared_ptr<UILocalNotification>>(&notice->second);
    if (local && *local) applicationDidReceiveLocalNotification(application, *local);
  }
  application->setMinimumBackgroundFetchInterval(UIApplication::kBackgroundFetchIntervalMinimum);
  if (UIDevice::userInterfaceIdiom() != UIUserInterfaceIdiom::Pad) ZuVariables::setShowStartupAdvertisement(true);

  // The platform's push client: its token and the payloads that arrive.
  auto push = ZuPushService::current();
  std::weak_ptr<ZuAppDelegate> weak = shared_from_this();
  push->onDeviceToken = [weak](const std::string& token) {
    if (auto self = weak.lock()) self->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
  };
  push->onRemoteNotification = [weak](const ZuValue::Dictionary& payload) {
    if (auto self = weak.lock()) {
      self->applicationDidReceiveRemoteNotificationFetchCompletionHandler(UIApplication::sharedApplication(),
                                                                          payload, nullptr);
    }
  };

  if (!ZuVapraSettings::bundleBool("OnboardingEnabled")) registerForPushNotifications();
  auto idleTimer = NSBundle::mainBundle()->objectForInfoDictionaryKey("IdleTimer");
  if (idleTimer && idleTimer->integerValue() >= 1) {
    // Back to the home screen with every answer emptied, unless an
    // organisation page shows: the side menu and the answer stores come
    // with their subsystems.
    WovraIdleManager::sharedInstance()->setOnTimeout([] {});
  }
  if (!NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile")) {
    if (const auto& showStartup = ZuAppState::shared().showStartup) showStartup();
  }
  return true;
}

UIInterfaceOrientationMask ZuAppDelegate::applicationSupportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<UIWindow>&) const {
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
  ZuVapraSettings::updateLastActiveTime();
}

void ZuAppDelegate::applicationWillEnterForeground(const std::shared_ptr<UIApplication>& application) {
  if (auto lib = library()) lib->applicationWillEnterForeground();
  application->setApplicationIconBadgeNumber(0);
  checkLockScreen();
  // The user-code check, the outbox, the beacon triggers, the shared items
  // and the loader's refresh come with their managers.
  if (auto sideMenu = ZuStatic::getSideMenu()) sideMenu->viewWillAppear(true);
  if (ZuStatic::hasActiveLokari()) ZuLokari::obtainAndSetActiveThreadIds();
}

void ZuAppDelegate::applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) {
  if (auto lib = library()) lib->applicationDidBecomeActive();
  ZuFolderDocumentManager::shouldUpdateFolderDocumentTypeCaches();
  WovraIdleManager::sharedInstance()->checkAndReset();
  checkLockScreen();
}

void ZuAppDelegate::applicationWillTerminate(const std::shared_ptr<UIApplication>&) {
  if (auto lib = library()) lib->applicationWillTerminate();
  ZuVapraSettings::updateLastActiveTime();
}

// ---- Lock screen --------------------------------------------------------------------

void ZuAppDelegate::checkLockScreen() {
  auto lib = library();
  if (ZuVapraSettings::shouldShowLockScreen() && lib && lib->state() != MapLibraryManager::kLoggedOff) showLockScreen();
}

void ZuAppDelegate::showLockScreen() {
  if (!window_) return;
  if (!lockScreenView_) {
    lockScreenView_ = ZuLockScreenView::initWithFrame(window_->bounds());
    lockScreenView_->setTranslatesAutoresizingMaskIntoConstraints(false);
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
  window_->bringSubviewToFront(lockScreenView_);
}

// ---- Push registration and tokens ---------------------------------------------------

void ZuAppDelegate::registerForPushNotifications() { registerForPushNotificationsWithDelegate({}); }

void ZuAppDelegate::registerForPushNotificationsWithDelegate(
    std::weak_ptr<ZuPushNotificationRegisterDelegate> delegate) {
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
  push->registerForRemoteNotifications();
}

void ZuAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken) {
  // The push client issues its registration token for the sender id.
  if (!ZuVapraSettings::getFirebaseSenderId().empty()) messagingDidReceiveRegistrationToken(deviceToken);
}

void ZuAppDelegate::messagingDidReceiveRegistrationToken(const std::optional<std::string>& token) {
  ZuStatic::setPushNotificationToken(token);
  if (auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr) {
    if (auto lib = root->getMapLibraryManager()) lib->updatePushNotificationToken(token.value_or(""));
  }
  if (auto registered = pushNotificationRegisterDelegate_.lock()) registered->onRegisteredForPushNotifications();
}

// ---- Notifications ------------------------------------------------------------------

void ZuAppDelegate::applicationDidReceiveRemoteNotification(const std::shared_ptr<UIApplication>& application,
                                                            const ZuValue::Dictionary& userInfo) {
  recordApplicationState(application);
  processRemoteNotification(userInfo);
  auto root = window_ ? window_->rootViewController() : nullptr;
  if (auto presented = root ? root->presentedViewController() : nullptr) presented->viewDidAppear(true);
}

void ZuAppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>& application, const ZuValue::Dictionary& userInfo,
    OnFetchCompletion completion) {
  applicationDidReceiveRemoteNotification(application, userInfo);
  if (!completion) return;
  NSRunLoop::mainRunLoop()->postDelayedTask(kNotificationCompletionDelay,
                                            [completion] { completion(BackgroundFetchResult::NewData); });
}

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
    ZuValue::Dictionary info{{"FolderDocumentId", textOf(userInfo, "FolderDocumentId")},
                             {"FolderDocumentName", notification->alertBody().value_or("")},
                             {"ShowNotification", false}};
    auto objectId = textOf(userInfo, "FolderDocumentObjectId");
    if (!objectId.empty()) info["FolderDocumentObjectId"] = objectId;
    center->postNotificationNameObjectUserInfo("OnOpenPushedDocument", shared_from_this(), std::move(info));
  } else if (type == "BeaconLocationMessage") {
    // Opening the document or showing the banner is the beacon manager's,
    // which the app does not have yet.
    if (!isBlank(textOf(userInfo, "FolderDocumentId"))) center->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  }
}

// ---- Incoming URLs ------------------------------------------------------------------

bool ZuAppDelegate::applicationOpenURLOptions(const std::shared_ptr<UIApplication>&, const std::string& url,
                                              const ZuValue::Dictionary&) {
  return shouldOpenURL(url);
}

bool ZuAppDelegate::shouldOpenURL(const std::string& url) {
  const auto colon = url.find(':');
  const auto scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
  auto paymentScheme = ZuVapraSettings::bundleString("PayNLURLScheme");
  if (paymentScheme && scheme == *paymentScheme) {
    auto root = ZuStatic::lokari();
    if (auto payNL = root ? root->getPayNLManager() : nullptr) payNL->receivedFinishUrl(url);
  }
  // The social sign-in callbacks and the password-reset link are handed on
  // here as their screens join the app.
  return true;
}

// ---- Log-off ------------------------------------------------------------------------

void ZuAppDelegate::logoff() {
  ZuVariables::setUserCode("");
  ZuVariables::setUserPassword("");
  // The selected organisation is marked as not loaded once organisations
  // are stored.
  ZuVariables::setLoggingIn(false);
  auto lib = library();
  if (!lib) return;
  lib->logoffWithOnLogoff([](bool success, const MapLibraryManager::Failure& failure) {
    if (!success) {
      ZuSupportFunctions::showAlertWithTitleAndText("Logout failed", failure ? failure->reason() : "");
      return;
    }
    ZuLogoffSteps::resetOnboarding();
    ZuLogoffSteps::resetKeys();
    ZuLogoffSteps::resetManualRegistration();
    ZuUser::setUsername("");
    ZuLogoffSteps::clearContent();
    backToRootViewController();
  });
}

void ZuAppDelegate::backToRootViewController() {
  ZuLogoffSteps::dismissPresented();
  auto delegate = UIApplication::sharedApplication()->delegate();
  auto window = delegate ? delegate->window() : nullptr;
  auto main = UIStoryboard::storyboardWithName("Main");
  if (window && main) window->setRootViewController(main->instantiateViewControllerWithIdentifier("RootViewController"));
}
