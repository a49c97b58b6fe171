/*
 * Reads the user's property sheet, turns its role into a set of tiles and opens the screen behind
 * a tapped tile. preloadData starts the chain: its answer stores the role and the actor, starts
 * the instructions and conversation queries and then builds the tiles. Those later answers fill
 * the ids that the show methods check when a tile is tapped. Callbacks hold the home weakly, so an
 * answer that arrives after it has gone is dropped. The wallet's account is read afresh at each
 * opening and again when its list calls back.
 */
#include "editions/ovu/KemOvuHomeViewController.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "editions/ovu/KemOvuListConfigs.h"
#include "editions/ovu/KemOvuWallet.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Treats an absent text and an empty one alike; once this holds, the optional may be dereferenced.
bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

// Null while no lokari is active. Callers test the result before asking it for a manager, so a
// call at such a time does nothing or takes the failure path.
std::shared_ptr<ZuLokari> lokari() { return ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr; }

}  // namespace

void KemOvuHomeViewController::viewDidLoad() {
  // Reset before the base's viewDidLoad, so that tiles asked for from in there would be the
  // default set and not those of an earlier role.
  userType_ = 0;
  KemRowTileHomeViewController::viewDidLoad();
}

void KemOvuHomeViewController::viewWillAppear(bool animated) {
  KemRowTileHomeViewController::viewWillAppear(animated);
  // Brings the badge up to date on each return to the home, as the count may have changed while
  // another screen was shown.
  if (isViewLoaded()) updateDashboardViewUnreadItemCounts();
}

std::int64_t KemOvuHomeViewController::userTypeWithRole(const std::string& role) {
  // Letter case is dropped but the whole word must match: "FACTORYOPERATOR" gives 2, while
  // "Factory" and an empty role give 0, which leads to the default tiles.
  const std::string lower = NSString::lowercaseString(role);
  if (lower == "customer") return kCustomer;
  if (lower == "factoryoperator") return kFactoryOperator;
  if (lower == "transporter") return kTransporter;
  return 0;
}

void KemOvuHomeViewController::preloadData() {
  auto root = lokari();
  auto records = root ? root->getFolderDocumentObjectManager() : nullptr;
  if (!records) return;
  // A strong pointer in the callback would keep the home alive until the answer came.
  std::weak_ptr<KemOvuHomeViewController> weak = std::static_pointer_cast<KemOvuHomeViewController>(shared_from_this());
  records->getUserPropertySheetWithOnGetUserPropertySheet(
      [weak](const std::optional<std::string>&, std::int64_t, const std::optional<Values>& values,
             const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        // The return also skips both follow-up queries, and userType_ keeps the value it had.
        if (error) {
          ZuSupportFunctions::showAlertWithTitleAndText("",
                                                        "Obtaining user failed with exception: " + error->reason());
          return;
        }
        // Starts empty, so a sheet without a role code ends as type 0. A repeated code overwrites
        // the earlier one: Customer followed by Transporter gives 3.
        std::string role;
        for (const auto& value : values.value_or(Values{})) {
          if (!value) continue;
          if (value->documentPropertyCode() == "WorkflowActorClassCode") {
            role = value->documentPropertyValue().value_or("");
          } else if (value->documentPropertyCode() == "WorkflowActorId") {
            // Left as it was if the sheet has no such entry. The wallet later uses it as the id of
            // the record to read.
            self->workflowActorId_ = value->documentPropertyValue();
          }
        }
        // getDashboardItems and the instructions answer both choose by this value, so it has to be
        // stored before the queries start and the tiles are built.
        self->userType_ = userTypeWithRole(role);
        self->obtainInstructionsFolderId();
        self->obtainUserThread();
        self->setupView();
        // Sets the badge on the views just built. If the conversation's id isn't known yet this
        // writes 0, and obtainUserThread's answer calls again once it is.
        self->updateDashboardViewUnreadItemCounts();
      });
}

KemOvuHomeViewController::Items KemOvuHomeViewController::getDashboardItems() const {
  // Type 0 and any value outside the three roles fall to the default set.
  switch (userType_) {
    case kCustomer:
      return getCustomerDashboardItems();
    case kFactoryOperator:
      return getFactoryOperatorDashboardItems();
    case kTransporter:
      return getTransporterDashboardItems();
    default:
      return getDefaultDashboardItems();
  }
}

