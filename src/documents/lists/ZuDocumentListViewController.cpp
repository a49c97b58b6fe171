/*
 * Keeps a list screen's table in step with the entries its subclass holds. The subclass reads the
 * store and answers by entry index; shown_ holds the indexes now in the table, and rows, taps and
 * deletions go through it to reach an entry. A refresh, a notification, a search and a deletion
 * each rebuild shown_ and then reload the table. An index holds only until the entries change, so
 * a step that changes them must rebuild shown_ before the table asks for a row again.
 */
#include "documents/lists/ZuDocumentListViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

ZuDocumentListViewController::ZuDocumentListViewController(Frame frame) : frame_(std::move(frame)) {}

// Needs a shared pointer that already owns the screen, so the constructor cannot call it;
// viewDidLoad is the first user here.
std::shared_ptr<ZuDocumentListViewController> ZuDocumentListViewController::self() {
  return std::dynamic_pointer_cast<ZuDocumentListViewController>(shared_from_this());
}

void ZuDocumentListViewController::viewDidLoad() {
  ZuTableViewController::viewDidLoad();
  // The list begins below the bars, so that the search bar scrolled above
  // its first row is out of sight rather than behind a translucent bar.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  // With no search value, an empty list gets the no-items footer instead of the no-results one.
  searchValue_.clear();
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto table = tableView();
  table->setBackgroundColor(KemColor::defaultBackgroundColor());
  table->setSeparatorInset({0, 0, 0, 0});
  // The table may ask for rows from here on; shown_ is empty until viewWillAppear refreshes, so it
  // gets none before then.
  table->setDataSource(self());
  table->setDelegate(self());

  const CGFloat width = UIScreen::mainScreen()->bounds().width();
  searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, width, kSearchBarHeight});
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setDelegate(self());
  table->setTableHeaderView(searchBar_);

  noResultsView_ = std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, view()->bounds().width(), 44},
                                                           ZuVapraSettings::localizedString("NoResults"));
  viewNoItems_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, view()->bounds().width(), 0},
                                                 ZuVapraSettings::localizedString(frame_.emptyTextKey));
  // Without a pull action refreshControl_ stays null, which endRefreshing checks for.
  if (frame_.hasPullAction) {
    refreshControl_ = std::make_shared<UIRefreshControl>();
    refreshControl_->addTargetActionForControlEvents(self(), &ZuDocumentListViewController::pullToRefresh,
                                                     UIControlEventValueChanged);
    refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
    table->setRefreshControl(refreshControl_);
  }
}

void ZuDocumentListViewController::viewWillAppear(bool animated) {
  // Not the base screen's steps: these screens neither hide the bar nor
  // open documents by notification.
  UITableViewController::viewWillAppear(animated);
  auto center = NSNotificationCenter::defaultCenter();
  // Added at each appearance and taken off again in viewWillDisappear, so that coming back to the
  // screen does not leave an observer registered twice.
  for (const auto& name : frame_.refreshNotifications) {
    center->addObserverSelectorNameObject(self(), &ZuDocumentListViewController::onRefreshNotification, name);
  }
  setTitle(screenTitle());
  // Notifications posted while the screen was hidden did not reach it, so the store is read again
  // each time.
  refresh();
}

void ZuDocumentListViewController::viewDidLayoutSubviews() {
  ZuTableViewController::viewDidLayoutSubviews();
  // Layout runs many times; moving the offset again would throw the reader back to the top of the
  // list.
  if (searchBarTucked_) return;
  // Once laid out below the bars: the search bar waits above the first row
  // until the list is pulled down.
  searchBarTucked_ = true;
  auto table = tableView();
  // The content position at the visible top is the offset plus the top inset. Without an inset the
  // offset is 44; with one of 20 it is 24, and 24 + 20 again puts the first 44 points, the search
  // bar, out of sight.
  table->setContentOffset({0, kSearchBarHeight - table->contentInset().top});
}

void ZuDocumentListViewController::viewWillDisappear(bool animated) {
  UITableViewController::viewWillDisappear(animated);
  NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void ZuDocumentListViewController::refresh() {
  entryCount_ = loadEntries();
  showAllEntries();
  endRefreshing();
}

void ZuDocumentListViewController::onRefreshNotification(const NSNotification& notification) {
  // No value means a full read. kNone and kChanged leave the count alone, and kRemoved takes one
  // off it, which relies on the subclass having dropped the entry from its own list already: of 3
  // entries 2 remain, and shown_ becomes 0 and 1 before ordering.
  const std::optional<EntryChange> change = changeOneEntry(notification);
  if (!change) {
    refresh();
    return;
  }
  // As a refresh shows them, without reading the others again.
  if (*change == EntryChange::kRemoved) --entryCount_;
  showAllEntries();
  endRefreshing();
}

void ZuDocumentListViewController::pullToRefresh() { pullAction(); }

void ZuDocumentListViewController::endRefreshing() {
  if (!refreshControl_) return;
  refreshControl_->endRefreshing();
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
}

void ZuDocumentListViewController::showAllEntries() {
  shown_.clear();
  for (std::size_t entry = 0; entry < entryCount_; ++entry) shown_.push_back(entry);
  // Only the indexes are reordered. The subclass's entries stay in store order, so index i still
  // means the same entry to its other methods.
  orderEntries(shown_);
  // shown_ is rebuilt even before the view is loaded; the table then reads it once it exists.
  if (isViewLoaded()) tableView()->reloadData();
}

void ZuDocumentListViewController::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  // Searching for nothing brings the whole list back.
  searchBar.searchTextField()->inputTraits().enablesReturnKeyAutomatically = false;
}

