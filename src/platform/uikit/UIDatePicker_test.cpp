/*
 * Checks that a date picked through the driver is stored and reported once, while one set by code
 * is stored without an action. The same picker then shows its date in three modes. The driver's
 * refusals are covered at both ends: before the picker is in a window and after it is disabled.
 */
#include "platform/uikit/UIDatePicker.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

struct Changes {
  int count = 0;
  void changed() { ++count; }
};

TEST(UIDatePickerTest, APersonPicksADateTheCodeSetsOneQuietly) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto picker = std::make_shared<UIDatePicker>(CGRect{0, 44, 320, 216});
  auto changes = std::make_shared<Changes>();
  picker->addTargetActionForControlEvents(changes, &Changes::changed, UIControlEventValueChanged);
  // 2026-12-14 09:30 UTC.
  const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1797240600));
  EXPECT_FALSE(ZuUIDriver::pickDate(picker, date));  // not on screen
  window->addSubview(picker);
  ASSERT_TRUE(ZuUIDriver::pickDate(picker, date));
  EXPECT_EQ(picker->date(), date);
  EXPECT_EQ(changes->count, 1);
  // Moves the date to 10:30, the time the rows below expect; the count stays at 1.
  picker->setDate(date + std::chrono::hours(1));
  EXPECT_EQ(changes->count, 1);

  struct Row {
    UIDatePickerMode mode;
    const char* shown;
  };
  for (const Row& row : {Row{UIDatePickerMode::Date, "2026-12-14"}, Row{UIDatePickerMode::Time, "10:30"},
                         Row{UIDatePickerMode::DateAndTime, "2026-12-14 10:30"}}) {
    // Names the failing row by its expected text.
    SCOPED_TRACE(row.shown);
    picker->setDatePickerMode(row.mode);
    EXPECT_EQ(picker->displayedText(), row.shown);
  }
  picker->setEnabled(false);
  EXPECT_FALSE(ZuUIDriver::pickDate(picker, date));
}

}  // namespace
