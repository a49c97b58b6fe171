#include "content/loading/ZuLokariManager.h"

#include <unicode/locid.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "content/loading/internal/ZuLokariFolderWalkListener.h"
#include "content/loading/internal/ZuLokariGeofenceListener.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "files/ZuFileManager.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageGeofenceTrigger.h"
#include "maps/ZuLocationMessageManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "library/MapGeofence.h"
#include "library/MapLibraryManager.h"
#include "library/MapProfileFunction.h"
#include "library/MapProfileModule.h"
#include "library/MapProfileProperty.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuMessage.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

struct KnownLanguage {
  const char* code;
  const char* name;
  std::int32_t number;
};

constexpr KnownLanguage kKnownLanguages[] = {
    {"NL", "Nederlands", 0}, {"EN", "English", 1},   {"DE", "Deutsch", 2}, {"FR", "Français", 3},
    {"ES", "Español", 4},    {"BG", "Bŭlgarski", 8}, {"RO", "Română", 9},  {"PL", "Polski", 10},
};
constexpr std::int32_t kUnknownLanguageNumber = 3;

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first preferred language of the device, cut to its first two letters.
std::string deviceLanguage() {
  std::string language = icu::Locale::getDefault().getName();
  if (language.size() > 1) language.resize(2);
  return language;
}

}  // namespace

ZuLokariManager::ZuLokariManager(std::shared_ptr<MapLibraryManager> library,
                                 std::shared_ptr<ZuLokariUpdateManager> updateManager)
    : library_(std::move(library)), updateManager_(std::move(updateManager)), languages_("ZuLokariLanguages", 1, ZuFiles::Keeping::kCache) {
  auto stored = languages_.contentsOfFolder();
  if (stored && !stored->empty()) {
    auto disable = NSBundle::mainBundle()->objectForInfoDictionaryKey("StartupDisableLanguageCheck");
    if (!(disable && disable->boolValue())) checkActiveLanguage();
  } else {
    initializeLanguages();
  }
}

std::shared_ptr<ZuLokariLanguage> ZuLokariManager::getLanguageForLanguageWithCode(const std::string& code) {
  std::string upperCode = upper(code);
  for (const auto& known : kKnownLanguages) {
    if (upperCode == known.code) return std::make_shared<ZuLokariLanguage>(upperCode, known.name, known.number, true);
  }
  return std::make_shared<ZuLokariLanguage>(upperCode, "", kUnknownLanguageNumber, true);
}

ZuLokariManager::Languages ZuLokariManager::getAvailableLanguages() const {
  Languages available;
  auto codes = NSBundle::mainBundle()->objectForInfoDictionaryKey("AvailableLanguages");
  const auto* list = codes ? codes->getIf<ZuValue::Array>() : nullptr;
  if (!list) return available;
  for (const auto& code : *list) {
    if (const auto* text = code.getIf<std::string>()) available.push_back(getLanguageForLanguageWithCode(*text));
  }
  return available;
}

ZuLokariManager::Languages ZuLokariManager::getLanguages() {
  for (const auto& language : getAvailableLanguages()) {
    auto stored = languages_.unarchiveObjectFromFile(language->languageCode()).objectOfClass<ZuLokariLanguage>();
    if (stored && stored->languageName() == language->languageName() && stored->language() == language->language()) {
      continue;
    }
    languages_.archiveObjectToFile(language, language->languageCode());
  }
  Languages languages;
  for (const auto& name : languages_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto language = languages_.unarchiveObjectFromFile(name).objectOfClass<ZuLokariLanguage>()) {
      languages.push_back(language);
    }
  }
  return languages;
}

ZuLokariManager::Languages ZuLokariManager::getActiveLanguages() {
  Languages active;
  for (const auto& language : getLanguages()) {
    if (language->languageActive()) active.push_back(language);
  }
  return active;
}

std::vector<std::int32_t> ZuLokariManager::getActiveLanguagesAsNumbers() {
  std::vector<std::int32_t> numbers;
  for (const auto& language : getActiveLanguages()) numbers.push_back(language->language());
  return numbers;
}

void ZuLokariManager::setLanguageWithCodeLanguageActive(const std::string& code, bool languageActive) {
  if (auto language = languages_.unarchiveObjectFromFile(code).objectOfClass<ZuLokariLanguage>()) {
    language->setLanguageActive(languageActive);
    languages_.archiveObjectToFile(language, language->languageCode());
  }
  ZuFolderDocumentManager::setHasFolderInfoChanges(true);
}

