/*
 * Shows the notifications in a table with a search bar above them, and opens the detail screen for
 * a tapped row. The rows come from notifications_, a list taken from the manager when the view
 * loads, after a search and after a refresh; the table is reloaded after the latter two. Pulling
 * down asks the manager for an update, whose outcome comes back through a registered handler to
 * refreshFinished(). The last submitted search text is kept in searchValue_, and both the refresh
 * and the choice of footer depend on it.
 */
#include "conversations/screens/ZuNotificationsOverview.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/screens/ZuNotificationDetail.h"
#include "conversations/screens/ZuNotificationView.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// Hands the manager's reports to the screen while it lives.
class ZuNotificationsOverviewHandler : public ZuNotificationsUpdateHandler {
 public:
  // Holds the screen weakly, so being registered with the manager does not keep a closed screen
  // alive; a report that comes after that is dropped.
  explicit ZuNotificationsOverviewHandler(std::weak_ptr<ZuNotificationsOverview> screen)
      : screen_(std::move(screen)) {}
  void onNotificationUpdate() override {
    if (auto screen = screen_.lock()) screen->refreshFinished();
  }
  // A failure takes the same path as a success, because the refresh control has to stop spinning
  // in both cases.
  void onNotificationUpdateFailed() override {
    if (auto screen = screen_.lock()) screen->refreshFinished();
  }

 private:
  std::weak_ptr<ZuNotificationsOverview> screen_;
};

}  // namespace

void ZuNotificationsOverview::viewDidLoad() {
  // shared_from_this needs a screen that is already owned by a shared_ptr, so the view must not be
  // loaded from a constructor.
  auto self = std::static_pointer_cast<ZuNotificationsOverview>(shared_from_this());
  if (!notificationManager_) {
    auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
    notificationManager_ = root ? root->getNotificationManager() : nullptr;
  }
  if (notificationManager_) {
    // The first list is what the manager holds at this moment, without a filter. No update is
    // requested here; that happens when the person pulls down.
    notifications_ = notificationManager_->getNotifications();
    handler_ = std::make_shared<ZuNotificationsOverviewHandler>(self);
    notificationManager_->registerUpdateHandler(handler_);
  }
  setTitle(ZuVapraSettings::localizedString("Notifications"));
  const CGFloat width = view()->bounds().size.width;
  tableViewNotifications_ = std::make_shared<UITableView>(view()->bounds());
  view()->addSubview(tableViewNotifications_);
  refreshControl_ = std::make_shared<UIRefreshControl>();
  refreshControl_->setAttributedTitle(NSAttributedString(""));
  refreshControl_->addTargetActionForControlEvents(self, &ZuNotificationsOverview::refreshNotifications,
                                                   UIControlEventValueChanged);
  tableViewNotifications_->setRefreshControl(refreshControl_);
  searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, width, kSearchBarHeight});
  searchBar_->setDelegate(self);
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  noResultsFooter_ =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NoResults"));
  noNotificationsFooter_ = std::make_shared<ZuTableViewFooterView>(
      CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NotificationsNoNotificationsAvailable"),
      NSTextAlignment::Center);
  tableViewNotifications_->setTableHeaderView(searchBar_);
  // Data source and delegate are set after the list and both footers exist, since the table's
  // questions about rows and footers are answered from them.
  tableViewNotifications_->setDataSource(self);
  tableViewNotifications_->setDelegate(self);
  // Scrolls the table past its header by the height of the search bar, so the bar starts out of
  // sight and appears on pulling down.
  tableViewNotifications_->setContentOffset({0, kSearchBarHeight});
  ZuViewController::viewDidLoad();
}

void ZuNotificationsOverview::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  if (tableViewNotifications_) tableViewNotifications_->setFrame(view()->bounds());
}

void ZuNotificationsOverview::refreshNotifications() {
  if (notificationManager_) notificationManager_->updateNotifications();
}

void ZuNotificationsOverview::refreshFinished() {
  // Asks with the last submitted search, so a refresh keeps the filter the person had set.
  notifications_ = notificationManager_ ? notificationManager_->getNotificationsWithName(searchValue_)
                                        : ZuNotificationManager::Notifications{};
  tableViewNotifications_->reloadData();
  refreshControl_->endRefreshing();
}

void ZuNotificationsOverview::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  // An empty search clears the filter, so the search key works without text.
  searchBar.searchTextField()->inputTraits().enablesReturnKeyAutomatically = false;
}

void ZuNotificationsOverview::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  // The filter changes here, on the search key, and not while typing. Submitting an empty text
  // makes searchValue_ empty again.
  searchValue_ = searchBar.text();
  notifications_ = notificationManager_ ? notificationManager_->getNotificationsWithName(searchValue_)
                                        : ZuNotificationManager::Notifications{};
  searchBar.resignFirstResponder();
  tableViewNotifications_->reloadData();
}

std::int64_t ZuNotificationsOverview::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(notifications_.size());
}

std::shared_ptr<UITableViewCell> ZuNotificationsOverview::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                       const NSIndexPath& indexPath) {
  // A new cell is made for each request instead of reusing one, so no ZuNotificationView of an
  // earlier row is left in its content view.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "TrackCell");
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  // A row outside the current list gets the bare cell instead of an out-of-range read.
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(notifications_.size())) return cell;
  cell->contentView()->addSubview(std::make_shared<ZuNotificationView>(
      CGRect{0, 0, view()->bounds().size.width, kRowHeight}, notifications_[indexPath.row]));
  return cell;
}

std::optional<CGFloat> ZuNotificationsOverview::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::shared_ptr<UIView> ZuNotificationsOverview::separatorLine() {
  // A new line for each call, because a view has one superview at a time and header and footer may
  // both need one.
  auto line = std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 1});
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

std::optional<CGFloat> ZuNotificationsOverview::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return 1;
}

std::shared_ptr<UIView> ZuNotificationsOverview::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return separatorLine();
}

std::optional<CGFloat> ZuNotificationsOverview::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                                 std::int64_t section) {
  // Takes the height from the footer view itself, so the two cannot disagree: 1 for the separator
  // line, otherwise the height of the message footer.
  return tableViewViewForFooterInSection(tableView, section)->frame().size.height;
}

std::shared_ptr<UIView> ZuNotificationsOverview::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  // An empty list has two meanings: without a search text there are no notifications, with one,
  // such as "abc", the search found nothing.
  if (!notifications_.empty()) return separatorLine();
  if (searchValue_.empty()) return noNotificationsFooter_;
  return noResultsFooter_;
}

void ZuNotificationsOverview::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(notifications_.size())) return;
  // Stored before the segue is performed, because prepareForSegueSender reads it while the segue
  // runs.
  selectedNotificationId_ = notifications_[indexPath.row]->notificationId();
  performSegueWithIdentifierSender("toNewsDetail", {});
}

void ZuNotificationsOverview::prepareForSegueSender(UIStoryboardSegue& segue, const std::any&) {
  if (segue.identifier() != "toNewsDetail") return;
  // The detail gets this screen's manager, so it looks the id up in the same store the row came
  // from. A destination of another type is left alone.
  if (auto detail = std::dynamic_pointer_cast<ZuNotificationDetail>(segue.destinationViewController())) {
    detail->setNotificationId(selectedNotificationId_);
    detail->setNotificationManager(notificationManager_);
  }
}
