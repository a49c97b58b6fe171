/*
 * Runs the popup on a simulated screen against a scripted source that records its calls. Each test
 * types, taps rows or presses Done, moves the clock, then compares the recorded calls, the visible
 * rows or the delivered pair. Rule and search modes are passed as numbers to the popup helper, and
 * the tests differ mainly in these.
 */
#include "documents/components/ZuDocumentQueryByRulePopupView.h"

#include <gtest/gtest.h>

#include "documents/components/testing/ZuScriptedSearchItemSource.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Scripts a small rule: "mai" leads to two words, "main" to one item and "maintenance" to two, so
// tests can take either the lone-item or the several-items path. The entry under the empty text
// serves the direct search, which starts without any text.
class ZuDocumentQueryByRulePopupViewTest : public ::testing::Test {
 protected:
  ZuDocumentQueryByRulePopupViewTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->setRootViewController(std::make_shared<UIViewController>());
    window_->makeKeyAndVisible();
    source_->words["mai"] = {"main", "maintenance"};
    source_->items["main"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office")};
    source_->items["maintenance"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-2", "Workshop"),
                                     ZuSearchItem::searchItemWithIdSearchItemName("LOC-3", "Garage")};
    source_->items[""] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office"),
                          ZuSearchItem::searchItemWithIdSearchItemName("LOC-2", "Workshop")};
  }

  std::shared_ptr<ZuDocumentQueryByRulePopupView> popup(std::int32_t ruleMode, std::int32_t searchMode) {
    auto popup = ZuDocumentQueryByRulePopupView::popupViewWithFrame(
        UIScreen::mainScreen()->bounds(), UIColor::blueColor(), source_, {{"Site", "North"}}, "LOC", ruleMode,
        searchMode, true, [this](const std::string& id, const std::string& name) {
          delivered_ = "(" + id + ", " + name + ")";
        });
    popup->show();
    // Gives the popup a second to appear and any first query time to answer.
    env_.fastForwardBy(std::chrono::seconds(1));
    return popup;
  }
  std::string rows(const ZuDocumentQueryByRulePopupView& popup) {
    std::string out;
    // Lays the table out first, since cellForRowAtIndexPath may have no cell for a row not yet on
    // screen; such a row is named in the result and fails the comparison legibly.
    popup.tableView()->layoutIfNeeded();
    for (std::int64_t row = 0; row < popup.tableView()->numberOfRowsInSection(0); ++row) {
      auto cell = popup.tableView()->cellForRowAtIndexPath({0, row});
      if (!cell) return out + " (row " + std::to_string(row) + " not shown)";
      out += (out.empty() ? "" : " | ") + cell->textLabel()->text();
    }
    return out;
  }
  // Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, and the test
  // goes on.
  void type(const std::shared_ptr<ZuDocumentQueryByRulePopupView>& popup, const std::string& text) {
    ASSERT_TRUE(ZuUIDriver::typeText(popup->searchBar()->searchTextField(), text));
  }

  // Declared first, so it is built before the window and source and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ZuScriptedSearchItemSource> source_ = std::make_shared<ZuScriptedSearchItemSource>();
  // The start value tells a callback that never ran from one that got two empty texts, which would
  // read "(, )".
  std::string delivered_ = "(nothing)";
};

TEST_F(ZuDocumentQueryByRulePopupViewTest, WordsFirstThenTheItemsOfAWord) {
  auto shown = popup(0, 0);
  EXPECT_EQ(source_->calls, std::vector<std::string>{}) << "the word-first mode waits for text";
  type(shown, "ma");
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(source_->calls, std::vector<std::string>{}) << "two characters search nothing";
  type(shown, "i");
  // Checks the 500 ms pause on both sides: no call at 499 ms, one call a millisecond later.
  env_.fastForwardBy(std::chrono::milliseconds(499));
  EXPECT_EQ(source_->calls, std::vector<std::string>{});
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_EQ(source_->calls, std::vector<std::string>{"words LOC mai"});
  EXPECT_EQ(rows(*shown), "Main | Maintenance") << "words start with a capital";
  ASSERT_TRUE(ZuUIDriver::selectRow(shown->tableView(), {0, 1}));
  env_.runUntilIdle();
  EXPECT_EQ(rows(*shown), "Workshop | Garage");
  // Picking Garage stores the item and searches again by its name, so the rows may change; Done
  // still delivers the stored item.
  ASSERT_TRUE(ZuUIDriver::selectRow(shown->tableView(), {0, 1}));
  env_.runUntilIdle();
  EXPECT_EQ(shown->searchBar()->text(), "Garage") << "rule mode 0 keeps the pick until Done";
  ASSERT_TRUE(ZuUIDriver::tap(shown->doneButton()));
  EXPECT_EQ(delivered_, "(LOC-3, Garage)");
}

TEST_F(ZuDocumentQueryByRulePopupViewTest, RuleModeTwoDeliversALoneItemWithoutATap) {
  auto shown = popup(2, 0);
  type(shown, "mai");
  env_.fastForwardBy(std::chrono::milliseconds(500));
  // The word "main" has a single item, so its answer delivers by itself, with no tap on the item.
  ASSERT_TRUE(ZuUIDriver::selectRow(shown->tableView(), {0, 0}));
  env_.runUntilIdle();
  EXPECT_EQ(delivered_, "(LOC-1, Main office)") << "the word's only item";
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(shown->superview(), nullptr);
}

TEST_F(ZuDocumentQueryByRulePopupViewTest, DoneInRuleModeTwoAsksForAPickedItem) {
  auto shown = popup(2, 0);
  type(shown, "mai");
  env_.fastForwardBy(std::chrono::milliseconds(500));
  // Words are listed and text is typed but no item is picked, the case in which done() refuses.
  ASSERT_TRUE(ZuUIDriver::tap(shown->doneButton()));
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message().value_or(""), "SelectResultFirst");
  EXPECT_EQ(delivered_, "(nothing)");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));

  auto free = popup(0, 0);
  type(free, "xyz");
  // Pressed before the typing pause ends, so no rows have come; the typed text goes out as the
  // name with an empty id.
  ASSERT_TRUE(ZuUIDriver::tap(free->doneButton()));
  EXPECT_EQ(delivered_, "(, xyz)") << "rule mode 0 takes the typed text";
}

TEST_F(ZuDocumentQueryByRulePopupViewTest, TheDirectModeListsEveryItemAtOnce) {
  auto shown = popup(0, 1);
  // The two spaces enclose the empty search text of the first query.
  EXPECT_EQ(source_->calls, std::vector<std::string>{"direct LOC  Site=North cached"});
  EXPECT_EQ(rows(*shown), "Main office | Workshop");
  // In direct mode a tap delivers at once, even in rule mode 0, which otherwise waits for Done.
  ASSERT_TRUE(ZuUIDriver::selectRow(shown->tableView(), {0, 1}));
  EXPECT_EQ(delivered_, "(LOC-2, Workshop)");
}

}  // namespace
