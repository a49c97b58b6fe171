/*
 * Makes a table the screen's view and connects the screen to it as both data source and delegate,
 * with defaults that describe an empty table.
 */
#include "platform/uikit/UITableViewController.h"

#include "platform/uikit/UIScreen.h"

// Empty when a subclass has installed a view that is not a table.
std::shared_ptr<UITableView> UITableViewController::tableView() {
  return std::dynamic_pointer_cast<UITableView>(view());
}

void UITableViewController::loadView() {
  auto table = std::make_shared<UITableView>(UIScreen::mainScreen()->bounds(), style_);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The controller must already be owned by a shared_ptr, or shared_from_this() throws. The table
  // keeps only weak pointers to it, so screen and table don't keep each other alive.
  auto self = std::static_pointer_cast<UITableViewController>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  setView(table);
}

void UITableViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (!clearsSelectionOnViewWillAppear_) return;
  auto table = tableView();
  if (!table) return;
  // The paths come as a separate vector, so deselecting rows doesn't disturb the loop.
  for (const auto& path : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPathAnimated(path, animated);
}

std::int64_t UITableViewController::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                   std::int64_t /*section*/) {
  return 0;
}

// With the default count of 0 there is no row to ask for; a subclass that returns rows must
// override this too.
std::shared_ptr<UITableViewCell> UITableViewController::tableViewCellForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return nullptr;
}
