// What an explorer of the app reads of a screen: what a person can tap on
// it, which screen it is and what the checks find.

#include "platform/uikit/ZuScreenSurvey.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Two sections of six rows, which note what was selected.
class Things : public UITableViewController {
 public:
  // Stays empty until a row is selected, and then holds the same text as that row's cell, so a
  // test can compare it with a listed label.
  std::string selected;
  std::int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 6; }
  // The text carries indexes from 0 while the survey numbers places from 1, so section 1, row 1
  // reads "Thing 11" and is listed as "row 2.2 Thing 11".
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    cell->textLabel()->setText("Thing " + std::to_string(indexPath.section) + std::to_string(indexPath.row));
    return cell;
  }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    selected = "Thing " + std::to_string(indexPath.section) + std::to_string(indexPath.row);
  }
};

// One line per item in list order, so a single string comparison checks the kinds, the labels, the
// order and that nothing extra was listed.
std::string listed(const std::vector<ZuScreenSurvey::Item>& items) {
  std::string out;
  for (const auto& item : items) out += item.kind + " " + item.label + "\n";
  return out;
}

// A tab bar holds a navigation stack with the table as its first tab and a plain screen as its
// second. The first tab is showing when a test begins.
class ZuScreenSurveyTest : public ::testing::Test {
 protected:
  ZuScreenSurveyTest() {
    // Twelve rows of 20 points take 240 of the window's 480, so rows left out of a listing are
    // left out by the limit per section and not for being off the screen.
    things_->setTitle("Things");
    // Every row shows on the screen.
    things_->tableView()->setRowHeight(20);
    things_->navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>("Add", UIBarButtonItemStyle::Plain));
    other_->setTitle("Other");
    tabs_->setViewControllers({navigation_, other_});
    // Indexing the items needs both tabs to be there, so this follows setViewControllers, and
    // updateItems comes after the titles it has to show.
    tabs_->tabBar()->items()[0]->title = "Things";
    tabs_->tabBar()->items()[1]->title = "Other";
    tabs_->tabBar()->updateItems();
    window_->setRootViewController(tabs_);
    window_->makeKeyAndVisible();
  }

  // Members are built in this order and destroyed in reverse, so the environment and the bundle
  // are there before the first view and outlast the last one.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<Things> things_ = std::make_shared<Things>();
  // Built from things_, so it has to stay declared after it.
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(things_);
  std::shared_ptr<UIViewController> other_ = std::make_shared<UIViewController>();
  std::shared_ptr<UITabBarController> tabs_ = std::make_shared<UITabBarController>();
};

TEST_F(ZuScreenSurveyTest, ListsWhatAFingerCanReachAndTapsItByNumber) {
  window_->layoutIfNeeded();
  EXPECT_EQ(listed(ZuScreenSurvey::tappables()),
            "row 1.1 Thing 00\nrow 1.2 Thing 01\nrow 1.3 Thing 02\nrow 1.4 Thing 03\n"
            "row 2.1 Thing 10\nrow 2.2 Thing 11\nrow 2.3 Thing 12\nrow 2.4 Thing 13\n"
            "bar Add\n"
            "tab Other\n")
      << "four rows a section, the bar's button, the tab not selected";
  // The first section fills numbers 1 to 4, so 5 is row 2.1 and 6 is row 2.2, which the table
  // knows as section 1, row 1.
  ASSERT_TRUE(ZuScreenSurvey::tapItem(6));
  EXPECT_EQ(things_->selected, "Thing 11");
  // Eight rows, one bar button and one tab make ten items, so 11 is the first number past the end.
  EXPECT_FALSE(ZuScreenSurvey::tapItem(11));
  EXPECT_EQ(ZuScreenSurvey::screenIdentity(*ZuScreenSurvey::frontmostScreen(*window_)), "Things \"Things\"");

  // Selecting a row here only notes its text and opens no screen, so the other tab is still number
  // 10.
  ASSERT_TRUE(ZuScreenSurvey::tapItem(10));
  EXPECT_EQ(ZuScreenSurvey::frontmostScreen(*window_), other_) << "the tab was tapped";
}

