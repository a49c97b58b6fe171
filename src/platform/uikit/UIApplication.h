#pragma once
// UIApplication: the running app: its delegate, its key window, whether it is
// in front, and the status bar's orientation. One per environment
// (ZuEnvironment.h), made on first use; each test environment has a fresh one:
//
//   UIApplication::sharedApplication()->setDelegate(appDelegate);
//
// Only valid on the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UIResponder.h"

class UIApplication;
class UILocalNotification;
class UITouch;
class UIWindow;

enum class UIApplicationState { Active = 0, Inactive = 1, Background = 2 };
// Dark text for light bars, or light text for dark ones.
enum class UIStatusBarStyle { Default = 0, LightContent = 1 };

// The notifications of the app's moves to the background and back, on the
// default notification centre.
inline constexpr const char* UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
// Opens the app's page of the system settings.
inline constexpr const char* UIApplicationOpenSettingsURLString = "app-settings:";

// What the toolkit asks of the app's delegate.
class UIApplicationDelegate {
 public:
  // Why the system started the app, by launch-options key; empty for a plain
  // start.
  using LaunchOptions = std::map<std::string, std::any>;

  virtual ~UIApplicationDelegate() = default;
  // The app's main window, or empty.
  virtual std::shared_ptr<UIWindow> window() const = 0;
  // Set by the application main when it makes the main storyboard's window.
  virtual void setWindow(std::shared_ptr<UIWindow> /*window*/) {}

  // Called once, before the main run loop runs.
  virtual bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& /*application*/,
                                                        const LaunchOptions& /*options*/) {
    return true;
  }
  // Called when the app comes to the front, the first time right after launch.
  virtual void applicationDidBecomeActive(const std::shared_ptr<UIApplication>& /*application*/) {}
  // The moves to the background and back (UIApplication::enterBackground,
  // enterForeground), in this order of calls.
  virtual void applicationWillResignActive(const std::shared_ptr<UIApplication>& /*application*/) {}
  virtual void applicationDidEnterBackground(const std::shared_ptr<UIApplication>& /*application*/) {}
  virtual void applicationWillEnterForeground(const std::shared_ptr<UIApplication>& /*application*/) {}
  // A local notification fired while the app is in front, or the person
  // opened one from outside the app.
  virtual void applicationDidReceiveLocalNotification(const std::shared_ptr<UIApplication>& /*application*/,
                                                      const std::shared_ptr<UILocalNotification>& /*notification*/) {}
};

class UIApplication : public UIResponder, public std::enable_shared_from_this<UIApplication> {
 public:
  using DelegateFactory = std::function<std::shared_ptr<UIApplicationDelegate>()>;

  static std::shared_ptr<UIApplication> sharedApplication();
  // Replaces the application; an empty pointer installs a fresh default.
  static void setSharedApplication(std::shared_ptr<UIApplication> application);

  // Held strongly, as the platform does for the app delegate.
  const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

  // The delegate classes the application main can make by name, as the
  // platform finds a class by its name; the app registers its own.
  void registerDelegateClassWithName(const std::string& name, DelegateFactory factory);
  // A new delegate of the class of that name, or empty when none is registered.
  std::shared_ptr<UIApplicationDelegate> makeDelegateOfClassWithName(const std::string& name) const;

  std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
  void setKeyWindow(std::weak_ptr<UIWindow> window) { keyWindow_ = std::move(window); }

  UIApplicationState applicationState() const { return state_; }
  void setApplicationState(UIApplicationState state) { state_ = state; }
  // The person leaves the app: the delegate hears it resign and enter the
  // background, the state becomes Background, then
  // UIApplicationDidEnterBackgroundNotification is posted. Nothing when
  // already in the background.
  void enterBackground();
  // The person returns: UIApplicationWillEnterForegroundNotification is
  // posted, the delegate hears it, the state becomes Active and the delegate
  // hears it become active. Nothing when not in the background.
  void enterForeground();

  // Whether the device keeps its screen on: off, the system dims and locks
  // it after a while without touches; a screen that records or plays turns
  // it on.
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

