// The notifications list and its detail over the demo organisation's
// notifications: rows newest first, search, the footers of an empty list,
// pull to refresh, and the detail a row opens.
#include "conversations/screens/ZuNotificationsOverview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "conversations/screens/ZuNotificationDetail.h"
#include "conversations/screens/ZuNotificationView.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// The id that the detail opened from the "Road works on the canal" row must report; it is compared
// as a whole string, braces included.
constexpr const char* kRoadWorks = "{00000000-0000-0000-0012-000000000001}";

// Runs the list against a demo server and a real manager, inside a window and a navigation
// controller, so that fetches, taps and pushes take their usual path. A test picks the manager
// through open(), which is how one of them gets a list without any.
class ZuNotificationsOverviewTest : public ::testing::Test {
 protected:
  // The order matters: the library takes the address of the started server, the manager takes the
  // library, and the window takes its bounds from the main screen set here.
  void SetUp() override {
    // A start that returns 0 counts as failed. A fatal failure in SetUp keeps the test body from
    // running, so no test goes on without a server.
    ASSERT_NE(demo_.start(), 0);
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2));
    library_ = MapDemoLibrary::on(demo_.server().address());
    ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library_));
    manager_ = ZuNotificationManager::initWithMapLibraryManager(library_);
    // The scenes are factories, so an instantiation makes a new screen. The identifiers and the
    // segue name must match those that the screens use, or a tapped row would find no detail to
    // open.
    storyboard_->addSceneWithIdentifier("ZuNotificationsOverview",
                                        [] { return std::make_shared<ZuNotificationsOverview>(); });
    storyboard_->addSceneWithIdentifier("ZuNotificationDetail", [] { return std::make_shared<ZuNotificationDetail>(); });
    storyboard_->addSegue("ZuNotificationsOverview", "toNewsDetail", "ZuNotificationDetail",
                          UIStoryboardSegueKind::Show);
    window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    // A plain controller is the root, so the list is pushed over something, as it would be in use.
    navigation_ = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
    // As in the app: screens below an opaque bar.
    navigation_->navigationBar()->setTranslucent(false);
  }

  // The list as a person opens it, its manager's first fetch still running.
  std::shared_ptr<ZuNotificationsOverview> open(std::shared_ptr<ZuNotificationManager> manager) {
    auto list = std::dynamic_pointer_cast<ZuNotificationsOverview>(
        storyboard_->instantiateViewControllerWithIdentifier("ZuNotificationsOverview"));
    // Must come before the push and the layout, which load the view: the list accepts a manager
    // only until then.
    list->setNotificationManager(std::move(manager));
    navigation_->pushViewControllerAnimated(list, false);
    window_->layoutIfNeeded();
    return list;
  }

  // Each row's date and name, "date | name", a line each.
  static std::string rows(ZuNotificationsOverview& list) {
    // Asks the data source for the cells instead of reading those on screen, so rows scrolled out
    // of view are included. The result holds the name labels' texts in row order, a newline after
    // each; an empty list gives "".
    std::string out;
    auto table = list.tableViewNotifications();
    for (std::int64_t row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto cell = list.tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRowInSection(row, 0));
      out += rowView(*cell)->nameLabel()->text() + "\n";
    }
    return out;
  }

  // Finds the notification view by its type among the content view's subviews. When there is none,
  // the test is marked failed but goes on, and an empty view is returned so that callers can
  // dereference the result.
  static std::shared_ptr<ZuNotificationView> rowView(UITableViewCell& cell) {
    for (const auto& view : cell.contentView()->subviews()) {
      if (auto row = std::dynamic_pointer_cast<ZuNotificationView>(view)) return row;
    }
    ADD_FAILURE() << "a row without its notification view";
    return std::make_shared<ZuNotificationView>(CGRect{}, nullptr);
  }

  // Calls the delegate method directly, so the answer reflects the list's state at this moment,
  // whatever the table has already laid out.
  static std::shared_ptr<UIView> footer(ZuNotificationsOverview& list) {
    return list.tableViewViewForFooterInSection(*list.tableViewNotifications(), 0);
  }

  // Members are built in this order and destroyed in reverse: the task environment exists before
  // the others and outlives them, and the demo server is destroyed after this fixture has let go
  // of its library and manager.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuNotificationManager> manager_;
  std::shared_ptr<UIStoryboard> storyboard_ = std::make_shared<UIStoryboard>("Main");
  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuNotificationsOverviewTest, TheListFillsWhenTheFetchEndsAndSearchesByNameInAnyCase) {
  auto list = open(manager_);
  // No tasks have been run since open(), so the first fetch cannot have reported yet and the empty
  // state can be checked.
  EXPECT_EQ(list->tableViewNotifications()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuTableViewFooterView>(footer(*list))) << "nothing fetched yet";
  ASSERT_TRUE(env_.runUntil([&] { return list->notifications().size() == 2; }));
  EXPECT_EQ(rows(*list), "Office closed on Monday\nRoad works on the canal\n");
  // With rows present the footer is a plain line, not a ZuTableViewFooterView; the cast in the
  // search cases below relies on that difference.
  EXPECT_EQ(footer(*list)->frame().size.height, 1) << "a line under the rows";
  // The list starts scrolled down by 44 points, the height of the search bar, which hides the bar
  // above the first row.
  EXPECT_EQ(list->tableViewNotifications()->contentOffset().y, ZuNotificationsOverview::kSearchBarHeight);
  auto cell = list->tableViewCellForRowAtIndexPath(*list->tableViewNotifications(),
                                                   NSIndexPath::indexPathForRowInSection(0, 0));
  auto row = rowView(*cell);
  EXPECT_EQ(row->dateLabel()->frame(), (CGRect{15, 10, 322, 19}));
  EXPECT_EQ(row->nameLabel()->frame(), (CGRect{15, 33, 322, 18}));
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  struct Case {
    const char* search;
    const char* rows;
    bool noResults;
  };
  // The closing newline stands for the search key, which starts the search. "ROAD" matches "Road"
  // despite its case, "parking" matches nothing, and a bare newline searches for the empty text.
  // That last case follows an empty result, so it also shows that the full list comes back.
  for (const Case& c : {Case{"ROAD\n", "Road works on the canal\n", false},
                        Case{"parking\n", "", true},
                        Case{"\n", "Office closed on Monday\nRoad works on the canal\n", false}}) {
    SCOPED_TRACE(c.search);
    // Empties the field first, since typing would otherwise add to the text of the case before.
    list->searchBar()->setText("");
    list->tableViewNotifications()->setContentOffset({0, 0});  // the bar starts scrolled away
    ASSERT_TRUE(ZuUIDriver::tap(list->searchBar()->searchTextField()));
    ASSERT_TRUE(ZuUIDriver::typeIntoFocusedField(c.search));
    EXPECT_EQ(rows(*list), c.rows);
    // Null when the footer is the plain line, so a non-null result means that the list is showing
    // a text for having no rows.
    auto shown = std::dynamic_pointer_cast<ZuTableViewFooterView>(footer(*list));
    EXPECT_EQ(shown != nullptr, c.noResults);
    if (shown) {
      EXPECT_NE(ZuUIDriver::dumpViewTree(*shown).find("NoResults"), std::string::npos);
    }
  }
}

