/*
 * Creates the list in viewDidLoad, so that it exists by the time viewWillAppear chooses between
 * its first load and a reload.
 */
#include "records/list/ZuFolderDocumentObjectsHostViewController.h"

#include "records/list/ZuFolderDocumentObjectsTableView.h"

void ZuFolderDocumentObjectsHostViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // The list's segment strip begins below the bars.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  // shared_from_this requires that a shared_ptr already owns this controller; the list receives it
  // as its parent.
  folderDocumentObjectsTableView_ =
      ZuFolderDocumentObjectsTableView::tableViewWithConfigParentViewController(makeConfig(), shared_from_this());
  folderDocumentObjectsTableView_->setFrame(view()->bounds());
  // Keeps the list filling the view when the view's size changes.
  folderDocumentObjectsTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                       UIViewAutoresizingFlexibleHeight);
  view()->addSubview(folderDocumentObjectsTableView_);
}

void ZuFolderDocumentObjectsHostViewController::viewWillAppear(bool animated) {
  if (hasViewAppeared()) {
    folderDocumentObjectsTableView_->reloadData();
  } else {
    folderDocumentObjectsTableView_->loadTableView();
  }
  ZuViewController::viewWillAppear(animated);
}
