/*
 * Answers the screens' requests by making a screen or row, or by passing the question on to the
 * application delegate, the idle manager or a manager of the composition root. Calls for the
 * root's managers go through activeRoot() and then check the manager as well; when either is null,
 * the answer is empty or nothing happens. The root is looked up anew on each call, so an answer
 * can change once it exists. The object's own state is two row tables, filled in the constructor
 * and only read afterwards.
 */
#include "app/root/ZuAppAssemblyServices.h"

#include <utility>

#include "app/WovraIdleManager.h"
#include "app/ZuAppState.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/onboarding/ZuOnboardingViewController.h"
#include "app/root/ZuAppDelegate.h"
#include "app/root/ZuAppEditions.h"
#include "app/signin/ZuLoginViewController.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "conversations/ZuThreadManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/route/ZuDocumentKMLViewController.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/ZuSharingManager.h"
#include "files/screens/ZuSharingViewController.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuLokariBeaconManager.h"
#include "organisations/onboarding/ZuOrganisationOnboarding.h"
#include "platform/uikit/UIApplication.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "ui/TovelMinimalNotification.h"

namespace {

// The composition root once started; nothing before, so that no service starts it.
std::shared_ptr<ZuLokari> activeRoot() { return ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr; }

}  // namespace

ZuAppAssemblyServices::ZuAppAssemblyServices() {
  // Two editions that draw one type draw it with one row, so the first wins.
  for (const auto& edition : ZuAppEditions::all()) {
    // insert skips a key that is already there, so the order of ZuAppEditions::all() decides;
    // assigning with [] would let the last edition win.
    recordRows_.insert(edition.recordRows.begin(), edition.recordRows.end());
    documentRows_.insert(edition.documentRows.begin(), edition.documentRows.end());
  }
}

// Works in two steps: the style is settled now, the screen is built when the returned maker runs.
// The maker holds copies, so the request may be gone by then, and each run makes a new screen,
// though the runs share one style object.
ZuAppServices::DocumentScreenMaker ZuAppAssemblyServices::prepareDocumentScreen(
    const ZuDocumentScreenRequest& request) {
  // Only the id is used on this path; the request's link name, style and manager are ignored.
  if (request.byIdAlone) {
    return [id = request.folderDocumentId]() -> std::shared_ptr<UIViewController> {
      return std::make_shared<ZuOrganisationDocument>(id);
    };
  }
  auto style = request.style;
  if (!style) {
    style = ZuStatic::getDocumentViewerStyle();
    // The record id goes into the default style only. A style that came with the request is used
    // as it is, so its record id counts and not the request's.
    if (!request.folderDocumentObjectId.empty()) style->setFolderDocumentObjectId(request.folderDocumentObjectId);
  }
  return [request, style]() -> std::shared_ptr<UIViewController> {
    auto documentManager = request.documentManager;
    if (!documentManager) {
      // Looked up when the screen is made, not when it is prepared, so a root started in between
      // is found. Without one the screen gets a null manager.
      auto root = activeRoot();
      documentManager = root ? root->getDocumentManager() : nullptr;
    }
    return std::make_shared<ZuDocumentViewController>(request.folderDocumentId, request.documentLinkName,
                                                      request.fullWidthImages, request.autoRefresh, style,
                                                      documentManager);
  };
}

// A document's share card opens the root of the record's share.
std::shared_ptr<UIViewController> ZuAppAssemblyServices::makeSharedFilesScreen(
    const std::string& folderDocumentObjectId) {
  auto root = activeRoot();
  // The sharing manager is only checked for, not passed on; null tells the caller that no screen
  // can be made yet.
  if (!root || !root->getSharingManager()) return nullptr;
  auto shared = std::make_shared<ZuSharingViewController>();
  shared->setFolderDocumentObjectId(folderDocumentObjectId);
  return shared;
}

std::shared_ptr<UIViewController> ZuAppAssemblyServices::makeLoginScreen() {
  auto login = std::make_shared<ZuLoginViewController>();
  login->setShouldShowBackButton(true);
  return login;
}

std::shared_ptr<UIViewController> ZuAppAssemblyServices::makeOnboardingScreen() {
  return std::make_shared<ZuOnboardingViewController>();
}

std::shared_ptr<UIViewController> ZuAppAssemblyServices::makeOrganisationOnboardingScreen() {
  return std::make_shared<ZuOrganisationOnboarding>();
}

std::shared_ptr<UIViewController> ZuAppAssemblyServices::makeRouteScreen(const std::string& kmlRoute,
                                                                         std::shared_ptr<ZuDocument> document,
                                                                         std::shared_ptr<ZuDocumentViewerStyle> style) {
  return std::make_shared<ZuDocumentKMLViewController>(kmlRoute, std::move(document), std::move(style));
}

std::shared_ptr<ZuInAppBanner> ZuAppAssemblyServices::makeBanner(int style, const std::string& title,
                                                                 const std::string& subTitle, double dismissalDelay,
                                                                 std::function<void()> touchHandler) {
  return TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      style, title, subTitle, dismissalDelay, std::move(touchHandler));
}

