/*
 * Shows one level of the organisation's folder tree as a table, subfolders first and documents
 * after them. A null folder_ means the top level; otherwise the screen shows that folder.
 * readFolders fills folders_ from the folder manager's stored tree, queryDocuments fills
 * documents_ through a callback, and the table methods answer from those two lists, so a change to
 * either is followed by reloadData. Tapping a folder pushes another instance of this class one
 * level down, while tapping a document opens the viewer.
 */
#include "app/root/ZuAppOrganisationFolders.h"

#include <algorithm>
#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/content/ZuFolderCell.h"
#include "app/ZuLokari.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "content/loading/ZuLokariManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kRowHeight = 60;

// Gives an empty list, not an error, when there is no active lokari or it has no manager; the
// queries below are then still sent, with no languages.
std::vector<std::int32_t> activeLanguages() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto languages = root ? root->getLokariManager() : nullptr;
  return languages ? languages->getActiveLanguagesAsNumbers() : std::vector<std::int32_t>{};
}

}  // namespace

ZuAppOrganisationFolders::ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                                                   std::shared_ptr<ZuDocumentManager> documentManager)
    : ZuAppOrganisationFolders(std::move(folderDocumentManager), std::move(documentManager), nullptr) {}

// Both managers are handed on to each folder screen pushed from here, so the whole stack works on
// the same ones.
ZuAppOrganisationFolders::ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                                                   std::shared_ptr<ZuDocumentManager> documentManager,
                                                   std::shared_ptr<ZuFolderInfo> folder)
    : folderDocumentManager_(std::move(folderDocumentManager)),
      documentManager_(std::move(documentManager)),
      folder_(std::move(folder)) {}

void ZuAppOrganisationFolders::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // With neither a folder nor a selected organisation, the title is left unset.
  if (folder_) {
    setTitle(folder_->folderName);
  } else if (auto organisation = ZuVariables::getSelectedOrganisation()) {
    setTitle(organisation->organisationName.value_or(""));
  }
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  readFolders();
  tableView_ = std::make_shared<UITableView>(view()->bounds());
  // shared_from_this needs the screen to be owned by a shared_ptr already, so it can be used here
  // but not in the constructor.
  auto self = std::static_pointer_cast<ZuAppOrganisationFolders>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  // Folder rows draw their separators edge to edge.
  tableView_->setSeparatorInset({});
  view()->addSubview(tableView_);
  // The tree may be stored again later (a lost or damaged cache fetched
  // anew): each "refreshMenu" reads it again.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(self, &ZuAppOrganisationFolders::refreshMenu,
                                                                       "refreshMenu");
  tableView_->reloadData();
  // Documents are asked for only inside a folder; at the top level documents_ stays empty and
  // every row is a folder.
  if (folder_) queryDocuments();
}

// Reads only the folders again; the documents stay as the last query left them.
void ZuAppOrganisationFolders::refreshMenu(const NSNotification&) {
  readFolders();
  tableView_->reloadData();
}

// When the manager has no entry for the key, the folders and image format read before are kept, so
// a failed lookup doesn't empty a table already on screen.
void ZuAppOrganisationFolders::readFolders() {
  if (!folderDocumentManager_) return;
  const std::string key = folder_ ? folder_->folderId : ZuFolderDocumentManager::kRootKey;
  if (auto info = folderDocumentManager_->getFolderInfoForFolderWithId(key)) {
    // The advertisements folder feeds the app's advertisements; nobody
    // browses it. The organisation's home page and shared files show on its
    // tab bar (the menu's Home row), and an edition's shared-files screen
    // lists its file-sharing folder: both list files as these rows do not.
    folders_ = info->folders;
    std::erase_if(folders_, [](const auto& child) {
      return child && (child->folderTypeCode == "Advertisements" || child->folderTypeCode == "Organisation" ||
                       child->folderTypeCode == "Shared" || child->folderTypeCode == "FileSharing");
    });
    // The format belongs to the parent and applies to all its folder rows, so it also decides
    // their height in rowHeight.
    listImageFormat_ = info->folderTypeListImageFormat;
  }
}

// The counters loading stored, or those before a read, may be stale: the
// badges show once refreshed (the folders are asked again only when a read
// or a language change marked them stale).
void ZuAppOrganisationFolders::refreshUnreadCounts() {
  if (!folderDocumentManager_) return;
  // Held weakly so that a pending request doesn't keep a closed screen alive; the callback does
  // nothing once the screen is gone.
  std::weak_ptr<ZuAppOrganisationFolders> weak =
      std::static_pointer_cast<ZuAppOrganisationFolders>(shared_from_this());
  folderDocumentManager_->getRootFolderAggregatedUnreadDocumentCountWithLanguagesOnGetAggregatedUnreadDocumentCount(
      activeLanguages(), [weak](std::int32_t) {
        // The total passed in is ignored: the badges come from each folder's own count, which is
        // why the folders are read again.
        auto self = weak.lock();
        if (!self) return;
        self->readFolders();
        self->tableView_->reloadData();
      });
}

