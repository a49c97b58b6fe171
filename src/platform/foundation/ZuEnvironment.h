#pragma once
// ZuEnvironment: the one owner of the process's platform services: the main
// run loop, the HTTP client, the notification centre, the random source, the
// main bundle (whose information dictionary is the edition's configuration),
// the standard user defaults, the background URL session, the device's
// network and its push service; and, filled by the layers above, the application, the device, the main screen, the asset catalogue,
// the storyboards, the location services, the social sign-in services and the hooks the base screens use of
// the app around them.
//
// It lives at the base of the link graph so that one object owns them all.
// The upper layers' slots are only named here (forward declarations); each
// layer fills and reads its own slots through its classes' accessors
// (UIScreen::mainScreen(), ZuScreenEnvironment::shared(), ...), which make a
// default service in an empty slot on first use. The HTTP client and the
// main run loop have no default: start-up chooses them.
//
// Start-up installs one environment for the life of the process; a test
// installs a fresh one through its task environment (testing/
// ZuTaskEnvironment.h), which puts the previous one back when it ends:
//
//   auto environment = ZuEnvironment::makeForProcess();   // in main()
//   ZuEnvironment::install(environment);
//   environment->mainRunLoop.get()->run();
//
// This is the process's only mutable static. Every slot is safe from any
// thread; the services themselves say which thread they belong to.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/foundation/ZuInstalled.h"

class NSBundle;
class NSNotificationCenter;
class NSRunLoop;
class NSURLSession;
class NSUserDefaults;
class ZuDeviceNetwork;
class ZuHttpClient;
class ZuPushService;
class ZuRandomSource;
class ZuPushMessagingClient;
class ZuCrashReporter;
// The UI kit's.
class UIApplication;
class UIDevice;
class UINavigationBar;
class UIAssetCatalog;
class UIScreen;
struct UIStoryboardRegistry;
// The UI layer's.
struct ZuScreenEnvironment;
// The map service's.
class ZuMapService;
// The location kit's.
class CLLocationServices;
// The social sign-in services'.
class ZuSocialNetworks;
// The app's.
struct ZuAppState;

class ZuEnvironment {
 public:
  // The installed environment; an empty one is installed first when there is
  // none (tools and tests that never install one get the defaults).
  static std::shared_ptr<ZuEnvironment> current();
  // Installs `environment` (null: none) and answers the one it replaces.
  static std::shared_ptr<ZuEnvironment> install(std::shared_ptr<ZuEnvironment> environment);
  // The environment of a real process: a main run loop on the real clock,
  // belonging to the calling thread, and the libcurl HTTP client. Call it
  // before starting other threads: it also initialises libxml2.
  static std::shared_ptr<ZuEnvironment> makeForProcess();

  ZuInstalled<NSRunLoop> mainRunLoop;
  ZuInstalled<ZuHttpClient> httpClient;
  ZuInstalled<NSNotificationCenter> notificationCenter;
  ZuInstalled<ZuRandomSource> randomSource;
  ZuInstalled<NSBundle> mainBundle;
  ZuInstalled<NSUserDefaults> userDefaults;
  ZuInstalled<NSURLSession> backgroundSession;
  ZuInstalled<ZuDeviceNetwork> deviceNetwork;
  ZuInstalled<ZuPushService> pushService;
  ZuInstalled<ZuPushMessagingClient> pushMessagingClient;
  ZuInstalled<ZuCrashReporter> crashReporter;

  ZuInstalled<UIApplication> application;
  ZuInstalled<UIDevice> device;
  ZuInstalled<UIScreen> mainScreen;
  ZuInstalled<UIAssetCatalog> assetCatalog;
  ZuInstalled<UIStoryboardRegistry> storyboards;
  ZuInstalled<UINavigationBar> navigationBarAppearance;

  ZuInstalled<ZuScreenEnvironment> screenEnvironment;

  ZuInstalled<CLLocationServices> locationServices;

  ZuInstalled<ZuMapService> mapService;

  ZuInstalled<ZuSocialNetworks> socialNetworks;
  ZuInstalled<ZuAppState> appState;

  // Flushes to disk (of a file or a folder) made by file writes
  // (NSData::diskFlushCount), so tests and benchmarks see what a write pays.
  std::atomic<std::uint64_t> diskFlushes{0};
};
