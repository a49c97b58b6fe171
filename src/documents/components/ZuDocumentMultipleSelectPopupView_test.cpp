// The multiple-select popup and the query-by-rule popup over the window,
// driven as a person would on the virtual clock.

#include "documents/components/ZuDocumentMultipleSelectPopupView.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

class ZuDocumentMultipleSelectPopupViewTest : public ::testing::Test {
 protected:
  // The screen and window are both 320 x 480, and the popup later takes its frame from the
  // screen's bounds.
  ZuDocumentMultipleSelectPopupViewTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->makeKeyAndVisible();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->setImageNamed("IconTableViewCheckMark", UIImage(40, 40, Bytes(40 * 40 * 4, 0xff)));
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // Takes the codes to check at the start, shows the popup and returns it after its entrance. The
  // callback writes to the fixture, so it stays valid for as long as the test runs.
  std::shared_ptr<ZuDocumentMultipleSelectPopupView> popup(std::vector<std::string> chosen, std::int32_t maximum) {
    auto popup = ZuDocumentMultipleSelectPopupView::popupViewWithFrame(
        UIScreen::mainScreen()->bounds(), UIColor::blueColor(), values_, chosen, maximum,
        [this](const ZuDocumentSelectValue::Values& values) {
          delivered_ = "[";
          // A comma goes in once something follows the opening bracket, so a single value gives
          // "[B]" and two give "[B, C]".
          for (const auto& value : values) delivered_ += (delivered_.size() > 1 ? ", " : "") + value.code();
          delivered_ += "]";
        });
    popup->show();
    // One virtual second covers the entrance, and also the fade of a popup that the same test
    // closed before.
    env_.fastForwardBy(std::chrono::seconds(1));
    return popup;
  }
  // The shown rows, a checked one marked "*".
  std::string rows(const ZuDocumentMultipleSelectPopupView& popup) {
    std::string out;
    // Cells are read below, so the table is laid out first to pick up the latest reload.
    popup.tableView()->layoutIfNeeded();
    for (std::int64_t row = 0; row < popup.tableView()->numberOfRowsInSection(0); ++row) {
      auto cell = popup.tableView()->cellForRowAtIndexPath({0, row});
      // Returns what was read so far with the missing row's number, which makes a failed
      // comparison readable and avoids a null cell.
      if (!cell) return out + " (row " + std::to_string(row) + " not shown)";
      out += (out.empty() ? "" : " ") + cell->textLabel()->text() + (cell->accessoryView() ? "*" : "");
    }
    return out;
  }
  bool tapRow(const std::shared_ptr<ZuDocumentMultipleSelectPopupView>& popup, std::int64_t row) {
    return ZuUIDriver::selectRow(popup->tableView(), {0, row});
  }

  // Declared first, so the virtual clock exists before the window and is destroyed after it.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  // The part after "^" is searched but not shown. The letters "ro" occur in the second and third
  // names and not in the first, which the filter test relies on.
  ZuDocumentSelectValue::Values values_{{"A", "Apple^fruit"}, {"B", "Broom"}, {"C", "Carrot^root vegetable"}};
  std::string delivered_ = "(nothing)";
};

TEST_F(ZuDocumentMultipleSelectPopupViewTest, TheOldestChoiceMakesRoomAtTheMaximum) {
  auto shown = popup({"A", "B", "Z"}, 2);
  EXPECT_EQ(rows(*shown), "Apple* Broom* Carrot") << "names without their search words; Z is no choice";
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/multiple-select-popup.png"));
#endif
  // Carrot is the third choice at a maximum of 2, so A, the oldest, loses its check and B stays.
  ASSERT_TRUE(tapRow(shown, 2));
  EXPECT_EQ(rows(*shown), "Apple Broom* Carrot*");
  ASSERT_TRUE(ZuUIDriver::tap(shown->doneButton()));
  EXPECT_EQ(delivered_, "[B, C]");
  // The values arrive at the tap itself, while the popup leaves its superview only after the fade.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(shown->superview(), nullptr) << "gone once the fade is done";
}

