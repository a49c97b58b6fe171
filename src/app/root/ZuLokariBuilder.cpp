/*
 * Builds the app's long-lived managers in two stages and wires them to each other. The first stage
 * ends in checkMapLibraryManager(), which repeats itself on the main run loop until a library
 * exists and then registers for its events. A library that is already logged on leads straight
 * into the second stage; otherwise onLogon() does. The second stage builds in dependency order,
 * since each constructor takes managers made above it, and later setters close the links that
 * construction could not. Log-off clears stored values and content but keeps the managers, so the
 * next logon finds them in place.
 */
#include "app/root/ZuLokariBuilder.h"

#include "app/ZuInternetConnection.h"
#include "app/ZuLogManager.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "app/ZuUserAssociationsManager.h"
#include "app/ZuVariables.h"
#include "app/root/internal/ZuLogoffSteps.h"
#include "app/root/internal/ZuLokariLibraryHandler.h"
#include "app/root/internal/ZuLokariRecordDocumentSource.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "conversations/ZuNotificationManager.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/events/ZuMapApiUpdateProcessor.h"
#include "documents/ZuDocumentAdvertisementsManager.h"
#include "documents/ZuDocumentManager.h"
#include "editions/ostra/ZuOstra.h"
#include "files/ZuFileManager.h"
#include "files/ZuSharingManager.h"
#include "library/MapAppConfig.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLokariBeaconManager.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuPopupManager.h"

namespace {

constexpr auto kLibraryRetry = std::chrono::seconds(1);

}  // namespace

// The root has to be owned by a shared_ptr before it starts, because the first stage uses
// shared_from_this() and weak_from_this().
void ZuLokariBuilder::install() {
  if (!ZuStatic::hasLokari()) ZuStatic::setLokari(std::make_shared<ZuLokariBuilder>(Passkey{}));
}

// The log manager has to exist before the library is tried: a surviving logon runs the second
// stage inside checkMapLibraryManager(), and that stage hands logManager_ on and writes to it.
void ZuLokariBuilder::buildFirstStage() {
  internetConnection_ = std::make_shared<ZuInternetConnection>();
  logManager_ = std::make_shared<ZuLogManager>();
  popupManager_ = std::make_shared<ZuPopupManager>();
  checkMapLibraryManager();
}

void ZuLokariBuilder::checkMapLibraryManager() {
  // Keeps an existing library, so a repeated call neither replaces it nor registers a second
  // handler.
  if (library_) return;
  auto token = ZuStatic::getPushNotificationtoken();
  auto config = MapAppConfig::defaultConfig();
  auto autoStart = NSBundle::mainBundle()->objectForInfoDictionaryKey("AutoStartLocationManager");
  // Without the AutoStartLocationManager key in the bundle the location manager starts by itself;
  // only a present value can turn that off.
  config->setAutoStartLocationManager(autoStart ? ZuVapraSettings::boolValueOf(*autoStart) : true);
  try {
    library_ = MapLibraryManager::
        initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
            token, ZuVapraSettings::bundleString("ApplicationCode"), ZuVapraSettings::getServerUrl(),
            ZuVapraSettings::getConnectionApplicationCode(), ZuVapraSettings::getConnectionEncryptionKey(), true,
            std::vector<std::string>(std::begin(kModuleCodes), std::end(kModuleCodes)), config);
  } catch (const ZuException&) {
    // A ZuException counts as "not yet" and takes the same retry path as a null result; exceptions
    // of other types pass through to the caller.
    library_ = nullptr;
  }
  if (!library_) {
    NSRunLoop::mainRunLoop()->performAfterDelay<ZuLokariBuilder>(
        shared_from_this(), kLibraryRetry, [](ZuLokariBuilder& root) { root.checkMapLibraryManager(); });
    // Everything below needs a library, so it runs once, in the attempt that succeeds.
    return;
  }
  // An anonymous logon is not kAccount, so where login is required it brings the tour and
  // onboarding back just as a logged-off state does.
  if (ZuVapraSettings::bundleBool("OnboardingEnabled") && ZuVapraSettings::bundleBool("LoginRequired") &&
      library_->state() != MapLibraryManager::kAccount) {
    ZuStatic::setHasFinishedTour(false);
    ZuStatic::setHasFinishedOnboarding(false);
  }
  if (token && !token->empty()) library_->updatePushNotificationToken(*token);
  // The handler gets only a weak reference to the root, so being registered with the library does
  // not keep the root alive.
  library_->registerUpdateHandler(std::make_shared<ZuLokariLibraryHandler>(weak_from_this()));
  // Any state but kLoggedOff counts as logged on, anonymous included. Such a logon came from an
  // earlier run, so the second stage starts here without waiting for onLogon().
  if (library_->state() != MapLibraryManager::kLoggedOff) initializeDependentManagers();
}

