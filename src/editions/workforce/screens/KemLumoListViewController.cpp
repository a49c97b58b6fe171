/*
 * Builds a screen of one table under a company panel and an optional period panel, and feeds the
 * table from one list of item texts. loadView makes the views, setupView wires the table, the
 * refresh control and the filters, and loadData rebuilds tableViewItems_. A change of period and a
 * pull to refresh both lead back to loadData. The data source and delegate methods read
 * tableViewItems_ to choose between rows and the empty footer, so setupView has to run before the
 * first load.
 */
#include "editions/workforce/screens/KemLumoListViewController.h"

#include <limits>
#include <string>

#include "editions/workforce/KemLumoLibraryManager.h"
#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UITableView.h"
#include "runtime/NSDate.h"
#include "settings/ZuVapraSettings.h"
#include "ui/KemLumoPeriodFilter.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The smallest positive normal height: a section edge that takes no room.
constexpr CGFloat kNoHeight = std::numeric_limits<double>::min();
constexpr std::chrono::seconds kDay{86400};

std::vector<std::shared_ptr<NSLayoutConstraint>> spanWidth(const std::shared_ptr<UIView>& item, UIView* container) {
  return {NSLayoutConstraint::constraintWithItem(item, NSLayoutAttribute::Left, container, NSLayoutAttribute::Left),
          NSLayoutConstraint::constraintWithItem(item, NSLayoutAttribute::Right, container, NSLayoutAttribute::Right)};
}

}  // namespace

// Stacks the company panel, the optional period panel and the table from top to bottom, the table
// reaching the root's bottom edge. The constraints are collected and activated together at the
// end, once the views they relate are in the same tree.
void KemLumoListViewController::loadView() {
  KemLumoCompanyFilterViewController::loadView();
  auto root = view();
  root->setBackgroundColor(UIColor::colorFromHex("EFEFF4"));
  tableView_ = std::make_shared<UITableView>();
  tableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints = spanWidth(tableView_, root.get());
  // The view that the next one hangs under. It starts as the company panel and moves on to the
  // period panel if there is one, so that the table closes up in a list without it.
  UIView* above = companyFilterBackgroundView().get();
  if (settings().hasPeriodFilter) {
    periodFilterBackgroundView_ = std::make_shared<UIView>();
    periodFilterBackgroundView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(periodFilterBackgroundView_);
    // 48 is a starting height. The constraint is kept in a member because setPeriodFilterView
    // later gives it the height that the filter reports.
    periodFilterBackgroundViewHeightConstraint_ = NSLayoutConstraint::constraintWithItem(
        periodFilterBackgroundView_, NSLayoutAttribute::Height, nullptr, NSLayoutAttribute::NotAnAttribute, 1, 48);
    for (auto& constraint : spanWidth(periodFilterBackgroundView_, root.get())) constraints.push_back(constraint);
    constraints.push_back(NSLayoutConstraint::constraintWithItem(periodFilterBackgroundView_, NSLayoutAttribute::Top,
                                                                 above, NSLayoutAttribute::Bottom));
    constraints.push_back(periodFilterBackgroundViewHeightConstraint_);
    above = periodFilterBackgroundView_.get();
  }
  root->addSubview(tableView_);
  constraints.push_back(
      NSLayoutConstraint::constraintWithItem(tableView_, NSLayoutAttribute::Top, above, NSLayoutAttribute::Bottom));
  constraints.push_back(NSLayoutConstraint::constraintWithItem(tableView_, NSLayoutAttribute::Bottom, root.get(),
                                                               NSLayoutAttribute::Bottom));
  NSLayoutConstraint::activateConstraints(constraints);
}

// The order matters: loadData reloads a table whose footer methods use emptyTableView_, and it
// tests the week by dates that setPeriodFilterView reads from the filter. Both are set up in
// setupView.
void KemLumoListViewController::viewDidLoad() {
  KemLumoCompanyFilterViewController::viewDidLoad();
  setIsCompanyFilterViewVisible(true);
  setupView();
  loadData();
}

