#pragma once
// ZuFolderDocumentObjectsTableViewBarButtons: the navigation-bar buttons a
// record list makes from closures (its configured buttons and the tag
// filter's), and the press targets that the buttons hold only weakly. The
// targets live until the next clear(), when the segment's bar is made anew.
//
//   auto button = buttons.barButtonOf(entry, [weakList] { return parentRecord(weakList); });
//   auto filter = buttons.imageButtonWithImageNameLabelPress("IconNavigationBarFilter", "Filters", openFilters);
//
// Main loop only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIBarButtonItem;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableViewBarButtonItem;

class ZuFolderDocumentObjectsTableViewBarButtons {
 public:
  using ParentRecord = std::function<std::shared_ptr<ZuFolderDocumentObject>()>;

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
  std::vector<std::shared_ptr<void>> targets_;
};