void ZuDocumentListViewController::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  searchValue_ = searchBar.text();
  const std::string wanted = NSString::lowercaseString(searchValue_);
  shown_.clear();
  // Goes through the whole list and not the rows shown, so a second search is not narrowed by the
  // first. The match is a part of the name with case ignored: "INCID" becomes "incid" and finds
  // "Incident report".
  for (std::size_t entry = 0; entry < entryCount_; ++entry) {
    if (wanted.empty() || NSString::lowercaseString(entryName(entry)).find(wanted) != std::string::npos) {
      shown_.push_back(entry);
    }
  }
  orderEntries(shown_);
  searchBar.resignFirstResponder();
  tableView()->reloadData();
}

std::int64_t ZuDocumentListViewController::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                          std::int64_t /*section*/) {
  return static_cast<std::int64_t>(shown_.size());
}

std::shared_ptr<UITableViewCell> ZuDocumentListViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  // A row beyond shown_ throws here, so a change to shown_ has to be followed by reloadData.
  auto cell = cellForEntry(tableView, shown_.at(static_cast<std::size_t>(indexPath.row)));
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  return cell;
}

std::optional<CGFloat> ZuDocumentListViewController::tableViewHeightForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return frame_.rowHeight;
}

std::shared_ptr<UIView> ZuDocumentListViewController::line(CGFloat width) {
  // A new view for each call, because a view can have only one superview and header and footer may
  // both show a line.
  auto view = std::make_shared<UIView>(CGRect{0, 0, width, 1});
  view->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return view;
}

std::optional<CGFloat> ZuDocumentListViewController::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                                       std::int64_t /*section*/) {
  return 1;
}

std::shared_ptr<UIView> ZuDocumentListViewController::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                                     std::int64_t /*section*/) {
  return line(tableView.bounds().width());
}

std::optional<CGFloat> ZuDocumentListViewController::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                                       std::int64_t section) {
  // Measures the very view the footer would show, so the height follows the choice between line,
  // no results and no items.
  return tableViewViewForFooterInSection(tableView, section)->height();
}

std::shared_ptr<UIView> ZuDocumentListViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                     std::int64_t /*section*/) {
  if (shown_.empty() && searchValue_.empty()) return viewNoItems_;
  if (shown_.empty()) return noResultsView_;
  return line(tableView.bounds().width());
}

bool ZuDocumentListViewController::tableViewCanEditRowAtIndexPath(UITableView& /*tableView*/,
                                                                  const NSIndexPath& /*indexPath*/) {
  return true;
}

void ZuDocumentListViewController::tableViewCommitEditingStyleForRowAtIndexPath(UITableView& /*tableView*/,
                                                                                UITableViewCellEditingStyle style,
                                                                                const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (style != UITableViewCellEditingStyle::Delete || row >= shown_.size()) return;
  // The other rows found stay shown; the store's list comes back whole, for
  // the next search or refresh.
  std::vector<std::string> kept;
  // Keys are taken before the deletion, while the indexes still fit. With A, B and C stored and A
  // and C shown, deleting A keeps the key of C; C moves from index 2 to 1, and shown_ ends as 1.
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (i != row) kept.push_back(entryKey(shown_[i]));
  }
  deleteEntry(shown_[row]);
  entryCount_ = loadEntries();
  shown_.clear();
  // Follows the order of the kept keys, so the rows stay where they were without a new ordering. A
  // key no longer in the store drops out. The first match ends the inner loop, so keys must differ
  // between entries.
  for (const auto& key : kept) {
    for (std::size_t entry = 0; entry < entryCount_; ++entry) {
      if (entryKey(entry) == key) {
        shown_.push_back(entry);
        break;
      }
    }
  }
  tableView()->reloadData();
}

std::optional<std::string> ZuDocumentListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return ZuVapraSettings::localizedString("Delete");
}

void ZuDocumentListViewController::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/,
                                                                    const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A tap on a row that shown_ no longer has is ignored.
  if (row < shown_.size()) openEntry(shown_[row]);
}