void ZuLokariManager::initializeLanguages() { chooseActiveLanguage(getActiveLanguages()); }

void ZuLokariManager::checkActiveLanguage() { chooseActiveLanguage(getLanguages()); }

void ZuLokariManager::chooseActiveLanguage(const Languages& languages) {
  std::string device = lowerCased(deviceLanguage());
  bool deviceOffered = std::any_of(languages.begin(), languages.end(),
                                   [&](const auto& language) { return lowerCased(language->languageCode()) == device; });
  std::string chosen = deviceOffered ? device : "en";
  for (const auto& language : languages) {
    language->setLanguageActive(lowerCased(language->languageCode()) == chosen);
    languages_.archiveObjectToFile(language, upper(language->languageCode()));
  }
}

void ZuLokariManager::checkUserCodeState() { checkUserCodeStateWithIntervalCheck(false); }

void ZuLokariManager::checkUserCodeStateWithIntervalCheck(bool intervalCheck) {
  if (!library_) return;
  auto defaults = NSUserDefaults::standardUserDefaults();
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  if (intervalCheck) {
    auto stored = defaults->objectForKey(kUserCodeCheckDateKey);
    const auto* checked = stored ? stored->getIf<ZuValue::Date>() : nullptr;
    if (checked && *checked + std::chrono::minutes(getCheckIntervalInMinutes()) >= now) return;
  }
  std::weak_ptr<ZuLokariManager> weak = weak_from_this();
  library_->checkUserCodeWithOnCheckUserCode([weak](std::int32_t state, const MapLibraryManager::Failure& failure) {
    auto self = weak.lock();
    if (!self) return;
    if (failure) {
      // The person stays signed in; the next foreground asks again.
      ZuSystemLog::write("[ZuLokariManager] User code check failed: " + ZuMessage::describeFailure(*failure));
      return;
    }
    NSUserDefaults::standardUserDefaults()->setObjectForKey(NSRunLoop::mainRunLoop()->wallNow(), kUserCodeCheckDateKey);
    // The user code is no longer valid: the app's log-off.
    if (state == 0 || state == 3) {
      if (auto services = ZuAppServices::installed()) services->logoff();
    }
  });
}

std::int64_t ZuLokariManager::getCheckIntervalInMinutes() const {
  auto module = library_ ? library_->obtainProfileModuleWithModuleCode("Device") : nullptr;
  if (module) {
    for (const auto& function : module->moduleFunctions()) {
      for (const auto& property : function->functionProperties()) {
        if (property->propertyCode() == "UserCodeCheckInterval")
          return ZuValue(property->propertyValue()).integerValue();
      }
    }
  }
  return kDefaultCheckIntervalInMinutes;
}

void ZuLokariManager::registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateManager_->registerUpdateHandler(handler);
}

void ZuLokariManager::unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateManager_->unregisterUpdateHandler(handler);
}

std::vector<std::string> ZuLokariManager::getEnteredGeofenceCodes() const {
  return updateManager_->getEnteredGeofenceCodes();
}

// ---- The folder walk through the file store

void ZuLokariManager::setDocumentManagerFileManagerOrganisationManager(
    std::shared_ptr<ZuDocumentManager> documentManager, std::shared_ptr<ZuFileManager> fileManager,
    std::shared_ptr<ZuOrganisationManager> organisationManager) {
  if (folderWalkListener_) {
    if (documentManager_) documentManager_->unregisterUpdateHandler(folderWalkListener_);
    if (fileManager_) fileManager_->unregisterUpdateHandler(folderWalkListener_);
  }
  documentManager_ = std::move(documentManager);
  fileManager_ = std::move(fileManager);
  organisationManager_ = std::move(organisationManager);
  folderWalkListener_ = std::make_shared<ZuLokariFolderWalkListener>(weak_from_this());
  if (documentManager_) documentManager_->registerUpdateHandler(folderWalkListener_);
  if (fileManager_) fileManager_->registerUpdateHandler(folderWalkListener_);
}

void ZuLokariManager::loadOrganisationRootFolder() { queryFolder(""); }

void ZuLokariManager::loadOrganisationOrganisationFolderWithFolderId(const std::string& folderId) {
  organisationFolderId_ = folderId;
  queryFolder(folderId);
}

void ZuLokariManager::loadOrganisationNewsFolderWithFolderId(const std::string& folderId) {
  newsFolderId_ = folderId;
  queryFolder(folderId);
}

