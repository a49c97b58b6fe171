// The workforce screens as a person sees them: the company filter and its
// panel, the shell's tabs and more menu, the week lists, the availability
// switches and the clockings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/workforce/KemLumoAbsence.h"
#include "editions/workforce/KemLumoLibraryManager.h"
#include "editions/workforce/KemLumoLibraryServerOnManagers.h"
#include "editions/workforce/KemLumoScheduleSlot.h"
#include "editions/workforce/KemLumoUserCustomer.h"
#include "editions/workforce/KemLumoWorkingDayPreference.h"
#include "editions/workforce/screens/KemLumoAbsenceViewController.h"
#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"
#include "editions/workforce/screens/KemLumoAvailabilityTableViewCell.h"
#include "editions/workforce/screens/KemLumoAvailabilityUpdateView.h"
#include "editions/workforce/screens/KemLumoAvailabilityViewController.h"
#include "editions/workforce/screens/KemLumoCardTableViewCell.h"
#include "editions/workforce/screens/KemLumoChatOverviewViewController.h"
#include "editions/workforce/screens/KemLumoContentAlertController.h"
#include "editions/workforce/screens/KemLumoGeneralScheduleViewController.h"
#include "editions/workforce/screens/KemLumoMenuViewController.h"
#include "editions/workforce/screens/KemLumoMyScheduleViewController.h"
#include "editions/workforce/screens/KemLumoSettingsViewController.h"
#include "editions/workforce/screens/KemLumoTabBarController.h"
#include "editions/workforce/screens/KemLumoTimeRegistrationBookingView.h"
#include "editions/workforce/screens/KemLumoTimeRegistrationDetailsViewController.h"
#include "editions/workforce/screens/KemLumoTimeRegistrationViewController.h"
#include "navigation/KemDashboardView.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"
#include "runtime/NSDate.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTestLocale.h"
#include "ui/KemLumoPeriodFilter.h"
#include "ui/ScrollTab.h"
#include "ui/ZuFAB.h"
#include "ui/ZuNoItemsView.h"

namespace {

// Adds to the sign-in fixture the demo's images and a fixed time zone and language, so that image
// names, weekdays and dates can be compared with literal values. The helpers turn what a list, a
// row or a navigation item shows into short strings.
class KemLumoScreensTest : public ZuSignInTest {
 protected:
  // The catalog is set before a test builds its screens, because the tests read pictures and
  // arrows back by their image names.
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // The rows' first-line texts of the list, "footer" when the empty view shows.
  static std::string rows(KemLumoListViewController& list) {
    // Asks the controller as data source, not the laid-out table, and yields the count, as in "7
    // rows". Without rows it tells by identity whether the footer is the list's own empty view.
    auto& table = *list.tableView();
    const auto count = list.tableViewNumberOfRowsInSection(table, 0);
    if (count == 0)
      return list.tableViewViewForFooterInSection(table, 0).get() == static_cast<UIView*>(list.emptyTableView().get())
                 ? "footer"
                 : "none";
    return std::to_string(count) + " rows";
  }
  // "weekday day month" of a day row.
  static std::string dayOf(const std::shared_ptr<UITableViewCell>& cell) {
    // Gives "?" for a cell of another kind. A card must have its date panel, since the three
    // labels are read without a test.
    auto row = std::dynamic_pointer_cast<KemLumoCardTableViewCell>(cell);
    if (!row) return "?";
    return row->dayLabel()->text() + " " + row->dayNumberLabel()->text() + " " + row->monthLabel()->text();
  }
  // Takes the last of the right-hand buttons as the arrow and returns its image's name, or "none"
  // when there is no button or it has no image.
  static std::string arrow(const std::shared_ptr<UINavigationItem>& item) {
    const auto& buttons = item->rightBarButtonItems();
    if (buttons.empty() || !buttons.back()->image()) return "none";
    return buttons.back()->image()->name();
  }

