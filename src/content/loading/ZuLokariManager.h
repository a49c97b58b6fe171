#pragma once
// ZuLokariManager: the content languages of the build with the active ones,
// chosen from the device language at start, and the check that the signed-in
// user code is still valid, which logs the user off when the server says it
// is not. It walks the selected organisation's folders through the file
// store: the root's sub-folders give the organisation its folder ids per
// kind of content, the documents of the folders that want them are loaded,
// and the registry's handlers hear onLokariFilesLoaded once every folder
// asked for has answered and no document load is pending for them. It asks
// the location message store for the messages of the library's beacon
// geofences. Handlers of the loading events register here and reach the
// loading-event registry.
//
//   auto lokari = std::make_shared<ZuLokariManager>(library, updateManager);
//   lokari->checkUserCodeState();                        // once at start
//   lokari->checkUserCodeStateWithIntervalCheck(true);   // on each foreground
//   store->queryDocuments...(ids, lokari->getActiveLanguagesAsNumbers(), ...);
//   lokari->setDocumentManagerFileManagerOrganisationManager(documents, files, organisations);
//   lokari->loadOrganisationRootFolder();                // walks the whole tree
//   lokari->setLocationMessageManager(locationMessages);  // asks for the beacons' messages
//
// The languages live in the caches store "ZuLokariLanguages", one archived
// ZuLokariLanguage per upper-cased code; the moment of the last answered
// check in the user default "USER_CODE_CHECK_DATE". Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/loading/ZuLokariLanguage.h"
#include "runtime/ZuFiles.h"

class MapGeofence;
class MapLibraryManager;
class ZuDocumentManager;
class ZuFileManager;
class ZuFolder;
class ZuLocationMessageManager;
class ZuLokariFolderWalkListener;
class ZuLokariGeofenceListener;
class ZuLokariUpdateHandler;
class ZuLokariUpdateManager;
class ZuOrganisationManager;

class ZuLokariManager : public std::enable_shared_from_this<ZuLokariManager> {
 public:
  using Languages = std::vector<std::shared_ptr<ZuLokariLanguage>>;

  static constexpr const char* kUserCodeCheckDateKey = "USER_CODE_CHECK_DATE";
  static constexpr std::int64_t kDefaultCheckIntervalInMinutes = 1440;

  // Opens the language store and chooses the active language: among all
  // stored languages (unless "StartupDisableLanguageCheck" is YES), or, when
  // the store is empty, among the available ones. `library` may be empty:
  // then no user code is ever checked.
  ZuLokariManager(std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuLokariUpdateManager> updateManager);

  // ---- Languages

  // The language of a code, upper-cased first, active; an unknown code gets
  // an empty name and number 3.
  static std::shared_ptr<ZuLokariLanguage> getLanguageForLanguageWithCode(const std::string& code);
  // "AvailableLanguages" of the bundle, in its order; none when missing.
  Languages getAvailableLanguages() const;
  // Stores every available language that is missing or has another name or
  // number (active), then answers the whole store in file-name order.
  Languages getLanguages();
  Languages getActiveLanguages();
  std::vector<std::int32_t> getActiveLanguagesAsNumbers();
  // Changes the stored language of that file name, if any, and always marks
  // the folder counters stale.
  void setLanguageWithCodeLanguageActive(const std::string& code, bool languageActive);
  // The device language, else English, becomes the only active one: among
  // the active languages, or among all of them.
  void initializeLanguages();
  void checkActiveLanguage();

  // ---- The user-code check

  void checkUserCodeState();
  // With the interval test, nothing happens while the last answered check is
  // less than the interval old.
  void checkUserCodeStateWithIntervalCheck(bool intervalCheck);
  // "UserCodeCheckInterval" of the profile module "Device", else 1440.
  std::int64_t getCheckIntervalInMinutes() const;

  // ---- Handlers of the loading events

  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  // The registry's entered beacon regions, "UUID.minor.major" each.
  std::vector<std::string> getEnteredGeofenceCodes() const;

  // ---- The folder walk through the file store