void KemLumoListViewController::setupView() {
  auto self = std::static_pointer_cast<KemLumoListViewController>(shared_from_this());
  const Settings screen = settings();
  emptyTableView_ =
      std::make_shared<ZuNoItemsView>(CGRect{0, 0, view()->width(), 1}, ZuVapraSettings::localizedString("NoMessages"));
  emptyTableView_->setBackgroundColor(UIColor::whiteColor());
  // The factory is handed to a table that this controller owns, so a strong pointer in it would
  // keep the two alive together. Once the controller is gone it yields null.
  std::weak_ptr<const KemLumoListViewController> weak = self;
  tableView_->registerClassForCellReuseIdentifier(
      [weak]() -> std::shared_ptr<UITableViewCell> {
        auto screen = weak.lock();
        return screen ? screen->makeCell() : nullptr;
      },
      screen.cellName);
  tableView_->setBackgroundColor(view()->backgroundColor());
  // The insets run top, left, bottom, right: 4 points of air above the first row and below the
  // last.
  tableView_->setContentInset({4, 0, 4, 0});
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
  tableViewRefreshControl_ = std::make_shared<UIRefreshControl>();
  tableViewRefreshControl_->addTargetActionForControlEvents(self, &KemLumoListViewController::loadData,
                                                            UIControlEventValueChanged);
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  tableView_->setRefreshControl(tableViewRefreshControl_);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  setCompanyFilterView();
  if (screen.hasPeriodFilter) setPeriodFilterView();
  // Runs last, so that a member's extra views can count on the table and the filters and lie in
  // front of them when added to the root.
  setupMemberViews();
}

// Makes the filter without given dates, fits its panel to it and takes over the period it starts
// with. It needs the panel and the height constraint from loadView.
void KemLumoListViewController::setPeriodFilterView() {
  const Settings screen = settings();
  std::weak_ptr<KemLumoListViewController> weak =
      std::static_pointer_cast<KemLumoListViewController>(shared_from_this());
  // The callback stores the new period before it reloads, because loadData decides by
  // periodFilterDateFrom_. The weekday goes into the log alone. The weak pointer avoids a cycle,
  // as this controller owns the filter.
  periodFilter_ = KemLumoPeriodFilter::filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
      CGRectZero, screen.hasWeekDayFilter, screen.isFutureAllowed, std::nullopt, std::nullopt,
      [weak](time_point from, time_point to, std::int32_t weekDay) {
        auto self = weak.lock();
        if (!self) return;
        ZuSystemLog::write("[KemLumoListViewController] period " + NSDate::toDate(from) + " - " + NSDate::toDate(to) +
                           " weekday " + std::to_string(weekDay));
        self->periodFilterDateFrom_ = from;
        self->periodFilterDateTo_ = to;
        self->loadData();
      });
  periodFilterBackgroundView_->addSubview(periodFilter_);
  periodFilter_->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto* area = periodFilterBackgroundView_.get();
  auto constraints = spanWidth(periodFilter_, area);
  constraints.push_back(
      NSLayoutConstraint::constraintWithItem(periodFilter_, NSLayoutAttribute::Top, area, NSLayoutAttribute::Top));
  constraints.push_back(NSLayoutConstraint::constraintWithItem(periodFilter_, NSLayoutAttribute::Bottom, area,
                                                               NSLayoutAttribute::Bottom));
  NSLayoutConstraint::activateConstraints(constraints);
  periodFilterBackgroundViewHeightConstraint_->setConstant(periodFilter_->getHeight());
  // Without this first reading the dates would stay at the clock's epoch until the user changes
  // the period, and the first load would test the wrong week.
  periodFilterDateFrom_ = periodFilter_->getDateFrom();
  periodFilterDateTo_ = periodFilter_->getDateTo();
}

// Title and arrow are set at every appearance rather than once at load: tabs share their
// container's item, and another tab may have written its own title there in the meantime.
void KemLumoListViewController::viewWillAppear(bool animated) {
  KemLumoCompanyFilterViewController::viewWillAppear(animated);
  auto item = toggleNavigationItem();
  item->setTitle(ZuVapraSettings::localizedString(settings().titleKey));
  hideNavigationBarBottomBorder();
  setCompanyFilterToggle();
}