  // As a member it is in force before SetUp runs and until the test is over.
  ZuTestLocale locale_{"Europe/Amsterdam", "en_GB"};
};

// heard collects the reported names in order, so that a report too many shows up as well as one
// too few.
TEST_F(KemLumoScreensTest, TheCompanyFilterReportsItsFirstEntryOnceAtCreationAndEachTappedEntry) {
  std::vector<std::string> heard;
  auto items = KemLumoCompanyFilterViewController::placeholderCompanyTabItems();
  auto filter = KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
      {0, 0, 375, 48}, items, [&](const KemLumoCompanyFilterTabItem& item) { heard.push_back(item.tabItemName); });
  EXPECT_EQ(heard, std::vector<std::string>{"Harbour Cafe"});
  auto& strip = *filter->companyFilterScrollTab();
  EXPECT_EQ(strip.config()->font->weight(), UIFontWeight::Medium);
  EXPECT_EQ(strip.config()->font->pointSize(), 12);
  // Calls the strip's delegate method as a tap would. Index 2 is the third company, and the middle
  // one must not be reported on the way.
  strip.collectionViewDidSelectItemAtIndexPath(*strip.collectionView(), NSIndexPath::indexPathForItemInSection(2, 0));
  EXPECT_EQ(heard, (std::vector<std::string>{"Harbour Cafe", "Beacon Bistro"}));

  // Two edge cases share one check: a filter without entries has nothing to report, and one
  // without a handler must be created without calling it. Neither may add to heard.
  heard.clear();
  KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
      CGRectZero, {}, [&](const KemLumoCompanyFilterTabItem& item) { heard.push_back(item.tabItemName); });
  KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(CGRectZero, items, nullptr);
  EXPECT_TRUE(heard.empty());
}

// Checks the shell's tabs first, then folds and unfolds the first tab's company panel through the
// arrow on the shared navigation item.
TEST_F(KemLumoScreensTest, TheShellHasFiveTabsOnlyTheFirstWithAnImageAndTheArrowFoldsThePanelToZeroAndBack) {
  auto shell = std::make_shared<KemLumoTabBarController>();
  show(shell);
  const auto& items = shell->tabBar()->items();
  ASSERT_EQ(items.size(), 5u);
  std::string titles;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The titles are joined with commas so that one comparison covers both the texts and their
    // order; a missing title would leave an empty place.
    titles += (i ? "," : "") + items[i]->title.value_or("");
    EXPECT_EQ(items[i]->image != nullptr, i == 0) << i;
  }
  EXPECT_EQ(titles,
            "LumoTitleNavigationMySchedule,LumoTitleNavigationGeneralSchedule,LumoTitleNavigationTimeRegistration,"
            "LumoTitleNavigationChatOverview,LumoTitleNavigationMenu");
  EXPECT_TRUE(shell->libraryManager());
  ASSERT_TRUE(shell->tabBar()->tintColor());
  EXPECT_TRUE(shell->tabBar()->tintColor()->isEqualToColor(*UIColor::whiteColor())) << "the selected title";

  auto schedule = std::dynamic_pointer_cast<KemLumoMyScheduleViewController>(shell->viewControllers()[0]);
  ASSERT_TRUE(schedule);
  // The arrow stands on the shell's item, which every tab shares.
  EXPECT_EQ(arrow(shell->navigationItem()), KemLumoCompanyFilterViewController::kArrowUpImage);
  // The first press folds the panel: its height goes to 0, it is hidden and the arrow points the
  // other way. The second press has to bring back all three, with the height at 48 again.
  shell->navigationItem()->rightBarButtonItems().back()->performAction();
  EXPECT_EQ(schedule->companyFilterBackgroundViewHeightConstraint()->constant(), 0);
  EXPECT_TRUE(schedule->companyFilterBackgroundView()->isHidden());
  EXPECT_EQ(arrow(shell->navigationItem()), KemLumoCompanyFilterViewController::kArrowDownImage);
  shell->navigationItem()->rightBarButtonItems().back()->performAction();
  EXPECT_EQ(schedule->companyFilterBackgroundViewHeightConstraint()->constant(), 48);
  EXPECT_FALSE(schedule->companyFilterBackgroundView()->isHidden());
  EXPECT_EQ(arrow(shell->navigationItem()), KemLumoCompanyFilterViewController::kArrowUpImage);
}

