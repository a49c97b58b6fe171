#pragma once
// ZuFolderDocumentObjectsTableView: the one generic record list. A screen
// creates it with a configuration tree and itself as host, adds it to its
// view and forwards its appearance; the list then shows one segment per
// configuration item, fetches each segment's records from the record
// manager by rule, pages as the last row shows, searches on the server
// (from the fourth character, half a second after the last keystroke) or on
// the device, groups rows into sections, shows record counts as segment
// badges, drills down into nested lists, the photo pager or a record's
// form, and changes or deletes records by swipes.
//
//   auto list = ZuFolderDocumentObjectsTableView::tableViewWithConfigParentViewController(config, screen);
//   screen->view()->addSubview(list);
//   list->loadTableView();                 // the screen's first appearance
//
// Around the rows it puts the segment's buttons into the host's navigation
// bar (search, add, the configured ones, the tag filter), the parent
// record's header, a week period filter whose dates go with every query,
// the strip of selected tags as the first row, and offers the segment's
// forms for a new record.
//
// Replies are matched to the segment shown by rule code only: a late reply
// for a segment left meanwhile only ends that segment's loading state. A
// first page starts paging again from its first row. Main loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/lists/ZuDocumentTagFilter.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBadges.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBarButtons.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSections.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSwipes.h"

class HeskSegmentedControl;
class KemDocumentTagsSelectedView;
class KemLumoPeriodFilter;
class NSTimer;
class UIBarButtonItem;
class UIButton;
class UIRefreshControl;
class UISearchBar;
class UIViewController;
class ZuDocumentManager;
class ZuDocumentTagCategory;
class ZuDocumentViewer;
class ZuFolderDocument;
class ZuFolderDocumentManager;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsHeaderView;
class ZuFolderDocumentObjectManager;
class ZuLoadingView;
class ZuNoItemsView;