// Needs a non-null folder_, which viewDidLoad checks before calling.
void ZuAppOrganisationFolders::queryDocuments() {
  if (!folderDocumentManager_) return;
  std::weak_ptr<ZuAppOrganisationFolders> weak =
      std::static_pointer_cast<ZuAppOrganisationFolders>(shared_from_this());
  folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {folder_->folderId}, activeLanguages(),
      [weak](const ZuFolderDocumentManager::FolderDocuments& documents, const auto&, const auto& error) {
        auto self = weak.lock();
        // On an error the documents already listed stay, which on the first load means none, and
        // the folder rows still work.
        if (!self || error) return;
        self->documents_ = documents;
        self->tableView_->reloadData();
      });
}

void ZuAppOrganisationFolders::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // Below the bar, also when the screen was placed while the loading
  // screen still had it hidden.
  const CGRect bounds = view()->bounds();
  CGFloat top = 0;
  auto navigation = navigationController();
  if (navigation && !navigation->navigationBar()->isHidden()) {
    const CGRect bar = navigation->navigationBar()->frame();
    // The bar's lower edge is turned into the view's own coordinates. With a bar at y 44 and 44
    // high, a view starting at 0 gets top 88, while a view already starting at 88 gets 0.
    top = std::max<CGFloat>(0, bar.origin.y + bar.size.height - view()->frame().origin.y);
  }
  tableView_->setFrame({0, top, bounds.width(), std::max<CGFloat>(0, bounds.height() - top)});
}

void ZuAppOrganisationFolders::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The loading screen before it leaves the bar hidden.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  // The top level has nothing to go back to.
  navigationItem()->setHidesBackButton(!folder_);
  // Each time it shows, as a document read meanwhile may have lowered them.
  if (!folder_) refreshUnreadCounts();
}

// Rows 0 to folders_.size() - 1 are folders and the rest are documents. With 3 folders and 2
// documents there are 5 rows, and row 4 is documents_[1]. The cell, height and selection methods
// all rely on this split.
std::int64_t ZuAppOrganisationFolders::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(folders_.size() + documents_.size());
}

std::shared_ptr<UITableViewCell> ZuAppOrganisationFolders::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  auto cell = std::make_shared<ZuFolderCell>();
  cell->setFrame({0, 0, view()->bounds().size.width, rowHeight(row)});
  if (row < folders_.size()) {
    const auto& folder = folders_[row];
    cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, listImageFormat_, folder->folderName, "", folder->folderDocumentCount,
        folder->aggregatedUnreadDocumentCount(),
        ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode(folder->folderTypeCode),
        folder->folderHeaderDocumentId);
  } else {
    const auto& document = documents_.at(row - folders_.size());
    // Documents use the same cell as folders, with image format 0, zero counts and no header
    // document.
    cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        nullptr, 0, document->documentName(), "", 0, 0, false, std::nullopt);
  }
  return cell;
}

std::optional<CGFloat> ZuAppOrganisationFolders::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
  return rowHeight(static_cast<std::size_t>(indexPath.row));
}

// Serves both the cell's frame and the table's height callback, so the two agree. With a non-zero
// image format and 3 folders, rows 0 to 2 are 76 high and row 3, a document, is 60.
CGFloat ZuAppOrganisationFolders::rowHeight(std::size_t row) const {
  // A folder's picture needs the taller row.
  constexpr CGFloat kPictureRowHeight = 76;
  return row < folders_.size() && listImageFormat_ != 0 ? kPictureRowHeight : kRowHeight;
}

void ZuAppOrganisationFolders::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  auto navigation = navigationController();
  if (!navigation) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < folders_.size()) {
    navigation->pushViewControllerAnimated(
        std::make_shared<ZuAppOrganisationFolders>(folderDocumentManager_, documentManager_, folders_[row]), true);
    return;
  }
  // The subtraction is unsigned and can't wrap, because folder rows have already returned above.
  if (row - folders_.size() >= documents_.size()) return;
  // The viewer gets the tapped document together with the folder's full list. The list is built in
  // the order of documents_, so the same index finds the tapped entry in both.
  std::vector<ZuDocumentViewController::FolderDocument> listed;
  for (const auto& document : documents_) {
    listed.push_back({document->folderDocumentId(), document->documentTypeCode(), document->documentName()});
  }
  auto screen = ZuDocumentViewController::screenForDocumentInFolder(
      listed[row - folders_.size()], listed, folder_ ? folder_->folderName : "", ZuStatic::getDocumentViewerStyle(),
      documentManager_);
  navigation->pushViewControllerAnimated(screen, true);
}