std::shared_ptr<UINavigationItem> KemLumoListViewController::toggleNavigationItem() {
  return settings().isTab ? parentNavigationItem() : navigationItem();
}

bool KemLumoListViewController::isWeekOfToday() const {
  return NSDate::getWeekOfYear(periodFilterDateFrom_) == NSDate::getWeekOfYear(NSRunLoop::mainRunLoop()->wallNow());
}

// Serves the first load, a pull to refresh and a change of period alike. The items are rebuilt
// before reloadData because the table then asks for the row count and the footer again. With
// alwaysShowsRows the week is not looked at, so the dates may stay unset.
void KemLumoListViewController::loadData() {
  tableViewItems_.clear();
  if (settings().alwaysShowsRows || isWeekOfToday()) {
    for (std::int64_t n = 1; n <= kPlaceholderRows; ++n) tableViewItems_.push_back("Item " + std::to_string(n));
  }
  tableView_->reloadData();
  endRefreshing();
}

// Stamps the time of the load on the control, also when no pull started it. The early return
// covers a call before setupView has made the control.
void KemLumoListViewController::endRefreshing() {
  if (!tableViewRefreshControl_) return;
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  tableViewRefreshControl_->endRefreshing();
}

std::shared_ptr<KemLumoCardTableViewCell> KemLumoListViewController::makeCell() const {
  const Settings screen = settings();
  return std::make_shared<KemLumoCardTableViewCell>(screen.cellName, screen.cellHasDatePanel);
}

// Row 0 is the start date itself; row 3 adds 3 x 86400 = 259200 seconds, three steps of 24 hours.
KemLumoListViewController::time_point KemLumoListViewController::dayOfRow(std::int64_t row) const {
  return periodFilterDateFrom_ + row * kDay;
}

// A cell made without a date panel has no day label and is left as it is. The day label stands for
// the whole panel: the number and month labels are used without a test of their own.
void KemLumoListViewController::fillDatePanel(KemLumoCardTableViewCell& cell, std::int64_t row) const {
  if (!cell.dayLabel()) return;
  const time_point day = dayOfRow(row);
  cell.dayLabel()->setText(KemLumoLibraryManager::getWeekdayDisplayValueWithWeekday(NSDate::getWeekday(day)));
  cell.dayNumberLabel()->setText(std::to_string(NSDate::getDay(day)));
  cell.monthLabel()->setText(KemLumoLibraryManager::getMonthDisplayValueWithMonth(NSDate::getMonth(day)));
}

std::int64_t KemLumoListViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

std::int64_t KemLumoListViewController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(tableViewItems_.size());
}

std::shared_ptr<UITableViewCell> KemLumoListViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  const Settings screen = settings();
  auto cell = tableView.dequeueReusableCellWithIdentifier(screen.cellName);
  if (!cell) cell = makeCell();
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  // A member may supply another kind of cell; configureCell runs just for the card kind, which its
  // parameter requires.
  if (auto row = std::dynamic_pointer_cast<KemLumoCardTableViewCell>(cell)) configureCell(*row, indexPath.row);
  return cell;
}

std::optional<CGFloat> KemLumoListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return settings().rowHeight;
}

std::optional<CGFloat> KemLumoListViewController::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return kNoHeight;
}

std::shared_ptr<UIView> KemLumoListViewController::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return std::make_shared<UIView>();
}

// Must make the same choice as tableViewViewForFooterInSection: without items the footer is as
// high as the empty view, with items it takes no room.
std::optional<CGFloat> KemLumoListViewController::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  return tableViewItems_.empty() ? emptyTableView_->height() : kNoHeight;
}

std::shared_ptr<UIView> KemLumoListViewController::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  if (tableViewItems_.empty()) return emptyTableView_;
  return std::make_shared<UIView>();
}