void ZuLokariBuilder::absent(std::string className) { absentManagers_.push_back(std::move(className)); }

void ZuLokariBuilder::initializeDependentManagers() {
  // Without a library the call returns before setting the flag, so a later call can still do the
  // work.
  if (initialized_ || !library_) return;
  // Set before the building starts, so a nested call from one of the steps below returns at once
  // and builds nothing twice.
  initialized_ = true;
  // The organisation's identity, read once for the stores that carry it.
  const auto organisationCode = ZuVapraSettings::getOrganisationCode();

  payNLManager_ = std::make_shared<ZuPayNLManager>();
  locationMessageManager_ = std::make_shared<ZuLocationMessageManager>(library_);
  // std::get selects by type, so the module name asked for and the type named here have to belong
  // together.
  narrowcastManager_ = std::get<MapLibraryManager::NarrowcastModule>(library_->obtainModule("NarrowcastManager"));
  updateProcessor_ = ZuMapApiUpdateProcessor::initWithMapLibraryManagerNarrowCastManagerLogManager(
      library_, narrowcastManager_, logManager_);
  // Hears no document load: the start screen moves on by its logon.
  updateManager_ = ZuLokariUpdateManager::initWithMapLibraryManager(internetConnection_, library_);
  auto connection = std::get<MapLibraryManager::ConnectionModule>(library_->obtainModule("ServerConnection"));
  // The callbacks below capture this weak reference, so the stores that keep them do not extend
  // the library's life.
  std::weak_ptr<MapLibraryManager> library = library_;
  ZuFolderDocumentManager::Library stores{connection, library_->applicationCode(),
                                          library_->deviceIdentifier().value_or(""), [library] {
                                            // Once the library is gone the stores read the state
                                            // as logged off, and the user callback below likewise
                                            // reports no user.
                                            auto strong = library.lock();
                                            return strong ? strong->state() : MapLibraryManager::kLoggedOff;
                                          }};
  stores.logTrace = [library](const std::string& code, const std::string& source, const std::string& text) {
    if (auto strong = library.lock()) strong->logTraceWithCodeSourceText(code, source, text);
  };
  stores.user = [library]() -> std::optional<std::string> {
    auto strong = library.lock();
    return strong ? strong->userCode() : std::nullopt;
  };
  // The same bundle of connection, codes and callbacks goes to the organisation manager here and
  // to the folder document manager further down, so add callbacks before this line for both to
  // have them.
  organisationManager_ = std::make_shared<ZuOrganisationManager>(stores);
  organisationManager_->obtainCategories();
  fileManager_ = std::make_shared<ZuFileManager>(library_, organisationCode.value_or(""));
  // The organisation code handed over is empty on purpose of the wiring here, unlike the stores
  // that receive organisationCode; the builder's test expects it to read back as "".
  documentManager_ = std::make_shared<ZuDocumentManager>(library_, fileManager_, "");
  documentManager_->scheduleFirstOutboxCheck();
  // Has to follow the location message manager and the document manager, which it is built from.
  buildBeaconManager();
  folderDocumentManager_ = std::make_shared<ZuFolderDocumentManager>(stores, organisationCode);
  // The folder document manager is made after the document manager, so this link can only be set
  // now that both exist.
  documentManager_->setOrganisationManagerFolderDocumentManager(organisationManager_, folderDocumentManager_);
  folderDocumentObjectManager_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, organisationCode);
  folderDocumentObjectManager_->setDocumentSource(std::make_shared<ZuLokariRecordDocumentSource>(documentManager_));
  // The loader does not exist yet: the advertisements start with no active
  // language, so only those for every language are eligible.
  documentAdvertisementsManager_ = ZuDocumentAdvertisementsManager::initWithDocumentManagerFolderDocumentManager(
      documentManager_, folderDocumentManager_, {});
  threadManager_ = std::make_shared<ZuThreadManager>(library_, organisationCode);
  lokariManager_ = std::make_shared<ZuLokariManager>(library_, updateManager_);
  lokariManager_->setDocumentManagerFileManagerOrganisationManager(documentManager_, fileManager_,
                                                                   organisationManager_);
  lokariManager_->setLocationMessageManager(locationMessageManager_);
  lokariFolderDocumentManager_ =
      ZuLokariFolderDocumentManager::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
          library_, documentManager_, folderDocumentManager_, lokariManager_);
  lokariFolderDocumentManager_->setFolderDocumentObjectManager(folderDocumentObjectManager_);
  lokariFolderDocumentManager_->setOrganisationManager(organisationManager_);
  lokariFolderDocumentManager_->setDocumentAdvertisementsManager(documentAdvertisementsManager_);
  userAssociationsManager_ = std::make_shared<ZuUserAssociationsManager>(library_);
  // The notification manager joins them once asked for.
  updateProcessor_->setNeighbours({lokariManager_, beaconManager_, lokariFolderDocumentManager_, documentManager_, {}});
  // Last: its first expiry pass reads the profile the logon brought.
  sharingManager_ = std::make_shared<ZuSharingManager>(library_);

  // One entry: the device log keeps one entry per type and second.
  std::string names;
  // Joins the names with a comma and a blank: "A" and "B" give "A, B", and an empty list gives an
  // empty text.
  for (const auto& name : absentManagers_) names += (names.empty() ? "" : ", ") + name;
  logManager_->addTraceLogWithCodeSourceTextType("ManagersAbsent", "ZuLokari", names, 0);

  obtainAndSetActiveThreadIds();
  // Runs after all managers are built and linked, so the check can reach the neighbours set above.
  lokariManager_->checkUserCodeState();
}

