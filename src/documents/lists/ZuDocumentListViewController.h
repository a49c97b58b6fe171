#pragma once
// ZuDocumentListViewController: the list frame that the inbox, outbox,
// drafts and history screens share: one section of entries under a search
// bar (hidden above the first row until the list is pulled down), swipe to
// delete without confirmation, a pull action on the screens that have one,
// and a footer that says when a search found nothing or the list is empty.
//
//   class ZuDrafts : public ZuDocumentListViewController {
//     ZuDrafts() : ZuDocumentListViewController({"NoItemsDrafts", 80, false}) {}
//     std::size_t loadEntries() override { ...; return drafts_.size(); }
//     ...
//   };
//
// A subclass keeps its entries in store order and answers for entry i of
// them; the frame keeps which entries are shown. A refresh, a deletion and
// the subclass's own reloads show all entries again: the search text stays
// in the bar but applies only at the next search. A notification that
// names one entry the subclass can change alone (changeOneEntry) shows
// the entries as a refresh does, without reading the others again. The
// screen's appear and disappear steps replace the base screen's (no bar
// hiding, no document opening by notification). Main loop only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "ui/ZuTableViewController.h"

class UIRefreshControl;
class UISearchBar;
class ZuNoItemsView;
class ZuTableViewFooterView;

class ZuDocumentListViewController : public ZuTableViewController, public UISearchBarDelegate {
 public:
  static constexpr CGFloat kSearchBarHeight = 44;

  struct Frame {
    std::string emptyTextKey;                   // the localised text of an empty list
    CGFloat rowHeight = 80;
    bool hasPullAction = false;
    std::vector<std::string> refreshNotifications;  // each reloads the list while shown
  };

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Loads every entry from the store and shows them all; reloads the table.
  void refresh();
  // Changes the one entry the notification names, else refreshes.
  void onRefreshNotification(const NSNotification& notification);
  // The pull control's action; the subclass's pullAction ends it.
  void pullToRefresh();
  void endRefreshing();

  // The entries shown, as indexes into the subclass's entries.
  const std::vector<std::size_t>& shownEntries() const { return shown_; }
  const std::string& searchValue() const { return searchValue_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  const std::shared_ptr<ZuNoItemsView>& viewNoItems() const { return viewNoItems_; }
  const std::shared_ptr<ZuTableViewFooterView>& noResultsView() const { return noResultsView_; }

  // The search bar.
  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  // The table.
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle style,
                                                    const NSIndexPath& indexPath) override;
  std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 protected:
  explicit ZuDocumentListViewController(Frame frame);

  // Reads every entry from the store, in store order; returns their count.
  virtual std::size_t loadEntries() = 0;
  // The name a search matches.
  virtual std::string entryName(std::size_t entry) const = 0;
  // What tells the entry from the others across reloads.
  virtual std::string entryKey(std::size_t entry) const = 0;
  virtual std::shared_ptr<UITableViewCell> cellForEntry(UITableView& tableView, std::size_t entry) = 0;
  virtual void openEntry(std::size_t entry) = 0;
  // Removes the entry from the store.
  virtual void deleteEntry(std::size_t entry) = 0;
  // The screen's title, set as it appears.
  virtual std::string screenTitle() const = 0;
  // What became of the one entry a notification names.
  enum class EntryChange { kNone, kChanged, kRemoved };
  // Applies the change of the one entry `notification` names to the
  // subclass's entries; none when the notification names none, or one the
  // subclass cannot change alone, and the list reloads.
  virtual std::optional<EntryChange> changeOneEntry(const NSNotification& /*notification*/) { return std::nullopt; }
  // Puts the shown entries in the screen's order; store order by default.
  virtual void orderEntries(std::vector<std::size_t>& /*entries*/) const {}
  // Runs when the list is pulled down; ends refreshing when done.
  virtual void pullAction() { endRefreshing(); }

  // Shows every entry again, in the screen's order, and reloads the table.
  void showAllEntries();

 private:
  std::shared_ptr<ZuDocumentListViewController> self();
  static std::shared_ptr<UIView> line(CGFloat width);

  Frame frame_;
  std::size_t entryCount_ = 0;
  std::vector<std::size_t> shown_;
  std::string searchValue_;
  bool searchBarTucked_ = false;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<ZuNoItemsView> viewNoItems_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
};