namespace {

using Tile = KemDashboardMenuViewController::DashboardTile;
using Home = KemOvuHomeViewController;

// The title is looked up when the tile is made, so a tile carries the text and not its key.
Tile tile(std::int64_t type, const char* titleKey, const char* image) {
  return {type, ZuVapraSettings::localizedString(titleKey), image};
}

// This tile and the three after it appear in more than one role's set; making them here keeps
// their type, title and image the same in each.
Tile notifications() { return tile(Home::kNotificationsTile, "OVUNotifications", "icon_notifications"); }
Tile wallet() { return tile(Home::kWalletTile, "OVUWallet", "icon_wallet"); }
Tile profile() { return tile(Home::kProfileTile, "OVUProfile", "icon_profile"); }
Tile instructions() { return tile(Home::kInstructionsTile, "OVUInstructions", "icon_instructions"); }

}  // namespace

KemOvuHomeViewController::Items KemOvuHomeViewController::getCustomerDashboardItems() {
  return KemDashboardMenuViewController::dashboardItems({tile(kProductsTile, "OVUProducts", "icon_products"),
                                                         tile(kOrdersTile, "OVUOrders", "icon_orders"), notifications(),
                                                         wallet(), profile(), instructions()});
}

KemOvuHomeViewController::Items KemOvuHomeViewController::getFactoryOperatorDashboardItems() {
  // In types this is 1 8 4 5 6 7: the rows follow the order of the list, not the numbers.
  return KemDashboardMenuViewController::dashboardItems(
      {tile(kProductionRequestsTile, "OVUProductionOrderRequests", "icon_outstanding_orders"),
       tile(kMaterialDeliveriesTile, "OVUOutstandingMaterialDeliveries", "icon_orders"), notifications(), wallet(),
       profile(), instructions()});
}

KemOvuHomeViewController::Items KemOvuHomeViewController::getTransporterDashboardItems() {
  return KemDashboardMenuViewController::dashboardItems(
      {tile(kTransportRequestsTile, "OVUTransportationOrderRequests", "icon_outstanding_orders"), notifications(),
       wallet(), profile(), instructions()});
}

KemOvuHomeViewController::Items KemOvuHomeViewController::getDefaultDashboardItems() {
  // No instructions tile is offered, since obtainInstructionsFolderId finds a folder only for one
  // of the three roles.
  return KemDashboardMenuViewController::dashboardItems({notifications(), profile()});
}

void KemOvuHomeViewController::openDashboardItem(const KemDashboardItem& item) {
  // Every known type returns from its case, so the null push is reached only for a type outside
  // the enum.
  switch (item.dashboardItemType) {
    case kProductsTile:
      return showProducts();
    case kProductionRequestsTile:
      return showProductionOrderRequests();
    case kTransportRequestsTile:
      return showTransportationOrderRequests();
    case kOrdersTile:
      return showOrders();
    case kNotificationsTile:
      return showUserThread();
    case kWalletTile:
      return showWallet();
    case kProfileTile:
      return showUserPropertySheet();
    case kInstructionsTile:
      return showInstructions();
    case kMaterialDeliveriesTile:
      return showOutstandingMaterialDeliveries();
    default:
      push(nullptr);
  }
}

// ---- Notifications

void KemOvuHomeViewController::updateDashboardViewUnreadItemCounts() {
  // Walks the tile views and touches only the badge of the notifications tile. Without a thread
  // manager or an id the badge goes to 0 at once; otherwise the old count stays until the answer
  // arrives.
  auto root = lokari();
  auto threads = root ? root->getThreadManager() : nullptr;
  for (const auto& [id, view] : dashboardViews()) {
    // The item is checked for null before its type is read.
    if (!view->dashboardItem() || view->dashboardItem()->dashboardItemType != kNotificationsTile) continue;
    if (!threads || !given(userThreadId_)) {
      view->setUnreadItemCount(0);
      continue;
    }
    // The tile may be gone by the time the count arrives; the late count is then dropped.
    std::weak_ptr<KemDashboardView> weakView = view;
    threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(userThreadId_, [weakView](std::int32_t count) {
      if (auto tileView = weakView.lock()) tileView->setUnreadItemCount(count);
    });
  }
}

void KemOvuHomeViewController::obtainUserThread() {
  auto root = lokari();
  auto threads = root ? root->getThreadManager() : nullptr;
  if (!threads) return;
  std::weak_ptr<KemOvuHomeViewController> weak = std::static_pointer_cast<KemOvuHomeViewController>(shared_from_this());
  threads->obtainUserThreadWithOnObtainedUserThread(
      [weak](const std::optional<std::string>& threadId, const std::optional<std::string>&,
             const std::optional<std::string>&, const std::optional<ZuException>&) {
        auto self = weak.lock();
        if (!self) return;
        // Whatever id comes back replaces the old one. An absent id is stored too, and the refresh
        // that follows then sets the badge to 0.
        self->userThreadId_ = threadId;
        self->updateDashboardViewUnreadItemCounts();
      });
}

