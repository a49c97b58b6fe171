#pragma once
// ZuAppDelegate: the application delegate. Prepares the app at launch and
// receives every later life-cycle event, notification and incoming URL of
// the process, and runs the log-off that ends with the storyboard's root
// screen.
//
//   auto delegate = std::make_shared<ZuAppDelegate>();   // installs the root, unstarted
//   UIApplication::sharedApplication()->setDelegate(delegate);
//   delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});
//   delegate->applicationDidBecomeActive(app);           // the first hook makes the root
//
// The launch does not make the composition root: the first hook, the first
// screen's wait for the library or a local notification at launch does,
// through ZuStatic::lokari. Every hook passes the event to the library's
// hook of the same name first; while there is no library the rest of the
// hook still runs. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ZuPushNotificationRegistrar.h"
#include "organisations/ZuDocumentAdvertisementViewerUpdateHandler.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/ZuPushMessagingClient.h"
#include "platform/foundation/ZuValue.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "runtime/ZuFiles.h"

class CLLocationManager;
class MapBeaconLocation;
class MapBeaconRegion;
class UIWindow;
class ZuLockScreenView;
class UILocalNotification;

class ZuAppDelegate : public UIApplicationDelegate,
                      public CLLocationManagerDelegate,
                      public ZuPushMessagingDelegate,
                      public ZuPushNotificationRegistrar,
                      public ZuDocumentAdvertisementViewerUpdateHandler,
                      public std::enable_shared_from_this<ZuAppDelegate> {
 public:
  // The launch option of the local notification that started the app: a
  // std::shared_ptr<UILocalNotification>.
  static constexpr const char* kLaunchOptionsLocalNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";
  // The launch option present when the system started the app for a
  // location event; its value is not read.
  static constexpr const char* kLaunchOptionsLocationKey = "UIApplicationLaunchOptionsLocationKey";
  // The options of an incoming URL that name the app that sent it (a text)
  // and what that app added to it.
  static constexpr const char* kOpenURLOptionsSourceApplicationKey = "UIApplicationOpenURLOptionsSourceApplicationKey";
  static constexpr const char* kOpenURLOptionsAnnotationKey = "UIApplicationOpenURLOptionsAnnotationKey";
  // The system's fetch results and presentation options.
  enum class BackgroundFetchResult { NewData = 0, NoData = 1, Failed = 2 };
  using OnFetchCompletion = std::function<void(BackgroundFetchResult)>;
  using OnPresentation = std::function<void(int options)>;
  using OnCompletion = std::function<void()>;

  // How long the system's completion handlers of notifications are held.
  static constexpr auto kNotificationCompletionDelay = std::chrono::seconds(25);

  // Installs the composition root, unstarted, unless the environment has one.
  ZuAppDelegate();

  std::shared_ptr<UIWindow> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }

  // ---- Launch

  // Prepares settings, stores and the outside services (map service, push
  // messaging, crash reporter, Facebook client), styles every navigation
  // bar and, without a main storyboard, shows the code-built start. Always
  // YES.
  bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                const LaunchOptions& options) override;
  // With push messaging in the build, configures the push-messaging client
  // with this delegate as its delegate.
  void startFirebase();
  // The orientations of the device stored at launch: face up portrait only,
  // face down upside down only, landscape left and right the other
  // landscape, anything else all four.
  UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      const std::shared_ptr<UIApplication>& application, const std::shared_ptr<UIWindow>& window) const;

  // ---- Life cycle

  void applicationWillResignActive(const std::shared_ptr<UIApplication>& application) override;
  void applicationDidEnterBackground(const std::shared_ptr<UIApplication>& application) override;
  void applicationWillEnterForeground(const std::shared_ptr<UIApplication>& application) override;
  void applicationDidBecomeActive(const std::shared_ptr<UIApplication>& application) override;
  void applicationWillTerminate(const std::shared_ptr<UIApplication>& application);

  // ---- Lock screen

  // Shows the lock screen when the build has one, the app was away long
  // enough and the library is logged on.
  void checkLockScreen();
  // Made once, then shown again and brought to the front.
  void showLockScreen();
  const std::shared_ptr<ZuLockScreenView>& lockScreenView() const { return lockScreenView_; }

  // ---- Push registration and tokens

  void registerForPushNotifications();
  void registerForPushNotificationsWithDelegate(std::weak_ptr<ZuPushNotificationRegisterDelegate> delegate) override;
  // The platform's device token goes to the push-messaging client; with a
  // sender id, the client's registration token for it is stored (none
  // removes the stored one) and given to the library when there is one.
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken);
  // The push-messaging client's new token: stored, given to the library
  // when there is one, and the registration delegate told.
  void messagingDidReceiveRegistrationToken(const std::optional<std::string>& token) override;
  void applicationDidFailToRegisterForRemoteNotificationsWithError(const NSError& error);

  // ---- Notifications

  // Records the application state, hands the payload to the library and
  // tells the screen presented over the root that it appeared again.
  void applicationDidReceiveRemoteNotification(const std::shared_ptr<UIApplication>& application,
                                               const ZuValue::Dictionary& userInfo);
  // The same; the completion runs 25 s later with new data.
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(const std::shared_ptr<UIApplication>& application,
                                                                     const ZuValue::Dictionary& userInfo,
                                                                     OnFetchCompletion completion);
  // A notification while the app is in front: to the library; the
  // completion runs 25 s later with no presentation options.
  void userNotificationCenterWillPresentNotificationWithCompletionHandler(const ZuValue::Dictionary& userInfo,
                                                                         OnPresentation completion);
  // The user opened a notification: to the library; the completion runs
  // 25 s later.
  void userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(const ZuValue::Dictionary& userInfo,
                                                                                OnCompletion completion);
  // "DocumentPushed" opens the document through the screens'
  // "OnOpenPushedDocument"; "BeaconLocationMessage" goes to the beacon
  // manager: a banner while the app was in front, else the document.
  void applicationDidReceiveLocalNotification(const std::shared_ptr<UIApplication>& application,
                                              const std::shared_ptr<UILocalNotification>& notification) override;

  // ---- Beacon regions

  // Made at launch only when the system started the app for a location
  // event; its region events come here.
  const std::shared_ptr<CLLocationManager>& locationManager() const { return locationManager_; }
  // Handled only in the background, never for the wake-up region "region".
  // A single beacon is stored once; a group ("*" in the identifier) is
  // counted on every entry.
  void locationManagerDidEnterRegion(CLLocationManager& manager, const std::shared_ptr<CLRegion>& region) override;
  // A single beacon is removed; a group is removed only when it was entered
  // more than once.
  void locationManagerDidExitRegion(CLLocationManager& manager, const std::shared_ptr<CLRegion>& region) override;
  // The stored beacons and groups, in file-name order (none before launch).
  std::vector<std::shared_ptr<MapBeaconRegion>> getBeaconRegions() const;
  std::vector<std::shared_ptr<MapBeaconLocation>> getBeaconLocations() const;
  std::shared_ptr<MapBeaconRegion> getBeaconRegionWithIdentifier(const std::string& identifier) const;
  std::shared_ptr<MapBeaconLocation> getBeaconLocationWithIdentifier(const std::string& identifier) const;
  // Deletes the stored group of the same identifier.
  void removeBeaconLocation(const MapBeaconLocation& location);
  static bool isAppInBackground();

  // ---- Incoming URLs

  bool applicationOpenURLOptions(const std::shared_ptr<UIApplication>& application, const std::string& url,
                                 const ZuValue::Dictionary& options);
  bool applicationOpenURLSourceApplicationAnnotation(const std::shared_ptr<UIApplication>& application,
                                                     const std::string& url,
                                                     const std::optional<std::string>& sourceApplication,
                                                     const ZuValue& annotation);
  // In this order: the payment return (scheme "PayNLURLScheme") reaches the
  // payment manager; else a URL the LinkedIn client takes, or one whose
  // scheme begins with "fb", is the social client's and answers what it
  // answers. Then a link to the host "PasswordResetHost" with the path
  // "/rpw/<user code>/<temporary password>" replaces the window's screens
  // with the forced password change, and the answer is YES.
  bool shouldOpenURLApplicationSourceApplicationAnnotationOptions(const std::string& url,
                                                                 const std::shared_ptr<UIApplication>& application,
                                                                 const std::optional<std::string>& sourceApplication,
                                                                 const ZuValue& annotation,
                                                                 const ZuValue::Dictionary& options);

  // ---- Start-up advertisement

  // Called by the organisation-loading screen once the organisation is
  // selected: while the start-up flag is set, covers the window with a
  // full-screen advertisement of type "AdStartup" in the active languages.
  void showAdvertisement();
  // YES once the application has finished launching with this delegate.
  bool hasLaunched() const { return launched_; }
  // The advertisement is done: never again in this process.
  void onAdvertisementShown() override;

  // ---- Log-off

  // Logs the library off; when the server has answered the unlink, clears
  // the user's state and puts the storyboard's "RootViewController" back,
  // or shows "Logout failed" and clears nothing.
  static void logoff();
  // Dismisses what the window's root screen presents and, in a build that
  // starts from the storyboard ("UIMainStoryboardFile"), makes the "Main"
  // storyboard's "RootViewController" the window's root; a build without
  // one goes back to its code-built start.
  static void backToRootViewController();
  // The idle time-out: unless an organisation page shows, opens the side
  // menu's first row and empties every answer store.
  static void onIdleTimeout();

 private:
  void openPasswordResetLink(const std::string& url);
  static void styleNavigationBars();

  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<CLLocationManager> locationManager_;
  // Opened at launch.
  std::optional<ZuFiles> enteredBeaconLocations_;
  std::optional<ZuFiles> enteredBeaconRegions_;
  std::shared_ptr<ZuLockScreenView> lockScreenView_;
  std::weak_ptr<ZuPushNotificationRegisterDelegate> pushNotificationRegisterDelegate_;
  bool launched_ = false;
};