// Follows the menu's tap guard through its whole cycle: set by a push, cleared by the return, and
// not left set by the log-off question.
TEST_F(KemLumoScreensTest, TheMoreMenuPushesOneScreenForADoubleTapAndAsksBeforeLoggingOff) {
  auto menu = std::make_shared<KemLumoMenuViewController>();
  auto navigation = show(menu);
  ASSERT_EQ(menu->dashboardViews().size(), 4u);
  std::vector<std::int32_t> corners;
  for (const auto& tile : menu->dashboardViews()) corners.push_back(tile->roundedCorners());
  EXPECT_EQ(corners, (std::vector<std::int32_t>{1, 0, 0, 2}));

  const auto absence = menu->getDashboardItems()[0];
  // Both calls come before the run loop turns, as in a fast double tap. The second must be stopped
  // by the flag, so the stack holds the menu and one absence screen, 2 in all.
  menu->didSelectDashboardItem(*absence);
  menu->didSelectDashboardItem(*absence);
  env_.runUntilIdle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<KemLumoAbsenceViewController>(navigation->viewControllers().back()));
  // The pop makes the menu appear again, and viewWillAppear is what clears the flag.
  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(menu->isTransitioningToDashboardItem());

  // Item 3 is log-off. It puts a question and pushes nothing, so the stack stays at 1 both while
  // the question is open and after "No".
  menu->didSelectDashboardItem(*menu->getDashboardItems()[3]);
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(alert(), " / LogoffConfirmationDescription");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("No"));
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // The menu takes the next tap after the question.
  menu->didSelectDashboardItem(*menu->getDashboardItems()[1]);
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KemLumoAvailabilityViewController>(navigation->viewControllers().back()));
}

// Walks from this week to the next, back, and on to the one before, checking the rows at each
// stop.
TEST_F(KemLumoScreensTest, AWeekAwayShowsNoRowsAndTheEmptyViewAndTheWeekOfTodayMondayToSunday) {
  auto schedule = std::make_shared<KemLumoMyScheduleViewController>();
  show(schedule);
  EXPECT_EQ(rows(*schedule), "7 rows");
  std::vector<std::string> days;
  // Asks the controller for the seven cells directly, so that rows outside the visible part of the
  // table are covered too.
  for (std::int64_t row = 0; row < 7; ++row) {
    days.push_back(dayOf(schedule->tableViewCellForRowAtIndexPath(*schedule->tableView(),
                                                                  NSIndexPath::indexPathForRowInSection(row, 0))));
  }
  const auto monday = KemLumoPeriodFilter::getThisWeeksMondayDate();
  // Weekday numbers count from Sunday as 1, so Monday is 2.
  EXPECT_EQ(NSDate::getWeekday(monday), 2);
  EXPECT_EQ(days.front().substr(0, 6), "DayOfW") << "keys read as themselves in tests";
  EXPECT_EQ(days.front(), "DayOfWeekMonday " + std::to_string(NSDate::getDay(monday)) + " " +
                              KemLumoLibraryManager::getMonthDisplayValueWithMonth(NSDate::getMonth(monday)));
  // The first 15 characters are the length of "DayOfWeekSunday"; the day number and month after
  // them are left out of the comparison.
  EXPECT_EQ(days.back().substr(0, 15), "DayOfWeekSunday");

  // A step of the filter calls back into loadData at once, so the rows can be read without turning
  // the run loop. One step forward and one back end in the week of today again; the second step
  // back leaves it.
  schedule->periodFilter()->showNextWeek();
  EXPECT_EQ(rows(*schedule), "footer");
  EXPECT_EQ(schedule->emptyTableView()->subviews().empty(), false);
  schedule->periodFilter()->showPreviousWeek();
  EXPECT_EQ(rows(*schedule), "7 rows");
  schedule->periodFilter()->showPreviousWeek();
  EXPECT_EQ(rows(*schedule), "footer");
}

// Covers two more lists with the rule that rows show in the week of today, and the details screen
// that a time registration row opens.
TEST_F(KemLumoScreensTest, TheGeneralScheduleAndTimeRegistrationKeepToTheWeekOfToday) {
  auto general = std::make_shared<KemLumoGeneralScheduleViewController>();
  show(general);
  EXPECT_EQ(rows(*general), "7 rows");
  // One button for each day of the week; this list asks for the weekday filter in its settings.
  EXPECT_EQ(general->periodFilter()->weekDayButtons().size(), 7u);
  general->periodFilter()->showPreviousWeek();
  EXPECT_EQ(rows(*general), "footer");

  auto hours = std::make_shared<KemLumoTimeRegistrationViewController>();
  auto navigation = show(hours);
  EXPECT_EQ(rows(*hours), "7 rows");
  // This list hides the button to the next week, so leaving the week of today is tried backwards
  // at the end of the test.
  EXPECT_TRUE(hours->periodFilter()->nextWeekButton()->isHidden());
  // The fourth row opens Thursday's clockings.
  hours->tableViewDidSelectRowAtIndexPath(*hours->tableView(), NSIndexPath::indexPathForRowInSection(3, 0));
  env_.runUntilIdle();
  auto details =
      std::dynamic_pointer_cast<KemLumoTimeRegistrationDetailsViewController>(navigation->viewControllers().back());
  ASSERT_TRUE(details);
  // Rows start on Monday, so row 3 is Thursday, and with Sunday as 1 Thursday is weekday 5.
  EXPECT_EQ(NSDate::getWeekday(details->scheduleDate()), 5);
  {
    // The locale's full date: the weekday, a comma and the month before the day in American English.
    ZuTestLocale american("Europe/Amsterdam", "en_US");
    // A second details screen, made while the American locale is in force. The block ends that
    // locale before the checks on the first screen go on.
    auto thursday = std::make_shared<KemLumoTimeRegistrationDetailsViewController>();
    // Noon keeps the date steady across time zones: 12:00 UTC is 13:00 in Amsterdam on the same 5
    // March. The date is set before the view loads, because the title is made from it.
    thursday->setScheduleDate(std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{12});
    thursday->loadViewIfNeeded();
    EXPECT_EQ(thursday->navigationItem()->title().value_or(""), "Thursday, March 5, 2026");
  }
  // Back to the screen that the tapped row opened, not the American one.
  EXPECT_EQ(details->clockingsViewHeightConstraint()->constant(), 220);
  EXPECT_EQ(details->bookingViews().size(), 5u);
  hours->periodFilter()->showPreviousWeek();
  EXPECT_EQ(rows(*hours), "footer");
}

