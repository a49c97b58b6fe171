/*
 * Drives the period filter by taps in a 320-point window under a virtual clock and a fixed locale,
 * and checks its dates, label, buttons and reports. The fixture's make() builds a filter for the
 * current virtual time and turns each report into a line of text in reports_. Tests compare that
 * list as a whole, so a missing, doubled or misordered report fails them.
 */
#include "ui/KemLumoPeriodFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuDateFormatter.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using std::chrono::hours;

// The virtual clock starts on Friday 1 March 2024 at 10:00 in Amsterdam.
class KemLumoPeriodFilterTest : public ::testing::Test {
 protected:
  KemLumoPeriodFilterTest() {
    // The filter reads its accent colour from the bundle when it paints the weekday buttons, so
    // the value is set before a test makes a filter.
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "0a64b4");
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<KemLumoPeriodFilter> make(bool weekDays, bool futureAllowed) {
    auto filter = KemLumoPeriodFilter::filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
        CGRectZero, weekDays, futureAllowed, std::nullopt, std::nullopt,
        [this](auto from, auto to, std::int32_t weekDay) {
          reports_.push_back(local(from) + " - " + local(to) + " day " + std::to_string(weekDay));
        });
    // The height depends on whether there is a weekday row, so the frame can be set only after
    // creation.
    filter->setFrame({0, 0, 320, filter->getHeight()});
    window_->addSubview(filter);
    // Layout gives the buttons their frames, which they need before a tap can land on them.
    window_->layoutIfNeeded();
    return filter;
  }

  static std::string local(KemLumoPeriodFilter::time_point date) {
    return ZuDateFormatter("EEE yyyy-MM-dd HH:mm:ss").stringFromDate(date);
  }

  ZuTestLocale locale_{"Europe/Amsterdam", "en_US"};
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::vector<std::string> reports_;
};

TEST_F(KemLumoPeriodFilterTest, TheDefaultWeekRunsFromThisMondayToSundayAndCreationReportsNothing) {
  // Sunday 23:00, then Monday 09:00.
  struct Case {
    const char* name;
    hours step;
    const char* period;
  } cases[] = {
      {"Sunday 23:00", hours(61), "Mon 2024-02-26 00:00:00 - Sun 2024-03-03 23:59:59"},
      {"Monday 09:00", hours(10), "Mon 2024-03-04 00:00:00 - Sun 2024-03-10 23:59:59"},
  };
  // Declared outside the loop because the checks after it go on with the filter of the last case.
  std::shared_ptr<KemLumoPeriodFilter> filter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps add up: Friday 10:00 plus 61 hours is Sunday 23:00, the last hour of the old week,
    // and 10 hours more is Monday 09:00 in the new one.
    env_.advanceClock(c.step);
    filter = make(false, true);
    EXPECT_EQ(local(filter->getDateFrom()) + " - " + local(filter->getDateTo()), c.period);
    EXPECT_EQ(filter->getHeight(), 48);
    EXPECT_TRUE(filter->weekDayButtons().empty());
  }
  EXPECT_TRUE(reports_.empty()) << "creation reports nothing";
  EXPECT_EQ(filter->periodLabel()->text(), "04 March - 10 March");
  // With future weeks allowed the next week is always offered; no weekday is reported as 7.
  ASSERT_TRUE(ZuUIDriver::tap(filter->nextWeekButton()));
  EXPECT_FALSE(filter->nextWeekButton()->isHidden());
  // The list holds exactly one line, which also shows that a week step reports once.
  EXPECT_EQ(reports_, std::vector<std::string>{"Mon 2024-03-11 00:00:00 - Sun 2024-03-17 23:59:59 day 7"});
  EXPECT_EQ(filter->periodLabel()->text(), "11 March - 17 March");
}

TEST_F(KemLumoPeriodFilterTest, WeekStepsAreExactlyOneHundredAndSixtyEightHoursAcrossSummerTime) {
  // Monday 25 March 2024, the week in which summer time starts.
  env_.advanceClock(hours(24 * 24 - 1));
  // The clock moved 575 hours from Friday 10:00, to Monday 09:00, so this week starts at 00:00 in
  // winter time.
  auto filter = make(false, true);
  const auto from = filter->getDateFrom();
  ASSERT_TRUE(ZuUIDriver::tap(filter->nextWeekButton()));
  EXPECT_EQ(filter->getDateFrom() - from, hours(168));
  // The clocks go forward on Sunday 31 March 2024, so 168 elapsed hours after Monday 00:00 read as
  // 01:00.
  EXPECT_EQ(local(filter->getDateFrom()), "Mon 2024-04-01 01:00:00") << "an hour off local midnight";
  ASSERT_TRUE(ZuUIDriver::tap(filter->previousWeekButton()));
  // Going back subtracts the same 168 hours, so the start returns exactly, with no drift from the
  // clock change.
  EXPECT_EQ(filter->getDateFrom(), from);
}

TEST_F(KemLumoPeriodFilterTest, WeekdayButtonsSelectADayThatStaysAcrossWeekStepsAndFutureWeeksCanBeForbidden) {
  auto filter = make(true, false);
  EXPECT_EQ(filter->getHeight(), 99);
  ASSERT_EQ(filter->weekDayButtons().size(), 7u);
  EXPECT_EQ(filter->weekDay(), 0);
  EXPECT_EQ(filter->weekDayButtons()[0]->titleForState(UIControlStateNormal), "Mo");
  EXPECT_EQ(filter->weekDayButtons()[0]->backgroundColor()->description(),
            UIColor::colorFromHex("0a64b4")->description());
  // Thursday stands for the days that are not chosen, which are painted grey.
  EXPECT_EQ(filter->weekDayButtons()[3]->backgroundColor()->description(),
            UIColor::colorFromHex("464646")->description());
  EXPECT_TRUE(filter->nextWeekButton()->isHidden()) << "next Monday lies in the future";

  ASSERT_TRUE(ZuUIDriver::tap(filter->weekDayButtons()[3]));
  ASSERT_TRUE(ZuUIDriver::tap(filter->previousWeekButton()));
  // Choosing a day reports the unchanged week, and the week step after it still carries day 3.
  EXPECT_EQ(reports_, (std::vector<std::string>{"Mon 2024-02-26 00:00:00 - Sun 2024-03-03 23:59:59 day 3",
                                                "Mon 2024-02-19 00:00:00 - Sun 2024-02-25 23:59:59 day 3"}));
  // From the week of 19 February the next start is 26 February, which is already past on 1 March.
  EXPECT_FALSE(filter->nextWeekButton()->isHidden());
  ASSERT_TRUE(ZuUIDriver::tap(filter->nextWeekButton()));
  EXPECT_TRUE(filter->nextWeekButton()->isHidden());
  filter->setSelectedWeekDay(3);
  // The four are the day tap, the step back, the step forward and this repeated choice.
  EXPECT_EQ(reports_.size(), 4u) << "the same day reports again";
}

}  // namespace
