// The list popup and the picker popup over the dimmed window, driven as a
// person would on the virtual clock.

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuPickerViewPopup.h"
#include "ui/ZuTableViewPopup.h"

namespace {

// The smallest item a list popup takes: documentName() returns the name given at construction, and
// that same text comes back through the choice block.
struct Document : ZuTableViewPopup::Item {
  explicit Document(std::string name) : name(std::move(name)) {}
  std::string documentName() const override { return name; }
  std::string name;
};

// Holds the window the tests expect as each popup's superview. useScreen() replaces mainWindow, so
// window() returns the latest one.
struct AppDelegate : UIApplicationDelegate {
  std::shared_ptr<UIWindow> mainWindow;
  std::shared_ptr<UIWindow> window() const override { return mainWindow; }
};

// Writes down what the picker popup reports, and whether it was still on
// the window then.
struct PickerLog : ZuPickerViewPopupDelegate {
  // Each report appends one word and a space, so a second report would lengthen the string and
  // fail the equality checks.
  std::string log;
  std::chrono::system_clock::time_point date;
  void zupickerViewDidConfirmWithDate(ZuPickerViewPopup& popup, std::chrono::system_clock::time_point picked) override {
    // The superview is read during the call itself; looking after the fade would be too late,
    // since the popup has left the window by then.
    log += popup.superview() ? "confirm-on-window " : "confirm ";
    date = picked;
  }
  void zupickerViewDidClickCancelButton(ZuPickerViewPopup& popup) override {
    log += popup.superview() ? "cancel-on-window " : "cancel ";
  }
};

// A delegate that answers neither operation.
struct Silent : ZuPickerViewPopupDelegate {};

const auto kDate = std::chrono::system_clock::time_point(std::chrono::seconds(1797240600));  // 2026-12-14 09:30 UTC

class ZuCardPopupsTest : public ::testing::Test {
 protected:
  // The default phone screen gives the picker test its numbers: a 310 wide card on 320 points
  // leaves 5 on each side.
  ZuCardPopupsTest() { useScreen({0, 0, 320, 480}, UIUserInterfaceIdiom::Phone); }

  // Installs a fresh screen and window of the same bounds. It runs again for each row of the size
  // table, so popups must be made after it to meet the new sizes.
  void useScreen(CGRect bounds, UIUserInterfaceIdiom idiom) {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(bounds, 2, idiom));
    app_->mainWindow = std::make_shared<UIWindow>(bounds);
    UIApplication::sharedApplication()->setDelegate(app_);
    app_->mainWindow->makeKeyAndVisible();
  }

  // Builds a list popup with entries named from zero, so row 1 is "Form 1". The block appends the
  // chosen name to chosen_, where a second call would show, and notes whether listShown_ was still
  // on the window. A test that wants that note must store its popup in listShown_ first; otherwise
  // chosenOnWindow_ stays false.
  std::shared_ptr<ZuTableViewPopup> listOf(std::size_t count) {
    std::vector<std::shared_ptr<ZuTableViewPopup::Item>> items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(std::make_shared<Document>("Form " + std::to_string(i)));
    return std::make_shared<ZuTableViewPopup>("Open which form?", "Cancel", items,
                                              [this](const std::shared_ptr<ZuTableViewPopup::Item>& chosen) {
                                                chosen_ += chosen->documentName() + " ";
                                                chosenOnWindow_ = listShown_ && listShown_->superview();
                                              });
  }

  // Makes a picker popup of the given type that reports to log_. The footer is left as the popup
  // has it by default, which is without buttons.
  std::shared_ptr<ZuPickerViewPopup> picker(std::int32_t type) {
    auto popup = std::make_shared<ZuPickerViewPopup>("Pick a date", "Cancel", "OK", type);
    popup->setDelegate(log_);
    return popup;
  }

  // Moves the virtual clock on by exactly one fade, which is enough for a closing popup to report
  // and leave the window.
  void fade() { env_.fastForwardBy(ZuClock::seconds(ZuCardPopup::kFadeDuration)); }

  // Declared first, so the clock is constructed before the other members and destroyed after them,
  // including a popup still held in listShown_.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // Default initialisers run before the constructor body, so app_ already exists when the
  // constructor calls useScreen().
  std::shared_ptr<AppDelegate> app_ = std::make_shared<AppDelegate>();
  std::shared_ptr<PickerLog> log_ = std::make_shared<PickerLog>();
  std::shared_ptr<ZuTableViewPopup> listShown_;
  std::string chosen_;
  bool chosenOnWindow_ = false;
};

