#pragma once
// ZuLokariQueryByRuleViewController: the records that one server rule
// selects, 25 at a time as the list is scrolled to its end, optionally under
// month headers, with pull to refresh and a search bar over the rows whose
// text the server searches the rule's records for. The build's configuration tunes the
// screen per rule ("QueryByRuleSettings").
//
//   auto list = std::make_shared<ZuLokariQueryByRuleViewController>();
//   list->setRuleCode("INCIDENTS");
//   navigation->pushViewControllerAnimated(list, true);
//
// Nothing is asked while the rule code is absent or empty. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UISearchBarDelegate.h"
#include "ui/ZuTableViewController.h"

class UIRefreshControl;
class UISearchBar;
class UIView;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectManager;
class ZuNoItemsView;
class ZuTableViewFooterView;

class ZuLokariQueryByRuleViewController : public ZuTableViewController,
                                          public ZuStatefulTableViewControllerDelegate,
                                          public UISearchBarDelegate {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  static constexpr std::int64_t kPageSize = 25;

  const std::optional<std::string>& ruleCode() const { return ruleCode_; }
  void setRuleCode(std::optional<std::string> ruleCode) { ruleCode_ = std::move(ruleCode); }
  void setHideMenuButton(bool hide) { hideMenuButton_ = hide; }
  bool hasMonthIndicators() const { return hasMonthIndicators_; }
  void setHasMonthIndicators(bool has) { hasMonthIndicators_ = has; }
  void setMonthIndicatorDocumentPropertyCode(std::optional<std::string> code) {
    monthIndicatorDocumentPropertyCode_ = std::move(code);
  }
  const std::string& documentObjectNameKey() const { return documentObjectNameKey_; }
  const std::string& documentObjectDescriptionKey() const { return documentObjectDescriptionKey_; }

  void onInit() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The first page.
  void queryByRule();
  void loadData();
  // Rebuilds the month sections and reloads the table.
  void reloadTable();
  bool canLoadMoreFiles() const { return contentCurrentItemCount_ < contentTotalItemCount_; }
  // The refresh control's action.
  void refreshFolderDocumentObjects();
  void endRefreshing();
  void finishedLoadingMoreWithFolderDocumentObjects(const Records& records);

  // The table.
  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  // A tapped record opens its document, titled with the record's values.
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;

  // Loading more.
  void statefulTableViewControllerShouldBeginLoadingMoreCompletion(ZuStatefulTableViewController& list,
                                                                   std::function<void(bool)> completion) override;
  std::shared_ptr<UIView> statefulTableViewControllerViewForLoadMoreWithError(
      ZuStatefulTableViewController& list, const std::optional<NSError>& error) override;

  // The search key: the first page of the records holding the bar's text
  // (all of them when it is empty).
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  // The load-more footer's "Try Again".
  void onTryAgain() { triggerLoadMore(); }

  // For tests.
  const Records& folderDocumentObjects() const { return folderDocumentObjects_; }
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }

 private:
  std::shared_ptr<ZuLokariQueryByRuleViewController> self();
  void applyConfiguration();
  void showLoadingView();
  void hideLoadingView();
  // The records of a section.
  const Records& recordsOf(std::int64_t section) const;
  // The footer of a list without records: the no-results one after a search.
  std::shared_ptr<UIView> emptyFooter() const;

  std::optional<std::string> ruleCode_;
  bool hideMenuButton_ = false;
  bool hasMonthIndicators_ = false;
  std::optional<std::string> monthIndicatorDocumentPropertyCode_;
  std::string documentObjectNameKey_ = "DocumentObjectName";
  std::string documentObjectDescriptionKey_ = "DocumentObjectDescription";

  std::int64_t contentInitialItemCount_ = 0;
  std::int64_t contentLoadMoreItemCount_ = kPageSize;
  std::int64_t contentCurrentItemCount_ = 0;
  std::int64_t contentTotalItemCount_ = 0;
  bool contentLoadingMore_ = false;
  bool viewDidAppear_ = false;
  Records folderDocumentObjects_;
  std::vector<Records> folderDocumentSortedObjects_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::optional<std::string> searchText_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<ZuNoItemsView> viewNoItems_;
  // A search that finds nothing says so, not that the list is empty.
  std::shared_ptr<ZuTableViewFooterView> viewNoResults_;
};
