#pragma once
// ZuNotificationsOverview: the server's notifications for the application,
// newest first, with a search bar over their names and pull to refresh; a
// row opens the notification (segue "toNewsDetail", ZuNotificationDetail). A
// scene of the storyboard "Main".
//
//   auto list = std::dynamic_pointer_cast<ZuNotificationsOverview>(
//       UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuNotificationsOverview"));
//   navigation->pushViewControllerAnimated(list, true);
//
// The notifications are the root's (ZuLokari::getNotificationManager), or
// those of a manager set before the screen loads; without one the list is
// empty. An empty list says that there are no notifications, an empty search
// result that nothing was found. Main thread only.

#include <memory>
#include <string>

#include "conversations/ZuNotificationManager.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class UIRefreshControl;
class UISearchBar;
class UITableView;
class ZuTableViewFooterView;

class ZuNotificationsOverview : public ZuViewController,
                                public UISearchBarDelegate,
                                public UITableViewDataSource,
                                public UITableViewDelegate {
 public:
  static constexpr CGFloat kRowHeight = 65;
  static constexpr CGFloat kSearchBarHeight = 44;

  // Only before the screen loads.
  void setNotificationManager(std::shared_ptr<ZuNotificationManager> manager) {
    notificationManager_ = std::move(manager);
  }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // The refresh control's action: the changes since the last fetch.
  void refreshNotifications();
  // The manager's report: reads the list again for the search value, ends the
  // refreshing.
  void refreshFinished();

  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  const std::shared_ptr<UITableView>& tableViewNotifications() const { return tableViewNotifications_; }
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const ZuNotificationManager::Notifications& notifications() const { return notifications_; }

 private:
  std::shared_ptr<UIView> separatorLine();

  std::shared_ptr<ZuNotificationManager> notificationManager_;
  // Registered with the manager in this screen's stead: the manager holds
  // its handlers strongly.
  std::shared_ptr<ZuNotificationsUpdateHandler> handler_;
  ZuNotificationManager::Notifications notifications_;
  std::shared_ptr<UITableView> tableViewNotifications_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::string searchValue_;
  std::shared_ptr<ZuTableViewFooterView> noResultsFooter_;
  std::shared_ptr<ZuTableViewFooterView> noNotificationsFooter_;
  std::string selectedNotificationId_;
};
