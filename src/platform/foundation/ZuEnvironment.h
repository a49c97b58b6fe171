#pragma once
// ZuEnvironment: the one owner of the process's platform services: the main
// run loop, the HTTP client, the notification centre, the random source, the
// main bundle (whose information dictionary is the edition's configuration),
// the standard user defaults, the background URL session, the device's
// network, its push service and the file layer's fault seam; and the
// services of the layers above (the application, the main screen, the
// location services, the app's state, ...) in slots keyed by their type.
//
// It lives at the base of the link graph so that one object owns them all,
// and names no layer above it: each layer fills and reads its own slots
// through its classes' accessors (UIScreen::mainScreen(),
// ZuScreenEnvironment::shared(), ...), which ask for the slot of their type
// and make a default service in it on first use. The HTTP client and the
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
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/foundation/ZuInstalled.h"

class NSBundle;
class NSNotificationCenter;
class NSRunLoop;
class ZuClock;
class NSURLSession;
class NSUserDefaults;
class ZuDeviceNetwork;
class ZuHttpClient;
class ZuPushService;
class ZuRandomSource;
class ZuPushMessagingClient;
class ZuCrashReporter;
class ZuFileFaults;

class ZuEnvironment {
 public:
  // The installed environment; an empty one is installed first when there is
  // none (tools and tests that never install one get the defaults).
  static std::shared_ptr<ZuEnvironment> current();
  // Installs `environment` (null: none) and answers the one it replaces.
  static std::shared_ptr<ZuEnvironment> install(std::shared_ptr<ZuEnvironment> environment);
  // The environment of a real process: a main run loop on `clock` (none: the
  // real clock), belonging to the calling thread, and the libcurl HTTP
  // client. Call it before starting other threads: it also initialises
  // libxml2.
  static std::shared_ptr<ZuEnvironment> makeForProcess(std::shared_ptr<ZuClock> clock = nullptr);

  ZuEnvironment() = default;
  // Releases the typed slots newest first, then the foundation's own.
  ~ZuEnvironment();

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
  // Empty outside tests of crashes and full disks (ZuFileFaults.h).
  ZuInstalled<ZuFileFaults> fileFaults;

  // The slot of a service of a layer above the foundation, keyed by its
  // type; made empty on first use. T must be complete where this is called,
  // so only the layer that defines T calls it.
  template <class T>
  ZuInstalled<T>& slot() {
    std::lock_guard lock(slotsMutex_);
    const std::type_index key(typeid(T));
    for (const auto& [type, held] : slots_) {
      if (type == key) return *std::static_pointer_cast<ZuInstalled<T>>(held);
    }
    auto made = std::make_shared<ZuInstalled<T>>();
    slots_.emplace_back(key, made);
    return *made;
  }

  // Flushes to disk (of a file or a folder) made by file writes
  // (NSData::diskFlushCount), so tests and benchmarks see what a write pays.
  std::atomic<std::uint64_t> diskFlushes{0};
  // Whether a flush waits for the disk's sync. Tests turn it off (testing/
  // ZuTaskEnvironment.h): the crashes they check are the fault seam's, which
  // no sync changes, and on a slow disk the syncs were most of their time.
  // A flush is counted either way.
  std::atomic<bool> flushesReachTheDisk{true};

 private:
  std::mutex slotsMutex_;
  // In the order of their first use.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> slots_;
};