void ZuLokariManager::loadOrganisationSharedFolderWithFolderId(const std::string& folderId) {
  sharedFolderId_ = folderId;
  queryFolder(folderId);
}

void ZuLokariManager::loadOrganisationAdsFolderWithFolderId(const std::string& folderId) {
  adsFolderId_ = folderId;
  queryFolder(folderId);
}

void ZuLokariManager::loadFolderWithFolderId(const std::string& folderId) { queryFolder(folderId); }

void ZuLokariManager::queryFolder(const std::string& folderId) {
  if (!fileManager_) return;
  walking_ = true;
  queriedFolderIds_.push_back(folderId);
  fileManager_->queryFilesWithFolderId(folderId);
}

bool ZuLokariManager::isOrganisationsOwnFolder(const std::string& folderId) {
  if (folderId.empty()) return true;
  auto selected = ZuVariables::getSelectedOrganisation();
  return selected && (folderId == selected->organisationOrganisationFolderId ||
                      folderId == selected->organisationAdvertisementsFolderId);
}

void ZuLokariManager::onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) {
  if (!folder) return;
  auto asked = std::find(queriedFolderIds_.begin(), queriedFolderIds_.end(), folder->folderId());
  if (asked == queriedFolderIds_.end()) return;
  const std::string folderId = *asked;
  queriedFolderIds_.erase(asked);
  checkAuthorizationForFoldersWithFolder(*folder);

  std::vector<std::string> documents;
  if (isOrganisationsOwnFolder(folderId) || folder->folderTypePreloadDocuments()) {
    auto add = [&](std::int32_t version, const std::string& code) {
      std::string item = std::to_string(version) + "|" + code;
      if (std::find(documents.begin(), documents.end(), item) == documents.end()) documents.push_back(std::move(item));
    };
    for (const auto& file : folder->folderFiles()) {
      if (!file) continue;
      if (file->fileType() == ZuFile::kDocument) add(file->fileVersionNumber(), file->fileCode());
      if (!file->fileHeaderDocumentCode().empty()) {
        add(file->fileHeaderDocumentVersionNumber(), file->fileHeaderDocumentCode());
      }
    }
  }
  // Documents whose copies are current send nothing, and so no report that
  // the walk could wait for.
  const bool documentsPending =
      documentManager_ && !documents.empty() &&
      !documentManager_->hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(documents, folderId);
  if (documentsPending) {
    loadingFolderIds_.push_back(folderId);
    documentManager_->loadDocumentsWithDocumentCodesFolderId(documents, folderId);
  }
  for (const auto& file : folder->folderFiles()) {
    if (file && file->fileType() == ZuFile::kSubFolder) queryFolder(file->fileCode());
  }
  fireLokariFilesLoadedWhenDone();
}

void ZuLokariManager::checkAuthorizationForFoldersWithFolder(const ZuFolder& folder) {
  if (!folder.folderId().empty()) return;
  auto organisation = ZuVariables::getSelectedOrganisation();
  if (!organisation) return;
  const auto customRootFolderName = NSBundle::mainBundle()->objectForInfoDictionaryKey("CustomRootFolderName");
  const auto* customRootType = customRootFolderName ? customRootFolderName->getIf<std::string>() : nullptr;
  for (const auto& file : folder.folderFiles()) {
    if (!file || file->fileType() != ZuFile::kSubFolder) continue;
    const std::string& type = file->fileTypeCode();
    const std::string& name = file->fileName();
    auto mark = [&](bool& has, std::optional<std::string>& folderId) {
      has = true;
      folderId = file->fileCode();
    };
    if (type == "Organisation") mark(organisation->organisationHasOrganisation, organisation->organisationOrganisationFolderId);
    if (type == "News" && name == "News") mark(organisation->organisationHasNews, organisation->organisationNewsFolderId);
    if (type == "News" && name == "Ads") mark(organisation->organisationHasAds, organisation->organisationAdsFolderId);
    if (type == "Shared") mark(organisation->organisationHasShared, organisation->organisationSharedFolderId);
    if (type == "Blogs") mark(organisation->organisationHasBlogs, organisation->organisationBlogsFolderId);
    if (type == "Youtube") mark(organisation->organisationHasYouTube, organisation->organisationYouTubeFolderId);
    if (type == "Background") {
      mark(organisation->organisationHasBackgrounds, organisation->organisationBackgroundsFolderId);
    }
    if (customRootType && type == *customRootType) {
      mark(organisation->organisationHasCustomRootFolderId, organisation->organisationCustomRootFolderId);
    }
  }
  if (organisationManager_) organisationManager_->persistOrganisation(organisation);
  const auto code = ZuVapraSettings::getOrganisationCode();
  if (code && *code == organisation->organisationCode.value_or("")) {
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  }
}