// The cases show how the height adds up: a title counts 20 and a pause 30, so both give 50, and
// the working hours beside the title add nothing. With all texts empty the view has no height.
TEST_F(KemLumoScreensTest, ABookingViewIsAsHighAsItsParts) {
  using Booking = KemLumoTimeRegistrationBookingView;
  const struct {
    const char* title;
    const char* hours;
    const char* pause;
    CGFloat height;
    bool pauseImage;
  } cases[] = {{"Cafe - Bediening", "9:55 - 15:00", "10:50 - 11:05", 50, true},
               {"", "", "13:00 - 13:35", 30, false},
               {"Cafe - Bediening", "", "", 20, false},
               {"", "", "", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + "|" + c.hours + "|" + c.pause);
    auto booking =
        Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, c.title, c.hours, c.pause);
    EXPECT_EQ(booking->getHeight(), c.height);
    // The pause image shows in the full case alone; a pause without title and hours stands without
    // it.
    EXPECT_EQ(booking->breakTimeImageView()->isHidden(), !c.pauseImage);
    // The label is never hidden, not even for an empty pause text.
    EXPECT_FALSE(booking->breakTimeLabel()->isHidden());
  }
}

// Measures the button before and after folding the company panel. It is held by the screen's view
// and not by the list, so the list's new height must not move it.
TEST_F(KemLumoScreensTest, TheChatButtonSits15FromTheRightAnd100FromTheBottomWhateverThePanel) {
  auto chats = std::make_shared<KemLumoChatOverviewViewController>();
  show(chats);
  EXPECT_EQ(rows(*chats), "7 rows");
  // The chat overview has no period filter, so the accessor gives an empty pointer.
  EXPECT_FALSE(chats->periodFilter());
  // Gives the distance to the right edge, the distance to the bottom edge and the size, as in "15
  // 100 60x60". The casts to int keep decimals out of the text.
  auto place = [&] {
    // Frames follow from the constraints, so a pending layout has to be done before they are read.
    chats->view()->layoutIfNeeded();
    const CGRect view = chats->view()->bounds();
    const CGRect button = chats->createChatButton()->frame();
    return std::to_string(static_cast<int>(view.maxX() - button.maxX())) + " " +
           std::to_string(static_cast<int>(view.maxY() - button.maxY())) + " " +
           std::to_string(static_cast<int>(button.width())) + "x" + std::to_string(static_cast<int>(button.height()));
  };
  EXPECT_EQ(place(), "15 100 60x60");
  chats->toggleCompanyFilterView();
  EXPECT_EQ(place(), "15 100 60x60");
}