  // The stores the walk asks and reads; from now on the manager hears the
  // file store's folder replies and the document store's folder loads.
  void setDocumentManagerFileManagerOrganisationManager(std::shared_ptr<ZuDocumentManager> documentManager,
                                                        std::shared_ptr<ZuFileManager> fileManager,
                                                        std::shared_ptr<ZuOrganisationManager> organisationManager);
  // Asks the file store for the organisation's root folder (the empty id),
  // whose reply walks on into its sub-folders.
  void loadOrganisationRootFolder();
  // Remember the id as that kind of folder, then walk it.
  void loadOrganisationOrganisationFolderWithFolderId(const std::string& folderId);
  void loadOrganisationNewsFolderWithFolderId(const std::string& folderId);
  void loadOrganisationSharedFolderWithFolderId(const std::string& folderId);
  void loadOrganisationAdsFolderWithFolderId(const std::string& folderId);
  void loadFolderWithFolderId(const std::string& folderId);
  // A folder reply of the file store; one that nobody here asked for is
  // ignored, and a failed one leaves its id waiting.
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder);
  // The root's sub-folders by type give the selected organisation its
  // folder flags and ids ("News" only by the names "News" and "Ads", the
  // configured "CustomRootFolderName" type its custom root folder), which is
  // stored; flags are only ever set. Any other folder changes nothing.
  void checkAuthorizationForFoldersWithFolder(const ZuFolder& folder);
  // The document store loaded (or failed to load) the documents of a folder
  // the walk asked for: the media of the folders that want them are
  // downloaded.
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                      const std::string& folderId, bool success);
  // The folder ids asked for and not answered yet, in the order asked.
  const std::vector<std::string>& queriedFolderIds() const { return queriedFolderIds_; }
  const std::string& organisationFolderId() const { return organisationFolderId_; }
  void setOrganisationFolderId(std::string folderId) { organisationFolderId_ = std::move(folderId); }
  const std::string& newsFolderId() const { return newsFolderId_; }
  void setNewsFolderId(std::string folderId) { newsFolderId_ = std::move(folderId); }
  const std::string& sharedFolderId() const { return sharedFolderId_; }
  void setSharedFolderId(std::string folderId) { sharedFolderId_ = std::move(folderId); }
  const std::string& adsFolderId() const { return adsFolderId_; }
  void setAdsFolderId(std::string folderId) { adsFolderId_ = std::move(folderId); }

  // ---- Unread counts of the walked folders

  // The documents of the stored folder's entries that the store lacks or
  // the user has not opened; 0 for a folder that is not stored.
  std::int32_t getDocumentUnreadCountForFolderWithId(const std::string& folderId) const;
  // The same, with every sub-folder's below it; a folder reached twice
  // (the server's tree holding a loop) counts once.
  std::int32_t getTotalDocumentUnreadCountForFolderWithId(const std::string& folderId) const;
  // Nothing: the tab bar counts its badges itself. The screens of the
  // advertisements and the files call it after a change.
  void setTabBarBadgeCounts() {}

  // ---- Location messages of the beacon geofences

  using Geofences = std::vector<std::shared_ptr<MapGeofence>>;
  // The store asked from now on; it is asked at once for the messages of
  // the library's beacon geofences, and again whenever the library has
  // obtained its geofences.
  void setLocationMessageManager(std::shared_ptr<ZuLocationMessageManager> locationMessageManager);
  // One entered trigger per beacon ("Beacon") or beacon group
  // ("BeaconLocation") among the geofences, the library's own when none are
  // given; nothing is asked without one.
  void loadLocationMessagesWithGeofences(const std::optional<Geofences>& geofences);
  void onObtainedGeofences(const Geofences& geofences) { loadLocationMessagesWithGeofences(geofences); }

 private:
  void chooseActiveLanguage(const Languages& languages);
  void queryFolder(const std::string& folderId);
  // Whether the folder is the organisation's root, organisation or
  // advertisements folder, whose documents and media are always wanted.
  static bool isOrganisationsOwnFolder(const std::string& folderId);
  // Tells the registry's handlers once the walk has nothing left to wait for.
  void fireLokariFilesLoadedWhenDone();
  std::int32_t addTotalDocumentUnreadCount(const std::string& folderId, std::vector<std::string>& counted) const;

  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuLokariUpdateManager> updateManager_;
  ZuFiles languages_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuOrganisationManager> organisationManager_;
  // Hears both stores for the manager, which it holds weakly.
  std::shared_ptr<ZuLokariFolderWalkListener> folderWalkListener_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  // Hears the library's geofences for the manager, which it holds weakly.
  std::shared_ptr<ZuLokariGeofenceListener> geofenceListener_;
  std::vector<std::string> queriedFolderIds_;
  // Folders whose documents the walk asked the document store for, until
  // the store reports their load.
  std::vector<std::string> loadingFolderIds_;
  // A walk was asked for and has not been reported done.
  bool walking_ = false;
  std::string organisationFolderId_;
  std::string newsFolderId_;
  std::string sharedFolderId_;
  std::string adsFolderId_;
};
