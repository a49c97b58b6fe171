#pragma once
// UITableViewController: a screen whose view is a table that it feeds and
// follows itself. Subclasses answer the data-source and delegate operations.
//
//   class Inbox : public UITableViewController {
//     std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return rows_.size(); }
//     std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
//   };
//
// Each time the screen is about to appear the rows it had selected are
// deselected, unless clearsSelectionOnViewWillAppear is NO.

#include <memory>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit UITableViewController(UITableViewStyle style = UITableViewStyle::Plain) : style_(style) {}

  // The screen's view, loaded first when needed.
  std::shared_ptr<UITableView> tableView();

  bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
  void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelectionOnViewWillAppear_ = clears; }

  // A table as large as the main screen, fed and followed by this screen.
  void loadView() override;
  void viewWillAppear(bool animated) override;

  // No rows until a subclass says otherwise.
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;

 private:
  UITableViewStyle style_;
  bool clearsSelectionOnViewWillAppear_ = true;
};
