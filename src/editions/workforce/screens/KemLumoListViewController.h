#pragma once
// KemLumoListViewController: the list frame that the workforce lists share
// (my schedule, general schedule, time registration, availability, chat
// overview, absence): the company filter panel, a week period filter
// under it (not in the chat overview and the absence list), pull to
// refresh, a one-section table of fixed-height rows, and the empty view
// "NoMessages" as footer when there are no rows. A member says what
// differs: its settings, its rows and how a row is filled.
//
//   class KemLumoMyScheduleViewController : public KemLumoListViewController {
//     Settings settings() const override { return {"LumoTitleNavigationMySchedule", ...}; }
//     void configureCell(KemLumoCardTableViewCell& cell, std::int64_t row) override;
//   };
//
// The rows are placeholders: "Item 1" to "Item 7", in the week of today
// only unless a member shows them always. Main loop only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editions/workforce/screens/KemLumoCompanyFilterViewController.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"

class KemLumoCardTableViewCell;
class KemLumoPeriodFilter;
class UIRefreshControl;
class UITableView;
class ZuNoItemsView;

class KemLumoListViewController : public KemLumoCompanyFilterViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate {
 public:
  using time_point = std::chrono::system_clock::time_point;

  struct Settings {
    const char* titleKey;
    // The cell's class name, also its reuse identifier.
    const char* cellName;
    CGFloat rowHeight = 84;
    bool hasPeriodFilter = true;
    bool hasWeekDayFilter = false;
    bool isFutureAllowed = true;
    // Seven rows whatever the week; else only in the week of today.
    bool alwaysShowsRows = false;
    bool cellHasDatePanel = true;
    // The title and arrow go on the tab container's item.
    bool isTab = true;
  };

  static constexpr std::int64_t kPlaceholderRows = 7;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setupView();
  void setPeriodFilterView();
  // Recomputes the rows, reloads the table and ends refreshing.
  virtual void loadData();
  void endRefreshing();

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;

  const std::vector<std::string>& tableViewItems() const { return tableViewItems_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ZuNoItemsView>& emptyTableView() const { return emptyTableView_; }
  const std::shared_ptr<UIRefreshControl>& tableViewRefreshControl() const { return tableViewRefreshControl_; }
  // Empty in the lists without a period filter.
  const std::shared_ptr<KemLumoPeriodFilter>& periodFilter() const { return periodFilter_; }
  const std::shared_ptr<UIView>& periodFilterBackgroundView() const { return periodFilterBackgroundView_; }
  time_point periodFilterDateFrom() const { return periodFilterDateFrom_; }
  time_point periodFilterDateTo() const { return periodFilterDateTo_; }

  // The day of a row: the week's first day plus the row's days.
  time_point dayOfRow(std::int64_t row) const;

 protected:
  virtual Settings settings() const = 0;
  // Fills a dequeued row; the frame has set its selection style.
  virtual void configureCell(KemLumoCardTableViewCell& /*cell*/, std::int64_t /*row*/) {}
  // A new row of the member's kind.
  virtual std::shared_ptr<KemLumoCardTableViewCell> makeCell() const;
  // Extra views of a member, made once the frame is built.
  virtual void setupMemberViews() {}
  // The weekday, day number and month of the row's day on its date panel.
  void fillDatePanel(KemLumoCardTableViewCell& cell, std::int64_t row) const;
  std::shared_ptr<UINavigationItem> toggleNavigationItem() override;

 private:
  // Whether the week in view is the week of today by its number alone.
  bool isWeekOfToday() const;

  std::vector<std::string> tableViewItems_;
  std::shared_ptr<UIView> periodFilterBackgroundView_;
  std::shared_ptr<NSLayoutConstraint> periodFilterBackgroundViewHeightConstraint_;
  std::shared_ptr<KemLumoPeriodFilter> periodFilter_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<ZuNoItemsView> emptyTableView_;
  std::shared_ptr<UIRefreshControl> tableViewRefreshControl_;
  time_point periodFilterDateFrom_{};
  time_point periodFilterDateTo_{};
};