// The rows of people show the employee's round picture on the card's left
// with their lines after it; the day rows have their date panel there.
TEST_F(KemLumoScreensTest, TheRowsOfPeopleShowTheEmployeesPictureBeforeTheirLines) {
  // The schedule of one's own is the counter-case: its rows carry a date panel and must have no
  // picture.
  const struct {
    const char* name;
    std::shared_ptr<KemLumoListViewController> list;
    bool picture;
  } cases[] = {{"general schedule", std::make_shared<KemLumoGeneralScheduleViewController>(), true},
               {"chats", std::make_shared<KemLumoChatOverviewViewController>(), true},
               {"my schedule", std::make_shared<KemLumoMyScheduleViewController>(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.list);
    c.list->view()->layoutIfNeeded();
    // Takes the row from the table and not from the data source, so that it has its real size when
    // the frames are compared.
    auto row = std::dynamic_pointer_cast<KemLumoCardTableViewCell>(
        c.list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0)));
    ASSERT_TRUE(row);
    row->layoutIfNeeded();
    const auto& picture = row->employeeImageView();
    // Checks both directions: a picture where one is due and none elsewhere. The line after it
    // then leaves the rows without a picture, which have nothing more to compare.
    ASSERT_EQ(picture != nullptr, c.picture);
    if (!picture) continue;
    ASSERT_TRUE(picture->image());
    EXPECT_EQ(picture->image()->name(), "IconProfileDefault");
    EXPECT_EQ(picture->frame().size, (CGSize{48, 48}));
    // A radius of 24 is half of the 48-point side, which makes the square picture a circle.
    EXPECT_EQ(picture->layer()->cornerRadius(), 24);
    EXPECT_TRUE(CGRectContainsRect(row->cardView()->bounds(), picture->frame()));
    EXPECT_GE(row->firstLabel()->frame().minX(), picture->frame().maxX()) << "the name after the picture";
  }
}