class ZuFolderDocumentObjectsTableView : public UIView,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate,
                                         public UISearchBarDelegate {
  struct Passkey {};

 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using ConfigItem = ZuFolderDocumentObjectsTableViewConfigItem;

  // The key of the local search's rows when there are no sections.
  static constexpr const char* kLocalSearchFilteredFolderDocumentObjects =
      ZuFolderDocumentObjectsTableViewSections::kLocalSearchFilteredFolderDocumentObjects;
  static constexpr CGFloat kSegmentStripHeight = 44;
  static constexpr CGFloat kSearchStripHeight = 50;
  static constexpr CGFloat kSectionHeaderHeight = 75;
  // The server search waits for this many characters, and this long.
  static constexpr std::size_t kServerSearchMinimumLength = 4;
  static constexpr double kSearchDelaySeconds = 0.5;
  // The outbox has become empty (didReceiveNotification).
  static constexpr std::int32_t kNotificationOutboxIsEmpty = 0;

  ZuFolderDocumentObjectsTableView(Passkey, CGRect frame, std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config,
                                   const std::shared_ptr<UIViewController>& parentViewController);
  // With a zero frame; the host is held weakly.
  static std::shared_ptr<ZuFolderDocumentObjectsTableView> tableViewWithConfigParentViewController(
      std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config,
      const std::shared_ptr<UIViewController>& parentViewController);

  // ---- Life cycle, from the host

  // Builds the screen for the configuration: title, segments, placeholders,
  // pull to refresh, and the first segment. Nothing without items.
  void loadTableView();
  // YES when the host appeared before: redraws, and reloads a segment that
  // always refreshes. NO does nothing (the host runs loadTableView).
  void viewWillAppear(bool appearedBefore);
  void viewWillDisappear() {}
  // Resets the embedded document, if any.
  void reset();
  void reloadData() { reloadDataWithForce(false); }
  // The return from a record form (or a forced reload): applies the form's
  // list action and loads the first page again.
  void reloadDataWithForce(bool force);
  // A nested list asked for a refresh.
  void reloadFolderDocumentObjects() { loadFolderDocumentObjects(); }
  // Only kNotificationOutboxIsEmpty is handled.
  void didReceiveNotification(std::int32_t type);

  // ---- Segments, loading, paging

  void loadConfigItemWithIndex(std::int64_t index);
  void didSelectSegment();
  void loadFolderDocumentObjects();
  void loadMoreFolderDocumentObjects();
  void endRefreshing();
  // The fixed rule properties: the parent record's id, then the drill path.
  Values getRuleProperties() const;

  // ---- Navigation bar, header, filters and new records

  // The selected segment's right buttons (search, add, its own, tag
  // filter), and its left ones when it has any.
  void hideNavigationBarBottomBorder();
  void loadHeaderView();
  // The header's create button, when the segment has forms and the header may show it.
  void updateHeaderView();
  // The configuration's parent record changed: the header shows it.
  void updateHeaderViewDocumentProperties();
  void setPeriodFilterView();
  void showPeriodFilterView();
  void hidePeriodFilterView();
  void updateDocumentTags();
  std::vector<std::string> getDocumentTagIds() const;
  // Fetches the forms of each segment's create type, one segment after the other.
  void loadCreateFolderDocuments();
  void loadCreateFolderDocumentsWithIndex(std::size_t index);
  void showFolderDocumentSelectionView();
  void openCreateFormWithFolderDocument(const std::shared_ptr<ZuFolderDocument>& folderDocument);

  // ---- Search

  void displaySearchBar();
  void hideSearchBar();
  void activateSearch();
  void resetSearchTimer();
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  // ---- Bar buttons, badges and swipes

  // The buttons in the host's navigation bar (ZuFolderDocumentObjectsTableViewBarButtons).
  ZuFolderDocumentObjectsTableViewBarButtons& barButtons() { return barButtons_; }

  // The counts on the segments (ZuFolderDocumentObjectsTableViewBadges).
  ZuFolderDocumentObjectsTableViewBadges& badges() { return badges_; }
  // The rows' swipes and deletes (ZuFolderDocumentObjectsTableViewSwipes).
  ZuFolderDocumentObjectsTableViewSwipes& swipes() { return swipes_; }

  // ---- Sections and rows

  void updateFilteredFolderDocumentObjects();
  Records getFolderDocumentObjectsWithSection(std::int64_t section) const;
  void updateFolderDocumentObjectWithFolderDocumentObjectIdActionCodeActionValue(
      const std::string& folderDocumentObjectId, const std::optional<std::string>& actionCode,
      const std::optional<std::string>& actionValue);
  std::shared_ptr<ZuFolderDocumentObject> getParentFolderDocumentObject() const;

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewWillDisplayCellForRowAtIndexPath(UITableView& tableView, UITableViewCell& cell,
                                                 const NSIndexPath& indexPath) override;
  bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                                    const NSIndexPath& indexPath) override;
  std::shared_ptr<UISwipeActionsConfiguration> tableViewLeadingSwipeActionsConfigurationForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;
  std::shared_ptr<UISwipeActionsConfiguration> tableViewTrailingSwipeActionsConfigurationForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;

  void layoutSubviews() override;

  // ---- For the host and tests

  const std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>& config() const { return config_; }
  const std::shared_ptr<ConfigItem>& selectedConfigItem() const { return selectedConfigItem_; }
  const Records& folderDocumentObjects() const { return folderDocumentObjects_; }
  const std::map<std::string, Records>& filteredFolderDocumentObjects() const {
    return sections_.filteredFolderDocumentObjects();
  }
  const std::string& searchValue() const { return searchValue_; }
  bool isInitialized() const { return isInitialized_; }
  bool isEditingFolderDocumentObject() const { return isEditingFolderDocumentObject_; }
  bool shouldRefreshUponEmptyOutbox() const { return shouldRefreshUponEmptyOutbox_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<HeskSegmentedControl>& segmentedControl() const { return segmentedControl_; }
  const std::shared_ptr<UIView>& stateSegmentedControlView() const { return stateSegmentedControlView_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIView>& documentView() const { return documentView_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }
  const std::shared_ptr<ZuNoItemsView>& noResultsView() const { return noResultsView_; }
  bool isSearchBarVisible() const { return viewSearchBarVisible_; }
  const std::shared_ptr<ZuFolderDocumentObjectsHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<KemLumoPeriodFilter>& periodFilter() const { return periodFilter_; }
  const std::shared_ptr<UIView>& periodFilterView() const { return periodFilterView_; }
  const std::shared_ptr<KemDocumentTagsSelectedView>& documentTagsSelectedView() const {
    return tagFilter_.documentTagsSelectedView();
  }
  bool hasSelectedDocumentTags() const { return tagFilter_.hasSelectedDocumentTags(); }
  std::shared_ptr<UIViewController> host() const { return parentViewController_.lock(); }
  // Pushes the screen on the host's navigation.
  void pushScreen(const std::shared_ptr<UIViewController>& screen) const;
  const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }
  // The local store of the selected item's rule under the drill path, sorted as the item asks.
  Records storedFolderDocumentObjects(const ConfigItem& item, const std::optional<std::string>& ruleCode) const;
  // The record of a row; none for the selected tags' row.
  std::shared_ptr<ZuFolderDocumentObject> recordAtIndexPath(const NSIndexPath& indexPath) const;

 private:
  std::shared_ptr<ZuFolderDocumentObjectsTableView> self();
  void commonInit();
  void setHostTitle(const std::string& title) const;
  void showDocumentOfConfigItem(const std::shared_ptr<ConfigItem>& item);
  // The first-page and later-page replies.
  void didQueryFirstPage(const std::string& ruleCode, const Records& records, std::int64_t availableRowCount,
                         bool isReadOnly, const std::optional<ZuException>& error);
  void didQueryMore(const std::string& ruleCode, const Records& records, std::int64_t availableRowCount,
                    const std::optional<ZuException>& error);
  // The rule every page of the selected segment asks: the list's own rule,
  // else (a level of a tree) the item's root rule; none without either.
  std::optional<std::string> pagedRuleCode() const;
  // The rows a page's records give: on a level of a tree, the children of
  // the drill path's last record within the returned tree.
  Records rowsOfReply(const Records& records) const;
  // The rows have changed: badge, regroup, paging state, redraw.
  void showLoadedRows(std::int64_t availableRowCount);
  bool hasActiveLocalSearch() const;
  // Row 0 of section 0 while the selected tags show.
  bool isDocumentTagsRow(const NSIndexPath& indexPath) const;
  // The record's place among the section's records: a row of section 0
  // one up while the selected tags show.
  NSIndexPath recordIndexPathOf(const NSIndexPath& indexPath) const;
  void layoutHeaderView();
  void openFormOfRecord(const std::shared_ptr<ZuFolderDocumentObject>& record);

  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config_;
  std::weak_ptr<UIViewController> parentViewController_;
  std::shared_ptr<ConfigItem> selectedConfigItem_;
  std::optional<std::string> ruleCode_;
  Values ruleProperties_;
  Records folderDocumentObjects_;
  ZuFolderDocumentObjectsTableViewSections sections_;
  std::string searchValue_;
  std::shared_ptr<NSTimer> searchTimer_;
  bool viewSearchBarVisible_ = false;
  bool isInitialized_ = false;
  bool shouldRefreshUponEmptyOutbox_ = false;
  bool isEditingFolderDocumentObject_ = false;
  std::string selectedFolderDocumentObjectId_;
  std::shared_ptr<UITableViewCell> selectedTableViewCell_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;

  std::shared_ptr<UIView> stateSegmentedControlView_;
  std::shared_ptr<HeskSegmentedControl> segmentedControl_;
  CGFloat segmentStripHeight_ = kSegmentStripHeight;
  std::shared_ptr<UIView> searchBarView_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIButton> searchBarCancelButton_;
  CGFloat searchStripHeight_ = 0;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> documentView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuNoItemsView> noResultsView_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<UIView> tableHeaderView_;
  std::shared_ptr<ZuFolderDocumentObjectsHeaderView> headerView_;
  std::shared_ptr<UIView> periodFilterView_;
  std::shared_ptr<KemLumoPeriodFilter> periodFilter_;
  CGFloat periodStripHeight_ = 0;
  ZuDocumentTagFilter tagFilter_;
  ZuFolderDocumentObjectsTableViewBarButtons barButtons_{*this};
  ZuFolderDocumentObjectsTableViewBadges badges_{*this};
  ZuFolderDocumentObjectsTableViewSwipes swipes_{*this};

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
};
