#pragma once
// ZuLokariBuilder: the composition root's building. The one object that
// builds and owns every long-lived manager of the app; nothing else makes
// one. It stands at the top of the app, so it may make the managers of every
// layer, and hands them out through the root's face (app/ZuLokari.h).
//
//   ZuLokariBuilder::install();                    // at start-up, once
//   auto root = ZuStatic::lokari();                // starts it on the first call
//
// Building happens in two stages. The first, when started: the connectivity
// monitor, the device log store, the popup queue and the connection library
// (retried every 1.0 s while the library cannot be made). The second, once,
// as soon as the library is logged on (a logon surviving from an earlier run,
// or the first onLogon): every manager that needs a server or user data.
// The second stage is one-way: log-off leaves every manager in place.
//
// Managers whose subsystems are not in the app yet stay absent, and the
// second stage lists their class names in one device-log entry,
// "ManagersAbsent". Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/ZuLokari.h"

class ZuLokariUpdateManager;
class ZuMapApiUpdateProcessor;

class ZuLokariBuilder : public ZuLokari, public std::enable_shared_from_this<ZuLokariBuilder> {
  struct Passkey {};

 public:
  // The profile modules the library is made with.
  static constexpr const char* kModuleCodes[] = {"Lokari.App", "Device"};

  // Makes a new root the process's root, unstarted, unless it has one.
  static void install();

  explicit ZuLokariBuilder(Passkey) {}

  // Creates the library when it does not exist yet; on failure tries again
  // 1.0 s later, indefinitely.
  void checkMapLibraryManager();
  // Sets the active conversation ids in the edition that has them (at the
  // end of the second stage and on every return to the foreground).
  static void obtainAndSetActiveThreadIds();
  // The second stage; does nothing after its first run.
  void initializeDependentManagers();

  // Library events.
  void onLogon();
  // The log-off's clearing for a log-off without completion.
  void onLogoff();

  bool checkForUpdates() const override;
  void refresh() override;
  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) override;
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) override;
  std::shared_ptr<ZuNotificationManager> getNotificationManager() override;

  // The class names of the second stage's managers that the app does not
  // have yet, in building order.
  const std::vector<std::string>& absentManagers() const { return absentManagers_; }
  // The handler of the library's events, once the second stage has run.
  const std::shared_ptr<ZuMapApiUpdateProcessor>& mapApiUpdateProcessor() const { return updateProcessor_; }

 private:
  void buildFirstStage() override;
  void absent(std::string className);
  // The beacon manager, with the document screen it opens and the base
  // screens' navigation handed to it.
  void buildBeaconManager();

  bool initialized_ = false;
  std::vector<std::string> absentManagers_;
  std::shared_ptr<ZuLokariUpdateManager> updateManager_;
  std::shared_ptr<ZuNotificationManager> notificationManager_;
  // Registered with the library; kept for the life of the root.
  std::shared_ptr<ZuMapApiUpdateProcessor> updateProcessor_;
};
