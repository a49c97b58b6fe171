#include "app/root/ZuAppOrganisationFolders.h"

#include <algorithm>
#include <utility>

#include "app/ZuVariables.h"
#include "app/content/ZuFolderCell.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "content/ZuOrganisation.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kRowHeight = 60;

}  // namespace

ZuAppOrganisationFolders::ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager)
    : folderDocumentManager_(std::move(folderDocumentManager)) {}

void ZuAppOrganisationFolders::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (auto organisation = ZuVariables::getSelectedOrganisation()) setTitle(organisation->organisationName);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  tableView_ = std::make_shared<UITableView>(view()->bounds());
  auto self = std::static_pointer_cast<ZuAppOrganisationFolders>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  view()->addSubview(tableView_);
  // The tree may be stored again later (a lost or damaged cache fetched
  // anew): each "refreshMenu" reads it again.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(self, &ZuAppOrganisationFolders::refreshMenu,
                                                                       "refreshMenu");
  showStoredFolders();
}

void ZuAppOrganisationFolders::refreshMenu(const NSNotification&) { showStoredFolders(); }

void ZuAppOrganisationFolders::showStoredFolders() {
  folders_.clear();
  if (folderDocumentManager_) {
    if (auto root = folderDocumentManager_->getFolderInfoForFolderWithId(ZuFolderDocumentManager::kRootKey)) {
      folders_ = root->folders;
    }
  }
  tableView_->reloadData();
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
    top = std::max<CGFloat>(0, bar.origin.y + bar.size.height - view()->frame().origin.y);
  }
  tableView_->setFrame({0, top, bounds.width(), std::max<CGFloat>(0, bounds.height() - top)});
}

void ZuAppOrganisationFolders::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The loading screen before it leaves the bar hidden.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  navigationItem()->setHidesBackButton(true);
}

std::int64_t ZuAppOrganisationFolders::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(folders_.size());
}

std::shared_ptr<UITableViewCell> ZuAppOrganisationFolders::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  const auto& folder = folders_.at(static_cast<std::size_t>(indexPath.row));
  auto cell = std::make_shared<ZuFolderCell>();
  cell->setFrame({0, 0, view()->bounds().size.width, kRowHeight});
  cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
      nullptr, 0, folder->folderName, "", folder->folderDocumentCount, folder->aggregatedUnreadDocumentCount(), false,
      std::nullopt);
  return cell;
}

std::optional<CGFloat> ZuAppOrganisationFolders::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}