TEST_F(ZuScreenSurveyTest, SegmentsAndButtonsButNotWhatLiesUnderAnotherView) {
  tabs_->setSelectedIndex(1);
  auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Day", "Week"});
  segments->setFrame({10, 30, 300, 30});
  segments->setSelectedSegmentIndex(0);
  auto send = std::make_shared<UIButton>(CGRect{10, 100, 100, 40});
  send->setTitleForState("Send", UIControlStateNormal);
  auto covered = std::make_shared<UIButton>(CGRect{10, 200, 100, 40});
  covered->setTitleForState("Covered", UIControlStateNormal);
  // Spans y 190 to 250 across the whole width and so encloses the covered button, which ends at y
  // 240.
  auto cover = std::make_shared<UIView>(CGRect{0, 190, 320, 60});
  auto untitled = std::make_shared<UIButton>(CGRect{200, 100, 40, 40});
  // The order matters: the cover goes in after the button it hides. The untitled button lies clear
  // of it and is missing from the list only for having nothing to read.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{segments, send, covered, cover, untitled}) {
    other_->view()->addSubview(view);
  }
  window_->layoutIfNeeded();
  // "Day" and the tab "Other" are selected, so only their neighbours count as tappable.
  EXPECT_EQ(listed(ZuScreenSurvey::tappables()), "segment Week\nbutton Send\ntab Things\n");
}

TEST(ZuScreenSurveySideMenuTest, AClosedSideMenuIsOneItemAndAnOpenOneListsEveryRow) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto menu = std::make_shared<Things>();
  menu->tableView()->setRowHeight(20);
  auto page = std::make_shared<UIViewController>();
  auto sliding = std::make_shared<UISlidingViewController>();
  sliding->setTopViewController(page);
  sliding->setUnderLeftViewController(menu);
  window->setRootViewController(sliding);
  window->makeKeyAndVisible();
  window->layoutIfNeeded();
  EXPECT_EQ(listed(ZuScreenSurvey::tappables()), "menu side menu\n");
  ASSERT_TRUE(ZuScreenSurvey::tapItem(1));
  window->layoutIfNeeded();
  EXPECT_EQ(ZuScreenSurvey::frontmostScreen(*window), menu);
  EXPECT_NE(ZuScreenSurvey::report().find("survey: side menu open\n"), std::string::npos);
  const auto items = ZuScreenSurvey::tappables();
  // Two sections of six rows give at least twelve items. This has to stop the test on a short
  // list, since the next check indexes into it.
  ASSERT_GE(items.size(), 12u) << listed(items);
  // Index 5 is the sixth row of the first section, which the usual limit of four would have
  // dropped.
  EXPECT_EQ(items[5].label, "1.6 Thing 05") << "past the four rows of other tables";
}

TEST_F(ZuScreenSurveyTest, TheReportNamesTheScreenItsItemsAndWhatTheChecksFind) {
  tabs_->setSelectedIndex(1);
  window_->layoutIfNeeded();
  EXPECT_EQ(ZuScreenSurvey::report(),
            "survey: screen UIViewController \"Other\"\n"
            "survey: selected tab \"Other\"\n"
            "survey: item 1 tab \"Things\"\n"
            "survey: finding empty-page: nothing to read or tap below the bars (below y 20)\n"
            "survey: end\n");

  // Two texts one over the other break the layout rules.
  for (const char* text : {"First words", "Second words"}) {
    // Both labels get the same frame, so they overlap completely.
    auto label = std::make_shared<UILabel>(CGRect{20, 100, 200, 20});
    label->setText(text);
    other_->view()->addSubview(label);
  }
  window_->layoutIfNeeded();
  const std::string report = ZuScreenSurvey::report();
  EXPECT_NE(report.find("survey: finding layout: UILabel"), std::string::npos) << report;
  // The labels give the page something to read, so the finding from the first report must be gone.
  EXPECT_EQ(report.find("empty-page"), std::string::npos) << report;
}

}  // namespace