  // The number on the app's icon.
  long applicationIconBadgeNumber() const { return badgeNumber_; }
  void setApplicationIconBadgeNumber(long number) { badgeNumber_ = number; }
  // How often the system may wake the app to fetch, in seconds; the
  // platform's minimum is 0.
  static constexpr double kBackgroundFetchIntervalMinimum = 0;
  double minimumBackgroundFetchInterval() const { return backgroundFetchInterval_; }
  void setMinimumBackgroundFetchInterval(double seconds) { backgroundFetchInterval_ = seconds; }
  // Leaves the app for the URL's own app; a headless process only keeps
  // the URLs it was asked to open.
  bool openURL(const std::string& url) {
    openedURLs_.push_back(url);
    return true;
  }
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  // Whether an app of the device takes the URL: any URL but those of a
  // scheme that a test refused.
  bool canOpenURL(const std::string& url) const { return !refusedURLSchemes_.contains(url.substr(0, url.find(':'))); }
  // No app of the device takes URLs of that scheme ("tel"); for tests.
  void refuseURLScheme(std::string scheme) { refusedURLSchemes_.insert(std::move(scheme)); }
  // Background tasks: time the app asks for to finish work after it leaves
  // the foreground. The handler runs when the platform ends that time
  // (expireBackgroundTasks, which tests call); the app ends each task itself.
  using UIBackgroundTaskIdentifier = std::uint64_t;
  static constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;
  UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
  void endBackgroundTask(UIBackgroundTaskIdentifier identifier) { backgroundTasks_.erase(identifier); }
  std::size_t backgroundTaskCount() const { return backgroundTasks_.size(); }
  void expireBackgroundTasks();
  // Seconds of background time left; the platform's largest value until a test says otherwise.
  double backgroundTimeRemaining() const { return backgroundTimeRemaining_; }
  void setBackgroundTimeRemaining(double seconds) { backgroundTimeRemaining_ = seconds; }

  // Local notifications. A notification fires at its fire date on the main
  // loop's clock (at once when it has none or it is past): it leaves the
  // scheduled list, joins those the notification centre shows and, while
  // the app is active, reaches the delegate. Presenting fires at once, on
  // the next turn of the loop; nothing fires within the call.
  void presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification);
  void scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
  // Those not yet fired, in scheduling order.
  std::vector<std::shared_ptr<UILocalNotification>> scheduledLocalNotifications() const;
  void cancelLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
  void cancelAllLocalNotifications();
  // Those fired, oldest first: what the notification centre shows.
  const std::vector<std::shared_ptr<UILocalNotification>>& deliveredLocalNotifications() const {
    return deliveredLocalNotifications_;
  }
  // The person opens a delivered notification from outside the app: the
  // delegate hears of it.
  void openLocalNotification(const std::shared_ptr<UILocalNotification>& notification);

  UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(UIInterfaceOrientation orientation) { statusBarOrientation_ = orientation; }
  // Set by the app, or at launch from the bundle's "UIStatusBarStyle"
  // ("UIStatusBarStyleLightContent").
  UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(UIStatusBarStyle style) { statusBarStyle_ = style; }
  // A banner over the top of the window hides the status bar while it shows.
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  // The status bar's height: 20 points on a phone without a notch, 44 with
  // one; set by the device's stand-in or a test.
  CGFloat statusBarHeight() const { return statusBarHeight_; }
  void setStatusBarHeight(CGFloat height) { statusBarHeight_ = height; }

  // Delivers a touch phase to the view it began in. Routing an event asks
  // each link of the chain from that view for its next responder, as the
  // platform does, so screens see every touch that passes through them.
  // A touch lifted inside the nearest view (from the touched one up) that
  // has an enabled tap recognizer runs its recognizers instead, and the
  // touched view hears it as cancelled.
  void sendEvent(UITouch& touch);

  // The end of the responder chain.
  std::shared_ptr<UIResponder> nextResponder() override { return nullptr; }

 private:
  std::shared_ptr<UIApplicationDelegate> delegate_;
  std::map<std::string, DelegateFactory> delegateClasses_;
  std::weak_ptr<UIWindow> keyWindow_;
  UIApplicationState state_ = UIApplicationState::Active;
  UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientation::Portrait;
  UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
  bool idleTimerDisabled_ = false;
  bool statusBarHidden_ = false;
  CGFloat statusBarHeight_ = 20;
  long badgeNumber_ = 0;
  double backgroundFetchInterval_ = -1;
  double backgroundTimeRemaining_ = std::numeric_limits<double>::max();
  std::vector<std::string> openedURLs_;
  void fireLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
  // The loop task of each scheduled notification, in scheduling order.
  std::vector<std::pair<std::shared_ptr<UILocalNotification>, std::uint64_t>> scheduledLocalNotifications_;
  std::vector<std::shared_ptr<UILocalNotification>> deliveredLocalNotifications_;
  std::set<std::string> refusedURLSchemes_;
  std::map<UIBackgroundTaskIdentifier, std::function<void()>> backgroundTasks_;
  UIBackgroundTaskIdentifier lastBackgroundTask_ = UIBackgroundTaskInvalid;
};
