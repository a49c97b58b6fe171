#pragma once
// ZuFolderDocumentObjectsTableViewBadges: the counts on a record list's
// segments. Each segment whose item asks for a count badge shows how many
// records its rule selects, as the server counts them (what the device
// holds when the count fails); the selected segment shows the rows it
// has. One segment shows no strip, so no badge.
//
//   list->badges().updateBadges();   // every segment, after a load
//   list->badges().updateBadge();    // the selected one, after its rows changed
//
// Main loop only; lives exactly as long as its list, which owns it.

#include <cstdint>
#include <string>

class ZuFolderDocumentObjectsTableView;

class ZuFolderDocumentObjectsTableViewBadges {
 public:
  // Does not take ownership of the list.
  explicit ZuFolderDocumentObjectsTableViewBadges(ZuFolderDocumentObjectsTableView& list) : list_(&list) {}

  void updateBadges();
  void updateBadge();
  void updateBadgeWithIndexBadgeCount(std::int64_t index, std::int64_t badgeCount);
  // "" for 0 or less, the count up to the configured maximum, else the maximum and "+".
  static std::string badgeTitleOfCount(std::int64_t badgeCount);

 private:
  ZuFolderDocumentObjectsTableView* list_;
};