TEST_F(ZuNotificationsOverviewTest, WithoutAManagerTheListSaysThereAreNoNotifications) {
  auto list = open(nullptr);
  auto shown = footer(*list);
  ASSERT_TRUE(shown);
  EXPECT_NE(ZuUIDriver::dumpViewTree(*shown).find("NotificationsNoNotificationsAvailable"), std::string::npos)
      << ZuUIDriver::dumpViewTree(*shown);
  // The two calls imitate a pull: one puts the control into its refreshing state, the other fires
  // the action that a finger would have caused.
  list->refreshControl()->beginRefreshing();
  list->refreshControl()->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_TRUE(list->refreshControl()->isRefreshing()) << "no manager, nothing to end it";
}

TEST_F(ZuNotificationsOverviewTest, PullingFetchesTheChangesAndARowOpensItsNotification) {
  auto list = open(manager_);
  ASSERT_TRUE(env_.runUntil([&] { return list->notifications().size() == 2; }));
  // Set after the first fetch has ended, so only the pull can bring it in. Its time in 2030 is
  // meant to sort it above the two demo notifications.
  demo_.setNotificationUpdates(
      "<Class Name=\"Notifications\"><ClassList Name=\"NotificationUpdates\"><Class Name=\"NotificationUpdates\">"
      "<Attribute Name=\"NotificationId\">{N3}</Attribute><Attribute Name=\"NotificationName\">Fire drill</Attribute>"
      "<Attribute Name=\"NotificationType\">1</Attribute><Attribute Name=\"NotificationUpdateType\">1</Attribute>"
      "<Attribute Name=\"NotificationUpdateTime\">2030/01/01 10:00:00:000</Attribute>"
      "<Attribute Name=\"NotificationUpdateTimestamp\">2030/01/01 10:00:00:000</Attribute></Class>"
      "</ClassList></Class>");
  list->refreshControl()->beginRefreshing();
  list->refreshControl()->sendActionsForControlEvents(UIControlEventValueChanged);
  // Refreshing ends with the manager's report, which also reads the list again, so the rows can be
  // compared right after this wait.
  ASSERT_TRUE(env_.runUntil([&] { return !list->refreshControl()->isRefreshing(); }));
  EXPECT_EQ(rows(*list), "Fire drill\nOffice closed on Monday\nRoad works on the canal\n");

  // The new notification moved the others down by one, so "Road works on the canal" is now at row
  // 2 instead of 1.
  ASSERT_TRUE(ZuUIDriver::selectRow(list->tableViewNotifications(), NSIndexPath::indexPathForRowInSection(2, 0)));
  env_.fastForwardBy(std::chrono::seconds(1));  // the push's slide
  window_->layoutIfNeeded();
  auto detail = std::dynamic_pointer_cast<ZuNotificationDetail>(navigation_->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->notificationId(), kRoadWorks);
  EXPECT_EQ(detail->title(), "Road works on the canal");
  EXPECT_EQ(detail->nameLabel()->text(), "Road works on the canal");
  EXPECT_EQ(detail->textLabel()->text(), "The road along the canal desk is closed until Friday.");
  const CGRect name = detail->nameLabel()->frame();
  const CGRect date = detail->dateLabel()->frame();
  const CGRect text = detail->textLabel()->frame();
  EXPECT_EQ(name.origin.y, 8);
  EXPECT_EQ(name.size.width, 375 - 30);
  // The name starts at 8, so the date begins about 7 points below its end, rounded down to a whole
  // point: a name 20.5 high gives floor(35.5) = 35. The text and the content height follow from
  // the label above in the same way, with a gap of 10.
  EXPECT_EQ(date.origin.y, std::floor(name.size.height + 15));
  EXPECT_EQ(text.origin.y, std::floor(date.maxY() + 10));
  EXPECT_EQ(detail->scrollViewNotifications()->contentSize().height, std::floor(text.maxY() + 10));
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
}

}  // namespace
