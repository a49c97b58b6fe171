#pragma once
// ZuLokari: the composition root. The one object that builds and owns every
// long-lived manager of the app and hands them out; nothing else makes one.
//
//   ZuLokari::install();                           // at start-up, once
//   auto root = ZuStatic::lokari();                // made on the first call
//   if (auto store = root->getFolderDocumentManager()) store->...;
//
// Building happens in two stages. The first, at creation: the connectivity
// monitor, the device log store, the popup queue and the connection library
// (retried every 1.0 s while the library cannot be made). The second, once,
// as soon as the library is logged on (a logon surviving from an earlier run,
// or the first onLogon): every manager that needs a server or user data.
// The second stage is one-way: log-off leaves every manager in place.
//
// Every getter returns the manager once built and nothing before; callers
// skip their work on nothing. Managers whose subsystems are not in the app
// yet stay absent: their slots return nothing in every state, and the
// second stage lists their class names in one device-log entry,
// "ManagersAbsent". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/MapUpdateHandler.h"

class MapLibraryManager;
class MapNarrowcastManager;
class UIViewController;
class ZuDocumentAdvertisementsManager;
class ZuDocumentManager;
class ZuFileManager;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuInternetConnection;
class ZuLocationMessageManager;
class ZuLogManager;
class ZuLokariBeaconManager;
class ZuLokariFolderDocumentManager;
class ZuLokariManager;
class ZuLokariUpdateHandler;
class ZuLokariUpdateManager;
class ZuMapApiUpdateProcessor;
class ZuNotificationManager;
class ZuOrganisationManager;
class ZuPayNLManager;
class ZuPopupManager;
class ZuSharingManager;
class ZuThreadManager;
class ZuUserAssociationsManager;

class ZuLokari : public MapUpdateHandler, public std::enable_shared_from_this<ZuLokari> {
  struct Passkey {};

 public:
  // The profile modules the library is made with.
  static constexpr const char* kModuleCodes[] = {"Lokari.App", "Device"};

  // Makes ZuStatic::lokari build this root on its first call, in the
  // installed environment.
  static void install();

  explicit ZuLokari(Passkey) {}

  // Creates the library when it does not exist yet; on failure tries again
  // 1.0 s later, indefinitely.
  void checkMapLibraryManager();
  // The second stage; does nothing after its first run.
  void initializeDependentManagers();

  // Library events.
  void onLogon() override;
  // The log-off's clearing for a log-off without completion.
  void onLogoff() override;

  // The loading-event registry's; before the second stage NO and nothing.
  bool checkForUpdates() const;
  void refresh();
  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);

  // Sets the active conversation ids in the edition that has them; no
  // edition of the app does yet.
  static void obtainAndSetActiveThreadIds() {}

  const std::shared_ptr<MapLibraryManager>& getMapLibraryManager() const { return library_; }
  const std::shared_ptr<ZuInternetConnection>& getInternetConnectionManager() const { return internetConnection_; }
  const std::shared_ptr<ZuLogManager>& getLogManager() const { return logManager_; }
  const std::shared_ptr<ZuPopupManager>& getPopupManager() const { return popupManager_; }
  const std::shared_ptr<ZuPayNLManager>& getPayNLManager() const { return payNLManager_; }
  const std::shared_ptr<ZuLocationMessageManager>& getLocationMessageManager() const {
    return locationMessageManager_;
  }
  const std::shared_ptr<MapNarrowcastManager>& getNarrowcastManager() const { return narrowcastManager_; }
  const std::shared_ptr<ZuOrganisationManager>& getOrganisationManager() const { return organisationManager_; }
  const std::shared_ptr<ZuFileManager>& getFileManager() const { return fileManager_; }
  const std::shared_ptr<ZuDocumentManager>& getDocumentManager() const { return documentManager_; }
  const std::shared_ptr<ZuLokariBeaconManager>& getBeaconManager() const { return beaconManager_; }
  const std::shared_ptr<ZuFolderDocumentManager>& getFolderDocumentManager() const { return folderDocumentManager_; }
  const std::shared_ptr<ZuFolderDocumentObjectManager>& getFolderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }
  const std::shared_ptr<ZuDocumentAdvertisementsManager>& getDocumentAdvertisementsManager() const {
    return documentAdvertisementsManager_;
  }
  const std::shared_ptr<ZuThreadManager>& getThreadManager() const { return threadManager_; }
  const std::shared_ptr<ZuLokariManager>& getLokariManager() const { return lokariManager_; }
  const std::shared_ptr<ZuLokariFolderDocumentManager>& getLokariFolderDocumentManager() const {
    return lokariFolderDocumentManager_;
  }
  const std::shared_ptr<ZuUserAssociationsManager>& getUserAssociationsManager() const {
    return userAssociationsManager_;
  }
  const std::shared_ptr<ZuSharingManager>& getSharingManager() const { return sharingManager_; }
  // There is no notification manager: always nothing.
  std::shared_ptr<ZuNotificationManager> getNotificationManager() const { return nullptr; }

  std::shared_ptr<UIViewController> getTabBarController() const { return tabBarController_; }
  void setTabBarController(std::shared_ptr<UIViewController> controller) { tabBarController_ = std::move(controller); }
  std::shared_ptr<UIViewController> getCustomTabBarController() const { return customTabBarController_; }
  void setCustomTabBarController(std::shared_ptr<UIViewController> controller) {
    customTabBarController_ = std::move(controller);
  }

  // The class names of the second stage's managers that the app does not
  // have yet, in building order.
  const std::vector<std::string>& absentManagers() const { return absentManagers_; }

 private:
  void buildFirstStage();
  void absent(std::string className);

  bool initialized_ = false;
  std::vector<std::string> absentManagers_;

  std::shared_ptr<ZuInternetConnection> internetConnection_;
  std::shared_ptr<ZuLogManager> logManager_;
  std::shared_ptr<ZuPopupManager> popupManager_;
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuPayNLManager> payNLManager_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  std::shared_ptr<MapNarrowcastManager> narrowcastManager_;
  std::shared_ptr<ZuMapApiUpdateProcessor> updateProcessor_;
  std::shared_ptr<ZuLokariUpdateManager> updateManager_;
  std::shared_ptr<ZuOrganisationManager> organisationManager_;
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuLokariBeaconManager> beaconManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuDocumentAdvertisementsManager> documentAdvertisementsManager_;
  std::shared_ptr<ZuThreadManager> threadManager_;
  std::shared_ptr<ZuLokariManager> lokariManager_;
  std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager_;
  std::shared_ptr<ZuUserAssociationsManager> userAssociationsManager_;
  std::shared_ptr<ZuSharingManager> sharingManager_;
  std::shared_ptr<UIViewController> tabBarController_;
  std::shared_ptr<UIViewController> customTabBarController_;
};
