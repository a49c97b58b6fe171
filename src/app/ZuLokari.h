#pragma once
// ZuLokari: the composition root as the screens see it: the getters of every
// long-lived manager of the app. The building sits at the top of the app
// (app/root/ZuLokariBuilder.h), which installs the root unstarted; the first
// ZuStatic::lokari starts it, so the screens reach the managers without
// linking the code that makes them. The stores and managers themselves never
// reach it: the building hands each the neighbours it uses.
//
//   ZuLokariBuilder::install();                    // at start-up, once
//   auto root = ZuStatic::lokari();                // started on the first call
//   if (auto store = root->getFolderDocumentManager()) store->...;
//
// Every getter returns the manager once built and nothing before; callers
// skip their work on nothing. Managers whose subsystems are not in the app
// yet stay absent: their slots return nothing in every state. Main thread
// only.

#include <memory>
#include <utility>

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
class ZuNotificationManager;
class ZuOrganisationManager;
class ZuPayNLManager;
class ZuPopupManager;
class ZuSharingManager;
class ZuThreadManager;
class ZuUserAssociationsManager;

class ZuLokari {
 public:
  virtual ~ZuLokari() = default;
  ZuLokari(const ZuLokari&) = delete;
  ZuLokari& operator=(const ZuLokari&) = delete;

  // Builds what the root makes at once; does nothing after its first call.
  // ZuStatic::lokari calls it.
  void start();
  // YES once started.
  bool isStarted() const { return started_; }

  // The loading-event registry's; before the second stage NO and nothing.
  virtual bool checkForUpdates() const = 0;
  virtual void refresh() = 0;
  virtual void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) = 0;
  virtual void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) = 0;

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
  // The server's notifications for the application: built on the first ask
  // once the managers that need a server are (its making fetches them);
  // nothing before that.
  virtual std::shared_ptr<ZuNotificationManager> getNotificationManager() = 0;

  std::shared_ptr<UIViewController> getTabBarController() const { return tabBarController_; }
  void setTabBarController(std::shared_ptr<UIViewController> controller) { tabBarController_ = std::move(controller); }
  std::shared_ptr<UIViewController> getCustomTabBarController() const { return customTabBarController_; }
  void setCustomTabBarController(std::shared_ptr<UIViewController> controller) {
    customTabBarController_ = std::move(controller);
  }

 protected:
  ZuLokari() = default;

  // The first stage of the building; called once, by start.
  virtual void buildFirstStage() = 0;

  std::shared_ptr<ZuInternetConnection> internetConnection_;
  std::shared_ptr<ZuLogManager> logManager_;
  std::shared_ptr<ZuPopupManager> popupManager_;
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuPayNLManager> payNLManager_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  std::shared_ptr<MapNarrowcastManager> narrowcastManager_;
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

 private:
  bool started_ = false;
};