void ZuLokariManager::onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string&,
                                                                                     const std::string& folderId,
                                                                                     bool) {
  // Loads that others asked for are theirs to follow up.
  auto loading = std::find(loadingFolderIds_.begin(), loadingFolderIds_.end(), folderId);
  if (loading == loadingFolderIds_.end()) return;
  loadingFolderIds_.erase(loading);
  auto stored = fileManager_ ? fileManager_->getFolderWithId(folderId) : nullptr;
  if (documentManager_ && (isOrganisationsOwnFolder(folderId) || (stored && stored->folderTypePreloadMediaData()))) {
    documentManager_->loadMediaForFolderWithId(folderId);
  }
  fireLokariFilesLoadedWhenDone();
}

void ZuLokariManager::fireLokariFilesLoadedWhenDone() {
  // A load of someone else's after the walk ended tells nobody.
  if (!walking_ || !queriedFolderIds_.empty() || !loadingFolderIds_.empty()) return;
  walking_ = false;
  updateManager_->fireLokariFilesLoaded();
}

// ---- Unread counts of the walked folders

std::int32_t ZuLokariManager::getDocumentUnreadCountForFolderWithId(const std::string& folderId) const {
  auto folder = fileManager_ ? fileManager_->getFolderWithId(folderId) : nullptr;
  if (!folder) return 0;
  std::int32_t unread = 0;
  for (const auto& file : folder->folderFiles()) {
    if (!file || file->fileType() != ZuFile::kDocument) continue;
    auto document = documentManager_ ? documentManager_->getDocumentWithDocumentCodeFolderId(file->fileCode(), folderId)
                                     : nullptr;
    if (!document || !document->documentUserOpened()) ++unread;
  }
  return unread;
}

std::int32_t ZuLokariManager::getTotalDocumentUnreadCountForFolderWithId(const std::string& folderId) const {
  std::vector<std::string> counted;
  return addTotalDocumentUnreadCount(folderId, counted);
}

std::int32_t ZuLokariManager::addTotalDocumentUnreadCount(const std::string& folderId,
                                                          std::vector<std::string>& counted) const {
  if (std::find(counted.begin(), counted.end(), folderId) != counted.end()) return 0;
  counted.push_back(folderId);
  std::int32_t unread = getDocumentUnreadCountForFolderWithId(folderId);
  auto folder = fileManager_ ? fileManager_->getFolderWithId(folderId) : nullptr;
  if (!folder) return unread;
  for (const auto& file : folder->folderFiles()) {
    if (file && file->fileType() == ZuFile::kSubFolder) unread += addTotalDocumentUnreadCount(file->fileCode(), counted);
  }
  return unread;
}

// ---- Location messages of the beacon geofences

void ZuLokariManager::setLocationMessageManager(std::shared_ptr<ZuLocationMessageManager> locationMessageManager) {
  locationMessageManager_ = std::move(locationMessageManager);
  if (library_ && !geofenceListener_) {
    geofenceListener_ = std::make_shared<ZuLokariGeofenceListener>(weak_from_this());
    library_->registerUpdateHandler(geofenceListener_);
  }
  loadLocationMessagesWithGeofences(std::nullopt);
}

void ZuLokariManager::loadLocationMessagesWithGeofences(const std::optional<Geofences>& geofences) {
  if (!locationMessageManager_) return;
  ZuLocationMessageManager::Triggers triggers;
  for (const auto& geofence : geofences ? *geofences : library_ ? library_->getGeofences() : Geofences{}) {
    if (!geofence) continue;
    if (geofence->type() == MapGeofence::kBeacon || geofence->type() == MapGeofence::kBeaconLocation) {
      triggers.push_back(std::make_shared<ZuLocationMessageGeofenceTrigger>(
          geofence->geofenceCode(), ZuLocationMessage::kTriggerEntered,
          geofence->type() == MapGeofence::kBeacon ? ZuLocationMessageGeofenceTrigger::kBeacon
                                                   : ZuLocationMessageGeofenceTrigger::kBeaconLocation));
    }
  }
  if (!triggers.empty()) locationMessageManager_->obtainLocationMessagesForGeofenceWithGeofenceTriggers(triggers);
}