// A list's floating button stays over the list: scrolled to its end, the
// last row lies wholly above the button, with the company panel shown or
// folded.
TEST_F(KemLumoScreensTest, ScrolledToTheEndTheLastRowLiesClearOfTheFloatingButton) {
  auto chats = std::make_shared<KemLumoChatOverviewViewController>();
  auto absence = std::make_shared<KemLumoAbsenceViewController>();
  // The buttons are fetched through functions, because the table of cases is filled before the
  // screens are shown; the call comes when the button is needed.
  const struct {
    const char* name;
    std::shared_ptr<KemLumoListViewController> list;
    std::function<std::shared_ptr<ZuFAB>()> button;
  } cases[] = {{"chats, 100 above the bottom", chats, [&] { return chats->createChatButton(); }},
               {"absence, 30 above the bottom", absence, [&] { return absence->requestAbsenceButton(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.list);
    const auto& table = c.list->tableView();
    // Both states use the same screen, with the open panel first, so one toggle is enough to fold
    // it.
    for (bool folded : {false, true}) {
      SCOPED_TRACE(folded ? "panel folded" : "panel shown");
      if (folded) c.list->toggleCompanyFilterView();
      c.list->view()->layoutIfNeeded();
      // 10000 points is far more than seven rows take, so the list ends up at its bottom.
      ASSERT_TRUE(ZuUIDriver::scroll(table, {0, 10000}));
      // Rows count from 0, so the last of seven is row 6. The table gives a cell just for rows in
      // view, which makes an empty result mean that the scroll did not reach it.
      auto last = table->cellForRowAtIndexPath(
          NSIndexPath::indexPathForRowInSection(KemLumoListViewController::kPlaceholderRows - 1, 0));
      ASSERT_TRUE(last) << "the last row is in view";
      const auto button = c.button();
      // The row and the button sit in different views, so both are converted to window coordinates
      // first. The row's lower edge may touch the button's upper edge but not pass it.
      EXPECT_LE(last->convertRectToView(last->bounds(), nullptr).maxY(),
                button->convertRectToView(button->bounds(), nullptr).minY());
    }
  }
}

// The buttons drawn by an icon alone read as words, so that a screen reader
// (and a script's tap) can name them.
TEST_F(KemLumoScreensTest, TheIconButtonsAreNamed) {
  // Each screen is listed with the text keys of the icon buttons it must offer.
  const struct {
    const char* name;
    std::shared_ptr<UIViewController> screen;
    std::vector<const char*> labels;
  } cases[] = {
      {"availability", std::make_shared<KemLumoAvailabilityViewController>(), {"DVInfo", "Filters"}},
      {"absence", std::make_shared<KemLumoAbsenceViewController>(), {"Add", "Filters"}},
      {"chats", std::make_shared<KemLumoChatOverviewViewController>(), {"Add"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.screen);
    for (const char* key : c.labels) {
      // The expected word goes through the same lookup as the button's label, so the test does not
      // depend on a translation.
      const std::string label = ZuVapraSettings::localizedString(key);
      // Looks for a button and not just for any view with that label, since a plain text could
      // carry the same word.
      auto button = ZuUIDriver::findView([&](const UIView& view) {
        return dynamic_cast<const UIButton*>(&view) && view.accessibilityLabel() == label;
      });
      EXPECT_TRUE(button) << label;
    }
  }
}

// First compares the disabled items with the clock, then takes the first enabled one through the
// update dialog twice: once confirmed, once cancelled.
TEST_F(KemLumoScreensTest, AvailabilityDisablesTodayAndEarlierAndItsSwitchesActAsOneChoice) {
  ZuFixedRandom random;
  // Fixes the random draw, so that the items start in a known state; the check for state 1 further
  // down relies on it.
  random.setValue(1);
  auto availability = std::make_shared<KemLumoAvailabilityViewController>();
  show(availability);
  EXPECT_EQ(rows(*availability), "7 rows");
  // Takes the time from the run loop, the clock the lists use for the week of today.
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  std::shared_ptr<KemLumoAvailabilityItemView> later;
  for (std::int64_t row = 0; row < 7; ++row) {
    auto cell =
        std::dynamic_pointer_cast<KemLumoAvailabilityTableViewCell>(availability->tableViewCellForRowAtIndexPath(
            *availability->tableView(), NSIndexPath::indexPathForRowInSection(row, 0)));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->items().size(), 6u);
    for (const auto& item : cell->items()) {
      // An item is open from the first day that starts after now: on a Wednesday, Monday to
      // Wednesday are disabled and Thursday to Sunday can be tapped.
      EXPECT_EQ(item->isDisabled(), availability->dayOfRow(row) <= now) << row;
      // The cover over the item must agree with its flag, so that a disabled item also looks
      // disabled.
      EXPECT_EQ(item->isDisabled(), !item->itemDisabledView()->isHidden());
      // Keeps the first item that can be changed; the rest of the test works on it.
      if (!item->isDisabled() && !later) later = item;
    }
  }
  // The test clock's week has days after today.
  ASSERT_TRUE(later);
  EXPECT_EQ(later->availabilityItemState(), 1);

  // Opens the dialog for the item. The run loop has to turn before the switches are read, and they
  // must then reflect state 1: available on, the others not chosen.
  later->didSelectAvailabilityItemView();
  env_.runUntilIdle();
  auto update = availability->availabilityUpdateView();
  EXPECT_TRUE(update->switchAvailable()->isOn());
  EXPECT_FALSE(update->switchPrefNotAvailable()->isOn());
  // Setting a switch in code sends no event, so the handler is called by hand, as a tap would do
  // after flipping the switch.
  update->switchPrefNotAvailable()->setOn(true);
  update->onDidSelectSwitch(*update->switchPrefNotAvailable());
  // Choosing one switch must turn off the one that was on.
  EXPECT_FALSE(update->switchAvailable()->isOn());
  // Turning the only switch on off leaves it on.
  update->switchPrefNotAvailable()->setOn(false);
  update->onDidSelectSwitch(*update->switchPrefNotAvailable());
  EXPECT_TRUE(update->switchPrefNotAvailable()->isOn());
  update->switchUnavailable()->setOn(true);
  update->onDidSelectSwitch(*update->switchUnavailable());
  // The state is read from the switches before the dialog is confirmed; the item itself takes it
  // over after "Ok".
  EXPECT_EQ(update->getAvailabilityItemState(), 3);
  // "Ok" is the second button.
  availability->availabilityUpdateAlertView()->didTouchUpInsideButton(
      *availability->availabilityUpdateAlertView()->buttons()[1]);
  // The alert closes before it passes on the index of the button, so the item changes after the
  // run loop has turned.
  env_.runUntilIdle();
  EXPECT_EQ(later->availabilityItemState(), 3);
  EXPECT_TRUE(later->backgroundView()->backgroundColor()->isEqual(*UIColor::colorFromHex("CE5335")));

  // "Cancel" after changing the switches leaves the item.
  later->didSelectAvailabilityItemView();
  env_.runUntilIdle();
  // Changes a switch before "Cancel", the first button, so that the check has something to catch:
  // the item must keep 3 although the dialog showed another choice.
  update->switchAvailable()->setOn(true);
  update->onDidSelectSwitch(*update->switchAvailable());
  availability->availabilityUpdateAlertView()->didTouchUpInsideButton(
      *availability->availabilityUpdateAlertView()->buttons()[0]);
  env_.runUntilIdle();
  EXPECT_EQ(later->availabilityItemState(), 3);
}

// Asks for the same row three times with different draws and compares the state's text and colour
// each time.
TEST_F(KemLumoScreensTest, AbsenceRowsTakeTheDrawnStateInItsColour) {
  ZuFixedRandom random;
  auto absence = std::make_shared<KemLumoAbsenceViewController>();
  show(absence);
  EXPECT_EQ(rows(*absence), "7 rows");
  const struct {
    std::uint32_t draw;
    const char* key;
    const char* color;
  } cases[] = {{0, "LumoAbsenceStateAccepted", "75BE66"},
               {1, "LumoAbsenceStatePending", "F29A28"},
               {5, "LumoAbsenceStateDenied", "CE5335"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The draw is fixed before the cell is requested, because the state is drawn while the row is
    // being filled.
    random.setValue(c.draw);
    auto cell = std::dynamic_pointer_cast<KemLumoCardTableViewCell>(
        absence->tableViewCellForRowAtIndexPath(*absence->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->firstLabel()->text(), "Vakantie");
    EXPECT_EQ(cell->thirdLabel()->text(), c.key);
    EXPECT_TRUE(cell->thirdLabel()->textColor()->isEqual(*UIColor::colorFromHex(c.color)));
  }
  auto first = std::dynamic_pointer_cast<KemLumoCardTableViewCell>(
      absence->tableViewCellForRowAtIndexPath(*absence->tableView(), NSIndexPath::indexPathForRowInSection(0, 0)));
  // Looks for the separator between two parts and leaves the parts themselves open. Row 0 is used,
  // while the state checks above use row 1.
  EXPECT_NE(first->secondLabel()->text().find(" - "), std::string::npos);
  // The arrow stands on the screen's own item.
  EXPECT_EQ(arrow(absence->navigationItem()), KemLumoCompanyFilterViewController::kArrowUpImage);
}

// Gives the three settings documents different ids, so that the id shown tells which of them the
// chosen entry led to.
TEST_F(KemLumoScreensTest, TheSettingsShowTheGeneralDocumentAtOnceAndACompanyTheOrganisations) {
  // The ids are set before the screen is made, because it opens the general document as soon as it
  // is shown.
  KemLumoLibraryManager::setGeneralSettingsFolderDocumentId("{G}");
  KemLumoLibraryManager::setActivationSettingsFolderDocumentId("{A}");
  KemLumoLibraryManager::setOrganisationSettingsFolderDocumentId("{O}");
  auto settings = std::make_shared<KemLumoSettingsViewController>();
  show(settings);
  // No entry has been tapped yet: the first report of the company filter at its creation is enough
  // to open a document.
  EXPECT_EQ(settings->shownFolderDocumentId(), "{G}");
  EXPECT_TRUE(settings->documentViewer());
  auto& strip = *settings->companyFilter()->companyFilterScrollTab();
  // Index 1 leads to the activation document and index 3, a company, to the organisation's.
  strip.collectionViewDidSelectItemAtIndexPath(*strip.collectionView(), NSIndexPath::indexPathForItemInSection(1, 0));
  EXPECT_EQ(settings->shownFolderDocumentId(), "{A}");
  strip.collectionViewDidSelectItemAtIndexPath(*strip.collectionView(), NSIndexPath::indexPathForItemInSection(3, 0));
  EXPECT_EQ(settings->shownFolderDocumentId(), "{O}");
  EXPECT_EQ(arrow(settings->navigationItem()), KemLumoCompanyFilterViewController::kArrowUpImage);
}

// The edition's data layer against the demo's rules, through the record
// manager of a device logged on: the employee's shifts, availability,
// customers and absences, and an absence request that the next read shows.
// The days asked for reach well around today, whatever the time zone.
TEST_F(KemLumoScreensTest, TheDataLayerReadsTheDemosRulesAndAnAbsenceRequestShowsInTheNextRead) {
  // The reads below need a device that is logged on, so the test stops here if that fails.
  ASSERT_TRUE(logOnAnonymously());
  auto root = ZuStatic::lokari();
  auto manager = std::make_shared<KemLumoLibraryManager>(std::make_shared<KemLumoLibraryServerOnManagers>(
      root->getFolderDocumentManager(), root->getFolderDocumentObjectManager()));
  const std::string ada = "{00000000-0000-0000-0077-000000000501}";
  const auto now = std::chrono::system_clock::now();
  // Two weeks back and three ahead cover this week and the next on any day: on a Monday the end of
  // next week is 13 days away, well within 21.
  const auto from = now - std::chrono::hours(24 * 14);
  const auto to = now + std::chrono::hours(24 * 21);

  KemLumoLibraryManager::List<KemLumoScheduleSlot> slots;
  // The answers come through callbacks, so each request resets done, sets it in its callback and
  // waits for it. The variables the callback writes to are declared outside it, so that they can
  // be read after the wait.
  bool done = false;
  manager->obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule(
      ada, from, to, [&](const auto& records, const auto& error) {
        EXPECT_FALSE(error);
        slots = records;
        done = true;
      });
  ASSERT_TRUE(waitFor([&] { return done; }));
  // Stops the test when the count is off, because the lines that follow use the first record.
  ASSERT_EQ(slots.size(), 9u) << "this week's five shifts and next week's four";
  EXPECT_EQ(slots.front()->employeeName.value_or(""), "Ada Vos");
  EXPECT_EQ(slots.front()->shiftName.value_or(""), "Morning");
  EXPECT_TRUE(slots.front()->scheduleDate);
  // The getter without a callback must give the same nine shifts for the same employee and days,
  // now that the request has been answered.
  EXPECT_EQ(manager->getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate(ada, from, to).size(), 9u);

  KemLumoLibraryManager::List<KemLumoWorkingDayPreference> preferences;
  done = false;
  manager->obtainWorkingDayPreferencesWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainWorkingDayPreferences(
      ada, from, to, [&](const auto& records, const auto&) {
        preferences = records;
        done = true;
      });
  ASSERT_TRUE(waitFor([&] { return done; }));
  ASSERT_EQ(preferences.size(), 14u);
  // A preference may come without availabilities, so their presence is asserted before the size is
  // read through them.
  ASSERT_TRUE(preferences.front()->availabilities);
  EXPECT_EQ(preferences.front()->availabilities->size(), 2u) << "the morning and the evening";

  KemLumoLibraryManager::List<KemLumoUserCustomer> customers;
  done = false;
  manager->obtainUserCustomersWithOnDidObtainUserCustomers([&](const auto& records, const auto&) {
    customers = records;
    done = true;
  });
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(customers.size(), 2u);

  // Reads the absences afresh and joins their ids, each followed by a space, so that one string
  // comparison covers number, order and identity. A record without an id would show as "?".
  const auto absences = [&] {
    std::string ids;
    bool read = false;
    manager->obtainAbsencesWithEmployeeIdOnDidObtainAbsences(ada, [&](const auto& records, const auto&) {
      for (const auto& absence : records) ids += absence->absenceId.value_or("?") + " ";
      read = true;
    });
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which does not
    // compile in a function that returns a string.
    EXPECT_TRUE(waitFor([&] { return read; }));
    return ids;
  };
  // The list before the request is kept, so that the later checks can be written as this text plus
  // the new id.
  const std::string before = absences();
  EXPECT_EQ(before, "{00000000-0000-0000-0077-000000000951} {00000000-0000-0000-0077-000000000952} ");
  // Starts with a text, so that the check for no error passes just when the callback has really
  // cleared it.
  KemLumoLibraryManager::ErrorText outcome = "none yet";
  done = false;
  // The absence begins 30 days from now and lasts two hours.
  const auto begin = now + std::chrono::hours(24 * 30);
  manager->absenceAddWithEmployeeIdAbsenceIdAbsenceBeginTimeAbsenceEndTimeAbsenceReasonIdAbsenceTextOnDidSetFolderDocumentObject(
      ada, "{A-DENTIST}", begin, begin + std::chrono::hours(2), "{00000000-0000-0000-0077-000000000962}", "Dentist",
      [&](const auto& error) {
        outcome = error;
        done = true;
      });
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_FALSE(outcome) << *outcome;
  // The next read must show the old absences unchanged with the new one after them.
  EXPECT_EQ(absences(), before + "{A-DENTIST} ");

  done = false;
  // The same request with an end two hours before its beginning. outcome was empty after the
  // accepted request, so a text in it now comes from this one.
  manager->absenceAddWithEmployeeIdAbsenceIdAbsenceBeginTimeAbsenceEndTimeAbsenceReasonIdAbsenceTextOnDidSetFolderDocumentObject(
      ada, "{A-BACKWARDS}", begin, begin - std::chrono::hours(2), "{00000000-0000-0000-0077-000000000962}", std::nullopt,
      [&](const auto& error) {
        outcome = error;
        done = true;
      });
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_TRUE(outcome) << "an absence that ends before it begins is refused";
  // A refused request must leave no trace: the list is still the one with the accepted absence at
  // its end.
  EXPECT_EQ(absences(), before + "{A-DENTIST} ");
}

}  // namespace