void KemOvuHomeViewController::showUserThread() {
  // An id still on its way counts as none, so a tap before obtainUserThread's answer ends in the
  // alert as well.
  if (!given(userThreadId_)) {
    // Opens no screen, but lets the home leave the transition that the tap began, so that other
    // tiles can be tapped afterwards.
    push(nullptr);
    ZuSupportFunctions::showAlertWithTitleAndText("", "You don't have any notifications.");
    return;
  }
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(*userThreadId_);
  // The logging style: the organisation's notices, one a row.
  chat->setThreadItemCellStyle(3);
  chat->setThreadTitle(ZuVapraSettings::localizedString("OVUNotifications"));
  push(chat);
}

// ---- Instructions

void KemOvuHomeViewController::obtainInstructionsFolderId() {
  // Finds the folder in two queries: the first looks for the instructions folder under the
  // organisation's root, the second for the role's folder under that. instructionsFolderId_ is
  // written only when both are found.
  auto root = lokari();
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  const auto& organisationRoot = organisation();
  if (!folders || !organisationRoot) return;
  std::weak_ptr<KemOvuHomeViewController> weak = std::static_pointer_cast<KemOvuHomeViewController>(shared_from_this());
  // The recursion has to reach the children, since it is the folders of each answered info that
  // are searched. The manager is captured because the answer starts the second query on it.
  folders->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      2, {organisationRoot->organisationRootFolderId.value_or("")}, {},
      [weak, folders](const ZuFolderDocumentManager::FolderInfos& infos, const auto&, const auto&) {
        auto self = weak.lock();
        if (!self) return;
        std::string instructionsRoot;
        for (const auto& info : infos) {
          // Only the first info of type "Root" is looked into: the break at the end of the body
          // leaves the loop whether or not an instructions child was found.
          if (!info || info->folderTypeCode != "Root") continue;
          for (const auto& child : info->folders) {
            if (child && NSString::lowercaseString(child->folderTypeCode) == "instructions") {
              instructionsRoot = child->folderId;
              break;
            }
          }
          break;
        }
        // These are the lower-case spellings that userTypeWithRole accepts. Type 0 gives null and
        // ends the search before the second query. The pointer stays valid in the later callback
        // because it refers to a string literal.
        const char* roleFolder = self->userType_ == kCustomer          ? "customer"
                                 : self->userType_ == kFactoryOperator ? "factoryoperator"
                                 : self->userType_ == kTransporter     ? "transporter"
                                                                       : nullptr;
        if (instructionsRoot.empty() || !roleFolder) return;
        folders->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
            2, {instructionsRoot}, {},
            [weak, roleFolder](const ZuFolderDocumentManager::FolderInfos& roleInfos, const auto&, const auto&) {
              // Locked again, as the home may go away between the two answers.
              auto home = weak.lock();
              // Only the first folder answered holds the roles' folders.
              if (!home || roleInfos.empty() || !roleInfos.front()) return;
              for (const auto& child : roleInfos.front()->folders) {
                // Role folders are matched by name, whereas the instructions folder was matched by
                // type code. The first match ends the search even if its id is empty, and the
                // stored id then stays as it was.
                if (child && NSString::lowercaseString(child->folderName) == roleFolder) {
                  if (!child->folderId.empty()) home->instructionsFolderId_ = child->folderId;
                  return;
                }
              }
            });
      });
}

void KemOvuHomeViewController::showInstructions() {
  // Also true while either folder query is still running.
  if (!given(instructionsFolderId_)) {
    push(nullptr);
    ZuSupportFunctions::showAlertWithTitleAndText("", "No instructions were found.");
    return;
  }
  push(std::make_shared<ZuOrganisationNews>(*instructionsFolderId_, ZuVapraSettings::localizedString("OVUInstructions")));
}

// ---- Record lists

void KemOvuHomeViewController::showList(const std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>& config) {
  push(std::make_shared<ZuFolderDocumentObjectsViewController>(config));
}

// Like the four methods after it, builds a new config for each opening, so a change made to one
// screen's config doesn't reach the next.
void KemOvuHomeViewController::showProducts() { showList(KemOvuListConfigs(defaultGrayColor()).getProductsConfig()); }

void KemOvuHomeViewController::showOrders() { showList(KemOvuListConfigs(defaultGrayColor()).getOrdersConfig()); }

