#pragma once
// ZuDocumentMultipleSelection: the choice behind the multiple-select popup
// and list: the values offered, those that pass the filter (the rows) and
// those chosen, oldest first. A tap on a chosen row unchooses it; a tap on
// another chooses it and, past the maximum, drops the oldest choice. Also
// makes the rows' cells and measures their heights, which both lists share.
//
//   ZuDocumentMultipleSelection choice(values, {"fall"}, 2);
//   choice.setSearchValue("ro");
//   if (choice.selectRowAtIndex(0) == ZuDocumentMultipleSelection::kClose) deliver(choice.selectedValuesAndNames());
//
// Main thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/components/ZuDocumentSelectValue.h"
#include "platform/uikit/CGGeometry.h"

struct NSIndexPath;
class UIColor;
class UITableView;
class UITableViewCell;

class ZuDocumentMultipleSelection {
 public:
  // The pause after the last key before the list filters.
  static constexpr std::chrono::milliseconds kFilterDelay{200};

  // What a tap asks of the list.
  enum TapResult { kReload, kClose };

  // Chooses the values whose codes are among `multiSelectValues`, in the
  // order of the values; codes of no value are dropped.
  ZuDocumentMultipleSelection(ZuDocumentSelectValue::Values selectValues,
                              const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount);

  const ZuDocumentSelectValue::Values& selectedValuesAndNames() const { return selectedValuesAndNames_; }
  const ZuDocumentSelectValue::Values& searchResults() const { return searchResults_; }

  // The filter text, already trimmed; applied by searchSelectValues.
  void setSearchValue(std::string searchValue) { searchValue_ = std::move(searchValue); }
  // The rows become the values whose whole name holds the filter text in
  // any letter case; all values without one.
  void searchSelectValues();
  bool isSelectedValue(const ZuDocumentSelectValue& value) const;
  // A tap on the row; a row past the list changes nothing.
  TapResult selectRowAtIndex(std::size_t row);

  // The row's cell, with a check mark in the bar colour when chosen.
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath,
                                                         const std::shared_ptr<UIColor>& barTintColor) const;
  // The whole name's height in the list's width, plus 20.
  CGFloat heightForRowAtIndexPath(const UITableView& tableView, const NSIndexPath& indexPath) const;

 private:
  std::int32_t maximumSelectCount_;
  ZuDocumentSelectValue::Values selectValuesAndNames_;
  ZuDocumentSelectValue::Values selectedValuesAndNames_;
  ZuDocumentSelectValue::Values searchResults_;
  std::string searchValue_;
};