void ZuLokariBuilder::obtainAndSetActiveThreadIds() { ZuOstra::obtainAndSetActiveThreadIds(); }

void ZuLokariBuilder::buildBeaconManager() {
  beaconManager_ = ZuLokariBeaconManager::initWithMapLibraryManagerLocationMessageManagerDocumentManager(
      library_, locationMessageManager_, documentManager_);
}

void ZuLokariBuilder::onLogon() {
  // A missing token is sent as an empty string here, whereas checkMapLibraryManager() sends
  // nothing in that case. library_ is set by then, because the event handler is registered only
  // after the library was made.
  library_->updatePushNotificationToken(ZuStatic::getPushNotificationtoken().value_or(""));
  initializeDependentManagers();
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
}

// Onboarding, keys and manual registration are reset at every log-off. Content, user values and
// presented screens are left alone while a sign-in is under way, as the log-off is then part of
// that sign-in.
void ZuLokariBuilder::onLogoff() {
  ZuLogoffSteps::resetOnboarding();
  ZuLogoffSteps::resetKeys();
  ZuLogoffSteps::resetManualRegistration();
  // Read once, so the clearing and the dismissal further down follow the same answer even if a
  // step in between changes the flag.
  const bool signingIn = ZuVariables::getLoggingIn();
  if (!signingIn) {
    ZuLogoffSteps::clearContent();
    ZuLogoffSteps::clearUserValues();
  }
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  if (!signingIn) ZuLogoffSteps::dismissPresented();
}

bool ZuLokariBuilder::checkForUpdates() const { return updateManager_ && updateManager_->checkForUpdates(); }

// Made on the first request after the second stage has begun, and the same object is returned from
// then on. Before that the result is null and nothing is remembered, so a later request can still
// succeed.
std::shared_ptr<ZuNotificationManager> ZuLokariBuilder::getNotificationManager() {
  if (notificationManager_ || !initialized_) return notificationManager_;
  notificationManager_ = ZuNotificationManager::initWithMapLibraryManager(library_);
  // The neighbours are passed as one complete set, so the four given in the second stage are
  // repeated with the new manager added.
  updateProcessor_->setNeighbours(
      {lokariManager_, beaconManager_, lokariFolderDocumentManager_, documentManager_, notificationManager_});
  return notificationManager_;
}

void ZuLokariBuilder::refresh() {
  if (updateManager_) updateManager_->refresh();
}

// A handler offered before the second stage is dropped, not queued, so it has to be registered
// again once the update manager exists.
void ZuLokariBuilder::registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  if (updateManager_) updateManager_->registerUpdateHandler(handler);
}

void ZuLokariBuilder::unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  if (updateManager_) updateManager_->unregisterUpdateHandler(handler);
}
