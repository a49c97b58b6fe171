#pragma once
// UITableViewDelegate: what a table view tells, and asks of, the object that
// follows it. Every operation is optional; a height left empty means the
// table's own height for that kind of row.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UISwipeActionsConfiguration.h"
#include "platform/uikit/UITableViewCell.h"

class UITableView;

class UITableViewDelegate : public UIScrollViewDelegate {
 public:
  virtual std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                  const NSIndexPath& /*indexPath*/) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                   std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                   std::int64_t /*section*/) {
    return std::nullopt;
  }
  // A section's header or footer view; none shows the title, if any.
  virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& /*tableView*/,
                                                                  std::int64_t /*section*/) {
    return nullptr;
  }
  virtual std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& /*tableView*/,
                                                                  std::int64_t /*section*/) {
    return nullptr;
  }
  // Just before a row's cell shows.
  virtual void tableViewWillDisplayCellForRowAtIndexPath(UITableView& /*tableView*/, UITableViewCell& /*cell*/,
                                                         const NSIndexPath& /*indexPath*/) {}
  // After a person selected or deselected a row.
  virtual void tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}
  virtual void tableViewDidDeselectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}
  // What swiping the row offers; Delete unless told otherwise.
  virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& /*tableView*/,
                                                                             const NSIndexPath& /*indexPath*/) {
    return UITableViewCellEditingStyle::Delete;
  }
  // The title of the swiped row's button; "Delete" when none.
  virtual std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
    return std::nullopt;
  }
  // The buttons a row offers when swiped to the right (leading) or to the
  // left (trailing); none offers nothing on the leading edge and the delete
  // button on the trailing one.
  virtual std::shared_ptr<UISwipeActionsConfiguration> tableViewLeadingSwipeActionsConfigurationForRowAtIndexPath(
      UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
    return nullptr;
  }
  virtual std::shared_ptr<UISwipeActionsConfiguration> tableViewTrailingSwipeActionsConfigurationForRowAtIndexPath(
      UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
    return nullptr;
  }
};
