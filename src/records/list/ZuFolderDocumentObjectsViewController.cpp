/*
 * Hands the work of a record list to one table view and decides, as the screen comes and goes,
 * what that view has to do. A first appearance loads the records; a later one refetches or just
 * redraws them, depending on a flag in the configuration. The outbox observer is added on each
 * appearance and removed on each disappearance, and the handlers use the table view unchecked, so
 * viewDidLoad must have run before them.
 */
#include "records/list/ZuFolderDocumentObjectsViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

namespace {

constexpr const char* kNotificationOutboxIsEmpty = "NotificationOutboxIsEmpty";

}  // namespace

void ZuFolderDocumentObjectsViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // The segment strip begins below the bars.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  // The table view gets the configuration here, so setting another one afterwards would change
  // this screen's own checks but not what was handed over. shared_from_this() needs the screen to
  // be held by a shared_ptr already.
  folderDocumentObjectsTableView_ =
      ZuFolderDocumentObjectsTableView::tableViewWithConfigParentViewController(config_, shared_from_this());
  folderDocumentObjectsTableView_->setFrame(view()->bounds());
  folderDocumentObjectsTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                       UIViewAutoresizingFlexibleHeight);
  view()->addSubview(folderDocumentObjectsTableView_);
}

void ZuFolderDocumentObjectsViewController::viewWillAppear(bool animated) {
  auto self = std::static_pointer_cast<ZuFolderDocumentObjectsViewController>(shared_from_this());
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      self, &ZuFolderDocumentObjectsViewController::onReceivedNotificationOutboxIsEmpty, kNotificationOutboxIsEmpty);
  const bool appearedBefore = hasViewAppeared();
  folderDocumentObjectsTableView_->viewWillAppear(appearedBefore);
  if (!appearedBefore) {
    folderDocumentObjectsTableView_->loadTableView();
  } else if (config_ && config_->shouldRefreshParentFolderDocumentObjects()) {
    folderDocumentObjectsTableView_->reloadFolderDocumentObjects();
    // Cleared once the refetch has been asked for; left set, it would make each later appearance
    // refetch instead of redraw.
    config_->resetShouldRefreshParentFolderDocumentObjects();
  } else {
    folderDocumentObjectsTableView_->reloadData();
  }
  ZuViewController::viewWillAppear(animated);
}

void ZuFolderDocumentObjectsViewController::viewWillDisappear(bool animated) {
  // Pairs with the registration in viewWillAppear; without it a second appearance would register
  // the screen twice.
  NSNotificationCenter::defaultCenter()->removeObserverNameObject(this, kNotificationOutboxIsEmpty);
  folderDocumentObjectsTableView_->viewWillDisappear();
  // Gone from the stack: going back.
  if (!parentViewController()) folderDocumentObjectsTableView_->reset();
  ZuViewController::viewWillDisappear(animated);
}

bool ZuFolderDocumentObjectsViewController::navigationShouldPopOnBackButton() {
  if (config_) config_->removeLastSelectedFolderDocumentObjectId();
  return true;
}

void ZuFolderDocumentObjectsViewController::onReceivedNotificationOutboxIsEmpty(const NSNotification&) {
  folderDocumentObjectsTableView_->didReceiveNotification(ZuFolderDocumentObjectsTableView::kNotificationOutboxIsEmpty);
}
