// Finding views as a person does and acting on them.

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuFreedCheck.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A table of thirty rows that writes each selection, drag, release and reload into one log, so a
// test can check what was heard and in which order.
class List : public UITableViewController {
 public:
  std::string log;
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 30; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    // The text is set on new and reused cells alike, as a reused one still shows the row it had
    // before.
    cell->textLabel()->setText("Row " + std::to_string(indexPath.row));
    return cell;
  }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    log += "select " + std::to_string(indexPath.row) + " ";
  }
  void scrollViewWillBeginDragging(UIScrollView&) override { log += "drag "; }
  void scrollViewDidEndDraggingWillDecelerate(UIScrollView&, bool) override { log += "release "; }
  void reload() { log += "reload "; }
};

class ZuUIDriverLookupsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the navigation controller already holds the
  // home screen when it becomes the window's root. The window must be key, since look-ups without
  // a root search the key window.
  ZuUIDriverLookupsTest() {
    home_->setTitle("Home");
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // Declared first, so it is built before the window and the controllers and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> home_ = std::make_shared<UIViewController>();
  // Takes home_, so it has to stay declared below it.
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(home_);
};

TEST_F(ZuUIDriverLookupsTest, FindsByTextIdentifierTagAndType) {
  auto save = UIButton::buttonWithType(UIButtonType::System);
  save->setTitleForState("Save", UIControlStateNormal);
  save->sizeToFit();
  save->setOrigin({20, 100});
  auto name = std::make_shared<UITextField>(CGRect{20, 150, 200, 30});
  name->setPlaceholder("Name");
  name->setAccessibilityIdentifier("name");
  name->setTag(7);
  auto hidden = std::make_shared<UILabel>(CGRect{20, 200, 100, 20});
  hidden->setText("Secret");
  hidden->setHidden(true);
  // The order of this list is the order of the subviews, and so the order in which look-ups meet
  // them.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{save, name, hidden}) home_->view()->addSubview(view);

  EXPECT_EQ(ZuUIDriver::findViewWithText("Save"), save);  // the button before its own label
  EXPECT_EQ(ZuUIDriver::findViewWithText("Name"), name);  // a placeholder while empty
  EXPECT_EQ(ZuUIDriver::findViewWithText("Secret"), nullptr);
  EXPECT_EQ(ZuUIDriver::findViewWithIdentifier("name"), name);
  EXPECT_EQ(ZuUIDriver::findViewWithTag(7), name);
  EXPECT_EQ(ZuUIDriver::findViewOfType<UITextField>(), name);
  // The screen's title is found as well, in the first subview of the navigation bar, outside the
  // home view.
  EXPECT_EQ(ZuUIDriver::findViewWithText("Home"), navigation_->navigationBar()->subviews().front());

  ASSERT_TRUE(ZuUIDriver::typeText(ZuUIDriver::findViewWithIdentifier("name"), "Ada"));
  EXPECT_EQ(name->text(), "Ada");
  // The field now reads "Ada", so its placeholder no longer counts as its text.
  EXPECT_EQ(ZuUIDriver::findViewWithText("Name"), nullptr);
}

