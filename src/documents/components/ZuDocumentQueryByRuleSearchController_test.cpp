// The modal rule search screen, presented over a screen and driven as a
// person would on the virtual clock.

#include "documents/components/ZuDocumentQueryByRuleSearchController.h"

#include <gtest/gtest.h>

#include "documents/components/testing/ZuScriptedSearchItemSource.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Gives each test a 320 x 480 window with an empty host screen to present over, and a source with
// scripted answers. Time moves when a test advances env_, so the search delay and the animations
// are stepped through on purpose.
class ZuDocumentQueryByRuleSearchControllerTest : public ::testing::Test {
 protected:
  ZuDocumentQueryByRuleSearchControllerTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->setRootViewController(host_);
    window_->makeKeyAndVisible();
    // The text "mai" finds two words, and each word has its own items. "maintenance" has two, so
    // picking it shows a list to choose from.
    source_->words["mai"] = {"main", "maintenance"};
    source_->items["main"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office")};
    source_->items["maintenance"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-2", "Workshop"),
                                     ZuSearchItem::searchItemWithIdSearchItemName("LOC-3", "Garage")};
  }

  // Uses the short factory form, so the text finds words first and only the rule mode differs
  // between calls.
  std::shared_ptr<ZuDocumentQueryByRuleSearchController> present(std::int32_t ruleMode) {
    auto screen = ZuDocumentQueryByRuleSearchController::
        searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
            UIColor::blueColor(), source_, "LOC", ruleMode,
            [this](const std::optional<std::string>& id, const std::optional<std::string>& name) {
              // An absent value is written as null, so a delivery of two absent values, "(null,
              // null)", can be told from no delivery at all, "(nothing)".
              delivered_ = "(" + id.value_or("null") + ", " + name.value_or("null") + ")";
            });
    host_->presentViewControllerAnimatedCompletion(screen, true, nullptr);
    // Lets the presentation finish, so that viewDidAppear has given the search bar the keyboard
    // before a test types.
    env_.fastForwardBy(std::chrono::seconds(1));
    return screen;
  }
  std::string rows(ZuDocumentQueryByRuleSearchController& screen) {
    std::string out;
    // Cells exist only for rows that are laid out on screen; a row without one is written as "(not
    // shown)".
    screen.tableView()->layoutIfNeeded();
    for (std::int64_t row = 0; row < screen.tableView()->numberOfRowsInSection(0); ++row) {
      auto cell = screen.tableView()->cellForRowAtIndexPath({0, row});
      out += (out.empty() ? "" : " | ") + (cell ? cell->textLabel()->text() : "(not shown)");
    }
    return out;
  }

  // Members are destroyed in reverse order, so the clock and the bundle outlive the window, the
  // host and the source.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> host_ = std::make_shared<UIViewController>();
  std::shared_ptr<ZuScriptedSearchItemSource> source_ = std::make_shared<ZuScriptedSearchItemSource>();
  std::string delivered_ = "(nothing)";
};

TEST_F(ZuDocumentQueryByRuleSearchControllerTest, WordsThenItemsThenDoneDeliversThePickedItem) {
  auto screen = present(0);
  EXPECT_TRUE(screen->searchBar()->isFirstResponder()) << "the search bar takes the keyboard once shown";
  EXPECT_EQ(screen->cancelButton()->originX(), 4);
  EXPECT_EQ(screen->doneButton()->frame().maxX(), 320);
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  ASSERT_TRUE(ZuUIDriver::typeText(screen->searchBar()->searchTextField(), "mai"));
  // "mai" has just the three characters a search needs, and 500 ms is the full delay after the
  // last edit.
  env_.fastForwardBy(std::chrono::milliseconds(500));
  // The source gives the words in lower case; the upper-case first letters come from
  // textOfRowAtIndex.
  EXPECT_EQ(rows(*screen), "Main | Maintenance");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/rule-search-screen.png"));
#endif
  // Row 1 is "Maintenance", so its items take the place of the words.
  ASSERT_TRUE(ZuUIDriver::selectRow(screen->tableView(), {0, 1}));
  env_.runUntilIdle();
  EXPECT_EQ(rows(*screen), "Workshop | Garage");
  ASSERT_TRUE(ZuUIDriver::selectRow(screen->tableView(), {0, 1}));
  env_.runUntilIdle();
  EXPECT_EQ(delivered_, "(nothing)") << "rule mode 0 keeps the pick until Done";
  ASSERT_TRUE(ZuUIDriver::tap(screen->doneButton()));
  // Checked without moving the clock: the delivery happens within the tap, before the animated
  // dismissal has ended.
  EXPECT_EQ(delivered_, "(LOC-3, Garage)");
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(host_->presentedViewController(), nullptr) << "dismissed";
}

TEST_F(ZuDocumentQueryByRuleSearchControllerTest, WithoutAnIdTheScreenDeliversNullsAndCancelDeliversNothing) {
  auto free = present(0);
  // The source has no words for "xyz", so there is nothing to pick, and rule mode 0 delivers the
  // typed text as the name.
  ASSERT_TRUE(ZuUIDriver::typeText(free->searchBar()->searchTextField(), "xyz"));
  ASSERT_TRUE(ZuUIDriver::tap(free->doneButton()));
  EXPECT_EQ(delivered_, "(null, xyz)") << "free text, no id";
  env_.fastForwardBy(std::chrono::seconds(1));

  auto strict = present(2);
  // Nothing is typed here, so even rule mode 2 does not ask for a pick.
  ASSERT_TRUE(ZuUIDriver::tap(strict->doneButton()));
  EXPECT_EQ(delivered_, "(null, null)") << "rule mode 2 without rows";
  env_.fastForwardBy(std::chrono::seconds(1));

  // Clears the result of the screen before, so that the last check speaks for this one alone.
  delivered_ = "(nothing)";
  auto cancelled = present(2);
  ASSERT_TRUE(ZuUIDriver::typeText(cancelled->searchBar()->searchTextField(), "mai"));
  env_.fastForwardBy(std::chrono::milliseconds(500));
  // Two words are listed but none is picked, so done() answers false and the alert appears over
  // the screen.
  ASSERT_TRUE(ZuUIDriver::tap(cancelled->doneButton()));
  ASSERT_TRUE(ZuUIDriver::presentedAlert()) << "a typed text with rows asks to pick one first";
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message().value_or(""), "SelectResultFirst");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // The alert has to be gone before "Cancel" beneath it is tapped.
  env_.fastForwardBy(std::chrono::seconds(1));
  ASSERT_TRUE(ZuUIDriver::tap(cancelled->cancelButton()));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(delivered_, "(nothing)");
  EXPECT_EQ(host_->presentedViewController(), nullptr);
}

}  // namespace
