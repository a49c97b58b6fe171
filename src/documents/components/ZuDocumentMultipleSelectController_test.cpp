// The multiple-select list presented modally, driven as a person would on
// the virtual clock.

#include "documents/components/ZuDocumentMultipleSelectController.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAssetCatalog.h"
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

class ZuDocumentMultipleSelectControllerTest : public ::testing::Test {
 protected:
  ZuDocumentMultipleSelectControllerTest() {
    // The members are initialised before this body runs, so the window and host already exist
    // here.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->setRootViewController(host_);
    window_->makeKeyAndVisible();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->setImageNamed("IconTableViewCheckMark", UIImage(40, 40, Bytes(40 * 40 * 4, 0xff)));
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // Takes the codes to check at the start and returns the list once it is on screen. The callback
  // captures the fixture, so deliveries land in delivered_.
  std::shared_ptr<ZuDocumentMultipleSelectController> present(std::vector<std::string> chosen, std::int32_t maximum) {
    auto list = ZuDocumentMultipleSelectController::
        initMultipleSelectControllerWithBarTintColorSelectValuesMultiSelectValuesMaximumSelectCountOnValuesSelected(
            UIColor::blueColor(), values_, chosen, maximum, [this](const ZuDocumentSelectValue::Values& values) {
              delivered_ = "[";
              // The text starts as "[", of length 1, so the first code gets no comma: B and C give
              // "[B, C]", and an empty delivery gives "[]".
              for (const auto& value : values) delivered_ += (delivered_.size() > 1 ? ", " : "") + value.code();
              delivered_ += "]";
            });
    host_->presentViewControllerAnimatedCompletion(list, true, nullptr);
    // The presentation is animated, so the virtual clock is moved past it before a test touches
    // the list.
    env_.fastForwardBy(std::chrono::seconds(1));
    return list;
  }
  // The shown rows, a checked one marked "*".
  static std::string rows(ZuDocumentMultipleSelectController& list) {
    std::string out;
    // Lays the table out first, so that a filter or reload just made is reflected in the cells
    // read below.
    list.tableView()->layoutIfNeeded();
    for (std::int64_t row = 0; row < list.tableView()->numberOfRowsInSection(0); ++row) {
      auto cell = list.tableView()->cellForRowAtIndexPath({0, row});
      // A row without a cell ends the text with a note, so the comparison fails and names the row
      // instead of dereferencing null.
      if (!cell) return out + " (row " + std::to_string(row) + " not shown)";
      out += (out.empty() ? "" : " ") + cell->textLabel()->text() + (cell->accessoryView() ? "*" : "");
    }
    return out;
  }
  bool tapRow(const std::shared_ptr<ZuDocumentMultipleSelectController>& list, std::int64_t row) {
    return ZuUIDriver::selectRow(list->tableView(), {0, row});
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> host_ = std::make_shared<UIViewController>();
  ZuDocumentSelectValue::Values values_{{"A", "Apple^fruit"}, {"B", "Broom"}, {"C", "Carrot^root vegetable"}};
  // Differs from "[]", so a callback that never ran can be told from one that delivered no values.
  std::string delivered_ = "(nothing)";
};

TEST_F(ZuDocumentMultipleSelectControllerTest, TheModalListChoosesAsThePopupDoesAndDismissesOnDone) {
  // A and B already fill the maximum of 2, so the next choice has to push one out.
  auto list = present({"A", "B", "Z"}, 2);
  EXPECT_EQ(host_->presentedViewController(), list);
  ASSERT_TRUE(list->tableViewHeaderView());
  EXPECT_EQ(list->tableViewHeaderView()->height(), 64);
  EXPECT_FALSE(list->searchBar()->searchTextField()->isFirstResponder()) << "the keyboard waits for a tap";
  EXPECT_EQ(rows(*list), "Apple* Broom* Carrot") << "names without their search words; Z is no choice";
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  ASSERT_TRUE(ZuUIDriver::typeText(list->searchBar()->searchTextField(), "ro"));
  // Stops 1 ms short of the 200 ms filter delay, so the old rows must still be there; the next
  // millisecond brings the filtered ones. Together the two checks pin the delay from both sides.
  env_.fastForwardBy(std::chrono::milliseconds(199));
  EXPECT_EQ(rows(*list), "Apple* Broom* Carrot");
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_EQ(rows(*list), "Broom* Carrot") << "search words match too";
  // Rows count within the filtered list, so row 1 is Carrot here, not Broom. The choice drops A
  // even though Apple is filtered out of view.
  ASSERT_TRUE(tapRow(list, 1));
  ASSERT_TRUE(ZuUIDriver::tap(list->doneButton()));
  EXPECT_EQ(delivered_, "[B, C]") << "the oldest choice, A, made room";
  // The delivery above is immediate, but the animated dismissal needs time before the host lets go
  // of the list.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(host_->presentedViewController());
}

TEST_F(ZuDocumentMultipleSelectControllerTest, AMaximumOfOneDeliversAtOnceAndCancelDeliversNothing) {
  auto one = present({"A"}, 1);
  // No done button is pressed: the tap itself replaces A with B and delivers.
  ASSERT_TRUE(tapRow(one, 1));
  EXPECT_EQ(delivered_, "[B]");
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(host_->presentedViewController());

  auto cancelled = present({"A", "B"}, -1);
  // Carrot becomes the third choice beside A and B, and the tap on row 0 then unchecks Apple.
  // Broom staying checked shows that nothing was pushed out.
  ASSERT_TRUE(tapRow(cancelled, 2));
  ASSERT_TRUE(tapRow(cancelled, 0));
  EXPECT_EQ(rows(*cancelled), "Apple Broom* Carrot*") << "a checked row unchecks; -1 drops nothing";
  ASSERT_TRUE(ZuUIDriver::tap(cancelled->cancelButton()));
  env_.fastForwardBy(std::chrono::seconds(1));
  // The text is still that of the first list, as the second one never ran the callback.
  EXPECT_EQ(delivered_, "[B]") << "cancel delivers nothing";
  EXPECT_FALSE(host_->presentedViewController());
}

}  // namespace