// Checks the size rules row by row. The header, the footer and each entry are 44 high, and the
// list stops growing at 216 on a phone and 352 on a tablet: five entries would need 220 and get
// 216, while eight need exactly 352. The list is 0.8 of the screen's width, and the phone card
// stays 310 wide.
TEST_F(ZuCardPopupsTest, ListHeightsAndWidthsOnPhoneAndTablet) {
  struct Row {
    const char* name;
    CGRect screen;
    UIUserInterfaceIdiom idiom;
    std::size_t entries;
    CGFloat cardWidth;
    CGFloat listWidth;
    CGFloat listHeight;
    // Half of the card's width less the list's: (310 - 256) / 2 = 27, and (310 - 512) / 2 = -101
    // when the list is wider than its card.
    CGFloat listX;  // centred in the card
  };
  const auto phone = UIUserInterfaceIdiom::Phone;
  const auto pad = UIUserInterfaceIdiom::Pad;
  const Row rows[] = {
      {"one entry", {0, 0, 320, 480}, phone, 1, 310, 256, 44, 27},
      {"four entries", {0, 0, 320, 480}, phone, 4, 310, 256, 176, 27},
      {"five entries scroll on a phone", {0, 0, 320, 480}, phone, 5, 310, 256, 216, 27},
      {"640 wide is still narrow: the card shows the list's middle", {0, 0, 640, 960}, phone, 9, 310, 512, 216, -101},
      {"eight entries fit on a tablet", {0, 0, 768, 1024}, pad, 8, 0.8 * 768, 0.8 * 768, 352, 0},
      {"nine entries scroll on a tablet", {0, 0, 768, 1024}, pad, 9, 0.8 * 768, 0.8 * 768, 352, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The screen is set before the popup is made, so both its construction and show() meet this
    // row's size and idiom.
    useScreen(row.screen, row.idiom);
    auto popup = listOf(row.entries);
    popup->show();
    EXPECT_EQ(popup->superview(), app_->mainWindow);
    EXPECT_EQ(popup->frame(), row.screen);
    auto card = popup->containerView();
    EXPECT_EQ(popup->tableView()->frame(), (CGRect{row.listX, 44, row.listWidth, row.listHeight}));
    EXPECT_EQ(popup->headerView()->frame(), (CGRect{row.listX, 0, row.listWidth, 44}));
    EXPECT_EQ(popup->footerview()->frame(), (CGRect{row.listX, 44 + row.listHeight, row.listWidth, 44}));
    EXPECT_EQ(card->frame().size, (CGSize{row.cardWidth, 44 + row.listHeight + 44}));
    EXPECT_EQ(card->center(), (CGPoint{row.screen.midX(), row.screen.midY()}));
    // Converts the list's middle to window coordinates. For the 640 wide screen the card starts at
    // 165 and the list's middle is at -101 + 256 = 155, which gives 320. The tolerance absorbs
    // rounding from widths such as 0.8 * 768.
    EXPECT_NEAR(card->frame().minX() + popup->tableView()->frame().midX(), row.screen.midX(), 1e-9);
    EXPECT_EQ(card->layer()->cornerRadius(), 3);
    EXPECT_TRUE(card->clipsToBounds());
    // No time has passed since show(), so alpha already reads as the animation's end value.
    EXPECT_FLOAT_EQ(static_cast<float>(popup->backgroundDimmingView()->alpha()), 0.9F);
    EXPECT_EQ(popup->tableView()->bounces(), false);
    popup->removeFromSuperview();
  }
}

TEST_F(ZuCardPopupsTest, ChoosingAnEntryClosesFirstThenHandsItOver) {
  // Kept in the fixture because the choice block looks at listShown_ to see whether the popup is
  // still on the window.
  listShown_ = listOf(3);
  listShown_->show();
  // Row 1 of section 0 is the second entry. Selecting it only starts the closing; the block gets
  // the item when the fade has run.
  ASSERT_TRUE(ZuUIDriver::selectRow(listShown_->tableView(), {0, 1}));
  EXPECT_EQ(chosen_, "");
  fade();
  EXPECT_EQ(chosen_, "Form 1 ");
  EXPECT_TRUE(chosenOnWindow_);  // handed over before the popup leaves
  EXPECT_FALSE(listShown_->superview());
}

// Runs each way of closing without choosing. The last row turns background dismissal off and
// expects the popup to stay after the same tap that closes it in the row before.
TEST_F(ZuCardPopupsTest, CancelAndBackgroundCloseWithoutAChoice) {
  struct Row {
    const char* name;
    bool tapBackgroundToDismiss;
    std::function<bool(ZuTableViewPopup&)> act;
    bool closes;
  };
  const Row rows[] = {
      {"cancel button", true, [](ZuTableViewPopup&) { return ZuUIDriver::tapText("Cancel"); }, true},
      {"background", true, [](ZuTableViewPopup& p) { return ZuUIDriver::tapOutside(p.containerView()); }, true},
      {"background that does not dismiss", false,
       [](ZuTableViewPopup& p) { return ZuUIDriver::tapOutside(p.containerView()); }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto popup = listOf(2);
    popup->setTapBackgroundToDismiss(row.tapBackgroundToDismiss);
    popup->show();
    // The driver must confirm that it made the tap; otherwise the row that expects the popup to
    // stay would pass without any tap.
    ASSERT_TRUE(row.act(*popup));
    fade();
    EXPECT_EQ(popup->superview() == nullptr, row.closes);
    EXPECT_EQ(chosen_, "");
    // Takes down the popup that stayed open; for the rows that closed, it has no superview left
    // and nothing happens.
    popup->removeFromSuperview();
  }
}

// Covers three variations of the list: no footer, multiple selection, and a popup with neither a
// title nor a choice block.
TEST_F(ZuCardPopupsTest, FooterTitleAndBlockOptions) {
  auto bare = listOf(2);
  bare->setNeedFooterView(false);
  bare->show();
  EXPECT_EQ(bare->footerview()->frame(), CGRectZero);
  // The header's 44 plus two entries of 44 each make 132; without a footer nothing is added below.
  EXPECT_EQ(bare->containerView()->height(), 44 + 88);
  bare->removeFromSuperview();

  auto multiple = listOf(2);
  multiple->setNeedFooterView(false);
  // Multiple selection brings the footer back although it was switched off just before, so
  // needFooterView() is true and the footer has its full height again.
  multiple->setAllowMultipleSelection(true);
  multiple->show();
  EXPECT_TRUE(multiple->needFooterView());
  EXPECT_EQ(multiple->footerview()->height(), 44);
  multiple->removeFromSuperview();

  // Set before the popup is made, since the header takes its background from this bundle entry.
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "d0021b");
  auto untitled = std::make_shared<ZuTableViewPopup>(
      std::nullopt, "Cancel",
      std::vector<std::shared_ptr<ZuTableViewPopup::Item>>{std::make_shared<Document>("Only")}, nullptr);
  untitled->show();
  EXPECT_EQ(ZuUIDriver::textOfView(*untitled->headerView()->subviews().front()), "");
  EXPECT_EQ(untitled->headerView()->backgroundColor()->description(), UIColor::colorFromHex("d0021b")->description());
  ASSERT_TRUE(ZuUIDriver::selectRow(untitled->tableView(), {0, 0}));  // no block: it just closes
  fade();
  EXPECT_FALSE(untitled->superview());
}

// Checks the stacking on the 320 by 480 screen: 44 for the header, 216 for the wheels and 44 for
// the footer make a card of 304, whose top is at (480 - 304) / 2 = 88. The two buttons share the
// footer's 256 equally, and their frames are relative to the footer.
TEST_F(ZuCardPopupsTest, PickerLaysOutItsWheelsBelowTheHeader) {
  auto popup = picker(ZuPickerViewPopup::kTypeDate);
  popup->setNeedFooterView(true);
  popup->show();
  EXPECT_EQ(popup->headerView()->frame(), (CGRect{27, 0, 256, 44}));
  EXPECT_EQ(popup->datePicker()->frame(), (CGRect{27, 44, 256, 216}));
  EXPECT_EQ(popup->footerview()->frame(), (CGRect{27, 260, 256, 44}));
  EXPECT_EQ(popup->containerView()->frame(), (CGRect{5, 88, 310, 304}));
  auto title = popup->headerView()->subviews().front();
  EXPECT_EQ(title->center(), (CGPoint{128, 22}));
  EXPECT_EQ(ZuUIDriver::findViewWithText("Cancel", popup)->frame(), (CGRect{0, 0, 128, 44}));
  EXPECT_EQ(ZuUIDriver::findViewWithText("OK", popup)->frame(), (CGRect{128, 0, 128, 44}));

  struct Row {
    std::int32_t type;
    UIDatePickerMode mode;
  };
  // Type 7 is none of the three types before it and gets the same mode as 2, so an unknown type
  // falls back to date and time.
  for (const Row& row : {Row{0, UIDatePickerMode::Date}, Row{1, UIDatePickerMode::Time},
                         Row{2, UIDatePickerMode::DateAndTime}, Row{7, UIDatePickerMode::DateAndTime}}) {
    SCOPED_TRACE(row.type);
    auto typed = picker(row.type);
    typed->show();
    EXPECT_EQ(typed->datePicker()->datePickerMode(), row.mode);
    EXPECT_EQ(typed->datePicker()->preferredDatePickerStyle(), UIDatePickerStyle::Wheels);
    typed->removeFromSuperview();
  }
}

// Follows one date through the popup: set before the show, kept when nullopt is passed, moved
// while shown, then changed on the wheels. The delegate must get the wheels' last value, 24 hours
// after kDate, and not the 2 hours set from code.
TEST_F(ZuCardPopupsTest, ConfirmingHandsOverThePickedDateAfterTheFade) {
  auto popup = picker(ZuPickerViewPopup::kTypeDateAndTime);
  popup->setNeedFooterView(true);
  popup->setSelectedDate(kDate);
  popup->setSelectedDate(std::nullopt);  // keeps the date
  popup->show();
  EXPECT_EQ(popup->datePicker()->date(), kDate);
  popup->setSelectedDate(kDate + std::chrono::hours(2));  // moves the wheels shown
  EXPECT_EQ(popup->datePicker()->date(), kDate + std::chrono::hours(2));
  ASSERT_TRUE(ZuUIDriver::pickDate(popup->datePicker(), kDate + std::chrono::hours(24)));
  ASSERT_TRUE(ZuUIDriver::tapText("OK"));
  EXPECT_EQ(log_->log, "");
  fade();
  // One entry means one report, made while the popup was still on the window; the superview check
  // below shows that it left within the same fade.
  EXPECT_EQ(log_->log, "confirm-on-window ");
  EXPECT_EQ(log_->date, kDate + std::chrono::hours(24));
  EXPECT_FALSE(popup->superview());
}

// Without its footer the picker has no buttons, so a tap beside the card is the way out, and it
// reaches the delegate as a cancel. The second half checks that the buttons close the popup even
// when the delegate overrides nothing.
TEST_F(ZuCardPopupsTest, PickerWithoutFooterClosesOnlyByTheBackgroundAsACancel) {
  auto popup = picker(ZuPickerViewPopup::kTypeTime);
  popup->show();
  EXPECT_FALSE(ZuUIDriver::findViewWithText("OK", popup));
  EXPECT_FALSE(ZuUIDriver::findViewWithText("Cancel", popup));
  ASSERT_TRUE(ZuUIDriver::tapOutside(popup->containerView()));
  fade();
  EXPECT_EQ(log_->log, "cancel-on-window ");
  EXPECT_FALSE(popup->superview());

  // A delegate that answers neither operation: both buttons just close.
  auto silent = std::make_shared<Silent>();
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    auto quiet = picker(ZuPickerViewPopup::kTypeDate);
    // Replaces log_, which picker() has set as the delegate.
    quiet->setDelegate(silent);
    quiet->setNeedFooterView(true);
    quiet->show();
    ASSERT_TRUE(ZuUIDriver::tapText(button));
    fade();
    EXPECT_FALSE(quiet->superview());
  }
}