TEST_F(ZuDocumentMultipleSelectPopupViewTest, MaximumsOfOneAndBelowZero) {
  auto one = popup({"A"}, 1);
  ASSERT_TRUE(tapRow(one, 1));
  EXPECT_EQ(delivered_, "[B]") << "a maximum of 1 replaces the choice and delivers at once";

  // A negative maximum sets no limit: the tap on row 2 makes three choices, and the tap on row 0
  // then takes Apple away.
  auto unlimited = popup({"A", "B"}, -1);
  ASSERT_TRUE(tapRow(unlimited, 2));
  ASSERT_TRUE(tapRow(unlimited, 0));
  EXPECT_EQ(rows(*unlimited), "Apple Broom* Carrot*") << "a checked row unchecks; -1 drops nothing";
  // The text still holds the first popup's result, so a delivery by this one would show as a
  // change.
  ASSERT_TRUE(ZuUIDriver::tap(unlimited->cancelButton()));
  EXPECT_EQ(delivered_, "[B]") << "cancel delivers nothing";
}

TEST_F(ZuDocumentMultipleSelectPopupViewTest, TypingFiltersOnTheWholeNameAfterAPause) {
  auto shown = popup({}, 3);
  // Typed in capitals against names in small letters, so a match also shows that letter case is
  // ignored.
  ASSERT_TRUE(ZuUIDriver::typeText(shown->searchBar()->searchTextField(), "RO"));
  // One millisecond before the 200 ms delay ends the list must be unfiltered, and one later it
  // must be filtered.
  env_.fastForwardBy(std::chrono::milliseconds(199));
  EXPECT_EQ(rows(*shown), "Apple Broom Carrot");
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_EQ(rows(*shown), "Broom Carrot") << "search words match too";
  // Row 1 of the filtered list is Carrot; in the full list it would be Broom.
  ASSERT_TRUE(tapRow(shown, 1));
  // Removes both typed letters, which leaves an empty filter and brings back all three rows after
  // the delay.
  ASSERT_TRUE(ZuUIDriver::pressDelete(shown->searchBar()->searchTextField(), 2));
  env_.fastForwardBy(std::chrono::milliseconds(200));
  EXPECT_EQ(rows(*shown), "Apple Broom Carrot*") << "a choice made while filtered stays";
}

TEST_F(ZuDocumentMultipleSelectPopupViewTest, TheContainerRisesAboveTheKeyboardAndSettlesBack) {
  // The popup takes its frame from the main screen and the window holds it, so both are made 568
  // high before it is shown.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2));
  window_->setFrame({0, 0, 320, 568});
  auto shown = popup({}, 3);
  // Reads the centre anew at each call, so the same check serves before, during and after the
  // keyboard.
  const auto middleY = [&] { return shown->containerView()->center().y; };
  EXPECT_EQ(middleY(), 284);
  ASSERT_TRUE(ZuUIDriver::typeText(shown->searchBar()->searchTextField(), "b"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_TRUE(shown->isKeyboardVisible());
  // With 216 points taken by the keyboard, 352 remain and the middle is 176, down from 284.
  EXPECT_EQ(middleY(), (568 - 216) / 2) << "the middle of the room above the keyboard";
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
#ifdef ZU_PICTURES_DIR
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/multiple-select-popup-keyboard.png"));
#endif
  // Ends the editing to send the keyboard away, after which the container must return to the
  // middle of the full height, 568 / 2 = 284.
  ASSERT_TRUE(window_->endEditing(true));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(middleY(), 284);
  ASSERT_TRUE(ZuUIDriver::tap(shown->cancelButton()));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(shown->superview(), nullptr);
  // The count is taken after the fade, when the popup has left the window. The test still holds
  // the popup here, so the observer must go on leaving, not on destruction.
  EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCountForName(UIKeyboard::kDidShowNotification), 0u)
      << "a popup that left the window no longer follows the keyboard";
}

}  // namespace
