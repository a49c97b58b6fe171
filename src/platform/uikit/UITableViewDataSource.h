#pragma once
// UITableViewDataSource: what a table view asks of the object that supplies
// its rows. The counts and the cells are required; the rest is optional.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewCell.h"

class UITableView;

class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;

  virtual std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) = 0;
  // The cell for a row that is about to show.
  virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) = 0;
  virtual std::int64_t numberOfSectionsInTableView(UITableView& /*tableView*/) { return 1; }
  // A section's plain header and footer texts; none shows no text.
  virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& /*tableView*/,
                                                                      std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> tableViewTitleForFooterInSection(UITableView& /*tableView*/,
                                                                      std::int64_t /*section*/) {
    return std::nullopt;
  }
  // Whether a person may delete the row by swiping it. NO unless the data
  // source takes deletions.
  virtual bool tableViewCanEditRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
    return false;
  }
  // A person confirmed the deletion (or insertion) of the row.
  virtual void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& /*tableView*/,
                                                            UITableViewCellEditingStyle /*editingStyle*/,
                                                            const NSIndexPath& /*indexPath*/) {}
};