// A list replaces the selection, and each number becomes a row in section 0. A value that is not a
// list leaves the selection as it was, even text that looks like one, and an element that is not a
// number is dropped from the list.
TEST_F(ZuCardPopupsTest, SelectedRowsTakeOnlyAList) {
  auto popup = picker(ZuPickerViewPopup::kTypeDate);
  popup->setSelectedRows(ZuValue::Array{3, 5});
  EXPECT_EQ(popup->selectedRows(), (std::vector<std::int64_t>{3, 5}));
  EXPECT_EQ(popup->selectedIndexPaths().front(), NSIndexPath::indexPathForRowInSection(3, 0));
  popup->setSelectedRows(ZuValue("3, 5"));
  EXPECT_EQ(popup->selectedRows(), (std::vector<std::int64_t>{3, 5}));
  popup->setSelectedRows(ZuValue::Array{1, "two"});
  EXPECT_EQ(popup->selectedRows(), (std::vector<std::int64_t>{1}));
}

// Writes a picture of each popup for a person to look at and runs the layout checks on the same
// views. The bar colours go into the bundle before either popup is made.
TEST_F(ZuCardPopupsTest, PicturesOfTheCards) {
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "d0021b");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "ffffff");
  app_->mainWindow->setBackgroundColor(KemColor::defaultBackgroundColor());
  // Six entries need 264 points, more than the phone's 216, so the picture shows a list that
  // scrolls.
  auto list = listOf(6);
  list->show();
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/list-popup.png"));
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*list), "");
  // Removed so that the second picture shows the picker alone.
  list->removeFromSuperview();

  auto dates = picker(ZuPickerViewPopup::kTypeDateAndTime);
  dates->setNeedFooterView(true);
  // A fixed date keeps the wheels in the picture the same from run to run.
  dates->setSelectedDate(kDate);
  dates->show();
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/picker-popup.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*dates->containerView()), "");
}

}  // namespace
