#pragma once
// ZuFolderDocumentObjectsTableViewBarButtons: a record list's buttons in
// its host's navigation bar, made anew for each segment: search, add (or
// the header's create button), the segment's configured buttons and the
// tag filter's on the right, its configured buttons on the left. It keeps
// the press targets that the buttons hold only weakly, until the next
// clear(), when the segment's bar is made anew.
//
//   list->barButtons().setNavigationBarButtons();   // at each segment
//   auto button = buttons.barButtonOf(entry, [weakList] { return parentRecord(weakList); });
//
// Main loop only; lives exactly as long as its list, which owns it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIBarButtonItem;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewBarButtonItem;

class ZuFolderDocumentObjectsTableViewBarButtons {
 public:
  using ParentRecord = std::function<std::shared_ptr<ZuFolderDocumentObject>()>;

  // Does not take ownership of the list.
  explicit ZuFolderDocumentObjectsTableViewBarButtons(ZuFolderDocumentObjectsTableView& list) : list_(&list) {}

  // The selected segment's buttons; nothing without a host or a segment. A
  // segment without left buttons leaves those of the segment before.
  void setNavigationBarButtons();
  // The entry's artwork (named for a person by its title, else its artwork's
  // name) or title; a press hands the entry and `parentRecord()` to the
  // entry's handler. None for an entry with neither.
  std::shared_ptr<UIBarButtonItem> barButtonOf(const std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem>& entry,
                                               ParentRecord parentRecord);
  // A plain button of that artwork whose press runs `press`.
  std::shared_ptr<UIBarButtonItem> imageButtonWithImageNameLabelPress(const std::string& imageName,
                                                                     const std::string& label,
                                                                     std::function<void()> press);
  // Lets the targets of the buttons made so far go.
  void clear() { targets_.clear(); }

 private:
  ZuFolderDocumentObjectsTableView* list_;
  std::vector<std::shared_ptr<void>> targets_;
};