std::string ZuAppAssemblyServices::openedFolderDocumentId() { return ZuDocumentViewer::getOpenedFolderDocumentId(); }

// The application delegate shows it once it has launched.
void ZuAppAssemblyServices::showAdvertisement() {
  // The cast gives null when there is no delegate or one of another class. A call before launch is
  // dropped and not kept for later.
  auto delegate = std::dynamic_pointer_cast<ZuAppDelegate>(UIApplication::sharedApplication()->delegate());
  if (delegate && delegate->hasLaunched()) delegate->showAdvertisement();
}

void ZuAppAssemblyServices::logoff() { ZuAppDelegate::logoff(); }

// The idle time-out runs once its manager is made.
void ZuAppAssemblyServices::didReceiveInput() {
  if (const auto& idle = ZuAppState::shared().idleManager) idle->didReceiveInput();
}

void ZuAppAssemblyServices::setBeaconNavigationController(const std::shared_ptr<UINavigationController>& navigation) {
  auto root = activeRoot();
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // if. The manager look-ups below use the same form.
  if (const auto& beacons = root ? root->getBeaconManager() : nullptr) beacons->setNavigationController(navigation);
}

std::shared_ptr<UITableViewCell> ZuAppAssemblyServices::makeDocumentRow(const std::shared_ptr<ZuDocument>& document) {
  if (!document) return nullptr;
  // find, not [], since [] would add an empty maker for an unknown type. Null tells that no
  // edition has a row for it.
  auto row = documentRows_.find(document->documentTypeCode());
  return row == documentRows_.end() ? nullptr : row->second(document);
}

std::shared_ptr<UITableViewCell> ZuAppAssemblyServices::makeRecordRow(std::int64_t cellType) {
  auto row = recordRows_.find(cellType);
  return row == recordRows_.end() ? nullptr : row->second();
}

std::string ZuAppAssemblyServices::persistedDocumentConfigValue(const std::string& code) {
  auto root = activeRoot();
  const auto& documents = root ? root->getDocumentManager() : nullptr;
  // Empty text also stands for a missing root or manager, so a caller can't tell that from an
  // empty value.
  return documents ? documents->getPersistedDocumentConfigValueWithCode(code) : "";
}

std::optional<std::string> ZuAppAssemblyServices::signedInUserCode() {
  auto root = activeRoot();
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  return library ? library->userCode() : std::nullopt;
}

bool ZuAppAssemblyServices::isSignedInWithAccount() {
  auto root = activeRoot();
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  // Any state other than kAccount gives false, and so does a missing library.
  return library && library->state() == MapLibraryManager::kAccount;
}

ZuMailFolders ZuAppAssemblyServices::visibleMailFolders() {
  auto root = activeRoot();
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  if (!library) return {};
  // The values are positional: inbox, outbox, draft must match the field order of ZuMailFolders.
  return {library->isInboxEnabled(), library->isOutboxEnabled(), library->isDraftEnabled()};
}

void ZuAppAssemblyServices::unreadThreadItemCount(const std::string& threadId,
                                                  std::function<void(std::int32_t)> onCount) {
  // Without a root or thread manager onCount is dropped uncalled, so a caller must not wait for
  // it. The document and record counts below behave the same.
  auto root = activeRoot();
  if (const auto& threads = root ? root->getThreadManager() : nullptr)
    threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(threadId, std::move(onCount));
}

void ZuAppAssemblyServices::unreadDocumentCountInFolders(const std::vector<std::string>& folderIds,
                                                         std::function<void(std::int32_t)> onCount) {
  auto root = activeRoot();
  const auto& folders = root ? root->getFolderDocumentManager() : nullptr;
  if (!folders) return;
  // folders is not null here, which implies that root is not null either. A missing language
  // manager doesn't stop the request: it goes out with an empty language list.
  const auto& languages = root->getLokariManager();
  folders->getAggregatedUnreadDocumentCountWithFolderIdsLanguagesOnGetAggregatedUnreadDocumentCount(
      folderIds, languages ? languages->getActiveLanguagesAsNumbers() : std::vector<std::int32_t>{},
      std::move(onCount));
}

void ZuAppAssemblyServices::unreadRecordCount(const std::string& ruleCode, std::function<void(std::int64_t)> onCount) {
  auto root = activeRoot();
  if (const auto& records = root ? root->getFolderDocumentObjectManager() : nullptr)
    records->getUnreadDocumentCountWithRuleCodeOnGetUnreadDocumentCount(ruleCode, std::move(onCount));
}

std::vector<std::shared_ptr<ZuLokariLanguage>> ZuAppAssemblyServices::contentLanguages() {
  auto root = activeRoot();
  const auto& languages = root ? root->getLokariManager() : nullptr;
  return languages ? languages->getLanguages() : std::vector<std::shared_ptr<ZuLokariLanguage>>{};
}

void ZuAppAssemblyServices::setContentLanguageActive(const std::string& languageCode, bool active) {
  auto root = activeRoot();
  // Without the manager the choice is dropped, not stored for when it appears.
  if (const auto& languages = root ? root->getLokariManager() : nullptr)
    languages->setLanguageWithCodeLanguageActive(languageCode, active);
}