void KemOvuHomeViewController::showProductionOrderRequests() {
  showList(KemOvuListConfigs(defaultGrayColor()).getProductionOrderRequestsConfig());
}

void KemOvuHomeViewController::showTransportationOrderRequests() {
  showList(KemOvuListConfigs(defaultGrayColor()).getTransportationOrderRequestsConfig());
}

void KemOvuHomeViewController::showOutstandingMaterialDeliveries() {
  showList(KemOvuListConfigs(defaultGrayColor()).getOutstandingMaterialDeliveriesConfig());
}

// ---- Wallet

void KemOvuHomeViewController::getWalletParentFolderDocumentObjectWithOnGetFolderDocumentObjectPropertyValues(
    OnGetFolderDocumentObjectPropertyValues onGet) {
  // onGet may run in two ways: before this method returns, with empty values and an error, if the
  // actor or the manager is missing, or else when the manager answers. Callers have to cope with
  // both.
  auto root = lokari();
  auto records = root ? root->getFolderDocumentObjectManager() : nullptr;
  if (!given(workflowActorId_) || !records) {
    onGet(Values{}, ZuException("Error.Wallet", "Failed to obtain the wallet information"), false);
    return;
  }
  records->getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodeOnGetFolderDocumentObjectPropertyValues(
      *workflowActorId_, std::string("AppAccountInfo"), std::move(onGet));
}

void KemOvuHomeViewController::showWallet() {
  std::weak_ptr<KemOvuHomeViewController> weak = std::static_pointer_cast<KemOvuHomeViewController>(shared_from_this());
  // The error is left unread on purpose of opening the wallet either way: without an actor it
  // shows under a record with an empty id and no values.
  getWalletParentFolderDocumentObjectWithOnGetFolderDocumentObjectPropertyValues(
      [weak](const std::optional<Values>& values, const std::optional<ZuException>&, bool) {
        auto self = weak.lock();
        if (!self) return;
        // Stored before the list is made, because the config takes it as the parent record and
        // refreshWalletAccount later carries over its ids and creation time.
        self->walletParentFolderDocumentObject_ = KemOvuWallet::accountRecord(
            self->workflowActorId_.value_or(""), NSRunLoop::mainRunLoop()->wallNow(), values);
        self->showList(KemOvuWallet::walletConfig(self->walletParentFolderDocumentObject_, self->defaultGrayColor(),
                                                  [weak](ZuFolderDocumentObjectsTableView& list) {
                                                    // The list may call back at any time while it lives,
                                                    // so the home is held weakly here too.
                                                    if (auto home = weak.lock()) home->refreshWalletAccount(list);
                                                  }));
      });
}

void KemOvuHomeViewController::refreshWalletAccount(ZuFolderDocumentObjectsTableView& list) {
  ZuSystemLog::write("[KemOvuHomeViewController] configItemWallet.onWillLoadFolderDocumentObjects");
  std::weak_ptr<KemOvuHomeViewController> weak = std::static_pointer_cast<KemOvuHomeViewController>(shared_from_this());
  // The home and the list can each go away before the answer, so they are held and checked
  // separately.
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weakList =
      std::static_pointer_cast<ZuFolderDocumentObjectsTableView>(list.shared_from_this());
  getWalletParentFolderDocumentObjectWithOnGetFolderDocumentObjectPropertyValues(
      [weak, weakList](const std::optional<Values>& values, const std::optional<ZuException>& error, bool) {
        auto self = weak.lock();
        // After an error the old record and header stay, unlike in showWallet, which goes on
        // regardless.
        if (!self || error) return;
        // Refers to the member itself, so the new record must be complete before the member is
        // overwritten below.
        const auto& current = self->walletParentFolderDocumentObject_;
        // Replaces the record but keeps its ids and creation time; only the values are new. The
        // fallbacks apply when no record has been stored yet.
        auto account = std::make_shared<ZuFolderDocumentObject>(
            current ? current->folderDocumentId() : KemOvuWallet::kNullFolderDocumentId,
            current ? current->folderDocumentObjectId() : self->workflowActorId_.value_or(""),
            current ? current->folderDocumentObjectCreateTime() : NSRunLoop::mainRunLoop()->wallNow(),
            values.value_or(Values{}));
        self->walletParentFolderDocumentObject_ = account;
        auto shown = weakList.lock();
        // The home keeps the new record even if the list has gone.
        if (!shown || !shown->config()) return;
        // Set before the header is updated, so that the update finds the new values.
        shown->config()->parentFolderDocumentObject = account;
        shown->updateHeaderViewDocumentProperties();
      });
}