// One log runs through the whole test and is compared once near the end, so a step added in
// between changes the expected string.
TEST_F(ZuUIDriverLookupsTest, TapsScrollsPullsAndGoesBack) {
  auto list = std::make_shared<List>();
  list->setTitle("List");
  auto refresh = std::make_shared<UIRefreshControl>();
  refresh->addTargetActionForControlEvents(list, &List::reload, UIControlEventValueChanged);
  list->tableView()->setRefreshControl(refresh);
  navigation_->pushViewControllerAnimated(list, false);

  ASSERT_TRUE(ZuUIDriver::tapText("Row 2"));                       // the row under its text takes the tap
  EXPECT_FALSE(ZuUIDriver::tapText("Row 29"));                     // not in view
  ASSERT_TRUE(ZuUIDriver::scroll(list->tableView(), {0, 10000}));  // to the end, no further
  // Thirty rows of 44 points make 1320, less the 480 points of the window's height: the last
  // offset is 840.
  EXPECT_EQ(list->tableView()->contentOffset().y, 30 * 44 - 480);
  ASSERT_TRUE(ZuUIDriver::tapText("Row 29"));
  ASSERT_TRUE(ZuUIDriver::scroll(list->tableView(), {0, -10000}));
  EXPECT_EQ(list->tableView()->contentOffset().y, -64);  // at rest below the bars
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(list->tableView()));
  EXPECT_TRUE(refresh->isRefreshing());
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(list->tableView()));  // already refreshing: no second reload
  // Each scroll adds "drag release", and so does each pull. Only the first pull adds "reload"
  // after it, as the control is still refreshing at the second.
  EXPECT_EQ(list->log, "select 2 drag release select 29 drag release drag release reload drag release ");

  // The check is set up while the list still exists. The test's own references go next, or they
  // would keep the list alive after it is popped.
  ZuFreedCheck freed(list);
  list.reset();
  refresh.reset();
  ASSERT_TRUE(ZuUIDriver::goBack());
  EXPECT_TRUE(freed.isFreedAfter(env_));
  EXPECT_EQ(navigation_->topViewController(), home_);
  EXPECT_FALSE(ZuUIDriver::goBack());  // nothing to go back to
}

TEST_F(ZuUIDriverLookupsTest, AScreenKeptAliveByItsOwnHandlerIsCaught) {
  struct Details : UIViewController {
    std::function<void()> onChange;
    void viewDidLoad() override {
      // Holds its own screen: a cycle that keeps it after it is popped.
      onChange = [self = shared_from_this()] { self->setTitle("changed"); };
    }
  };
  auto screen = std::make_shared<Details>();
  navigation_->pushViewControllerAnimated(screen, true);
  // The push was animated, so the clock is moved past the transition before the back button is
  // tapped.
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  ZuFreedCheck freed(screen);
  // The plain pointer stays valid after the reset below only because the screen's own handler
  // still holds it.
  Details* leaked = screen.get();
  screen.reset();
  ASSERT_TRUE(ZuUIDriver::goBack());
  const auto result = freed.isFreedAfter(env_);
  EXPECT_FALSE(result);
  // The one owner is the `self` captured in onChange.
  EXPECT_STREQ(result.message(), "Details is still held by 1 owner");
  {
    // Moving the handler into a local empties the member first. The local then dies at the closing
    // brace and lets go of the last reference, so the screen is not destroyed while its own member
    // is being cleared.
    auto cycle = std::move(leaked->onChange);  // broken outside the screen, which it frees
  }
  EXPECT_TRUE(freed.isFreedAfter(env_));
}

TEST_F(ZuUIDriverLookupsTest, PicksASegmentAndSwipes) {
  auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Day", "Week"});
  segments->setFrame({20, 100, 200, UISegmentedControl::kHeight});
  home_->view()->addSubview(segments);
  ASSERT_TRUE(ZuUIDriver::pickSegmentWithTitle("Week"));
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  EXPECT_FALSE(ZuUIDriver::pickSegmentWithTitle("Year"));

  // Logs the touches it gets with their place in the window, so the path of a swipe can be read as
  // one string.
  struct Surface : UIView {
    std::string log;
    void touchesBegan(UITouch& touch) override { log += "began " + NSStringFromCGPoint(touch.locationInWindow()); }
    void touchesMoved(UITouch& touch) override { log += " moved " + NSStringFromCGPoint(touch.locationInWindow()); }
    void touchesEnded(UITouch&) override { log += " ended"; }
  };
  auto surface = std::make_shared<Surface>();
  surface->setFrame({0, 200, 320, 100});
  home_->view()->addSubview(surface);
  ASSERT_TRUE(ZuUIDriver::swipe(surface, {-1, 0}));
  // The middle of the surface is 320 / 2 = 160 across and 200 + 100 / 2 = 250 down; 100 points to
  // the left of it is 60.
  EXPECT_EQ(surface->log, "began {160, 250} moved {60, 250} ended");
}

}  // namespace
