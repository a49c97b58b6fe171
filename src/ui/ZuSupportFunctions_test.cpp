/*
 * Checks the support functions with the locale fixed to Amsterdam and US English, so that local
 * days and clock changes are the same on every machine. Expected dates are built by at() in that
 * same zone. The caption test adds its own bundle and a second locale; the alert test adds a key
 * window and runs the loop before it looks at what is presented.
 */
#include "ui/ZuSupportFunctions.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuDateFormatter.h"
#include "runtime/ZuLocalTime.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using time_point = ZuSupportFunctions::time_point;

// Pass only times that toDate() can convert, since its optional is dereferenced directly.
time_point at(int year, int month, int day, int hour, int minute, int second = 0) {
  return *ZuLocalTime{year, month, day, hour, minute, second, 0}.toDate();
}

// Compares colours by their description, since comparing the pointers would only tell whether they
// are the same object; a null colour reads "none".
std::string describe(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

class ZuSupportFunctionsTest : public testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestLocale locale_{"Europe/Amsterdam", "en_US"};
};

TEST_F(ZuSupportFunctionsTest, DayArithmeticInTheDevicesZone) {
  // Amsterdam's clocks went forward that night, so midnight lies 13 h 5 min 9 s before 14:05:09;
  // subtracting the clock reading would miss it by an hour.
  EXPECT_EQ(ZuSupportFunctions::getDateOnlyFromDate(at(2024, 3, 31, 14, 5, 9)), at(2024, 3, 31, 0, 0));
  EXPECT_EQ(ZuSupportFunctions::getDateFromDateSubstractMinutes(at(2024, 1, 5, 0, 30), 90), at(2024, 1, 4, 23, 0))
      << "across midnight";
  EXPECT_EQ(ZuSupportFunctions::getDateFromDateSubstractMinutes(at(2024, 1, 5, 0, 30), -30), at(2024, 1, 5, 1, 0));
  // The time comes from a summer date and the day from a winter one: the clock reading must carry
  // over, not the UTC offset.
  EXPECT_EQ(ZuSupportFunctions::combineDateWithTime(at(2024, 1, 5, 8, 0), at(1999, 7, 1, 17, 45, 30)),
            at(2024, 1, 5, 17, 45, 30));
}

TEST_F(ZuSupportFunctionsTest, BetweenCountsBothBoundsAndMissingBounds) {
  const time_point start = at(2024, 1, 5, 8, 0);
  const time_point end = at(2024, 1, 5, 17, 0);
  // The outside rows miss a bound by one second. In the last two rows the date lies on the wrong
  // side of the bound that is given, which shows that one missing bound switches off the other.
  struct Case {
    const char* what;
    time_point date;
    std::optional<time_point> start, end;
    bool between;
  } cases[] = {
      {"at the start", start, start, end, true},
      {"at the end", end, start, end, true},
      {"before", start - std::chrono::seconds(1), start, end, false},
      {"after", end + std::chrono::seconds(1), start, end, false},
      {"no end", at(1990, 1, 1, 0, 0), start, std::nullopt, true},
      {"no start", at(2090, 1, 1, 0, 0), std::nullopt, end, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ZuSupportFunctions::dateIsBetweenDateAndDate(row.date, row.start, row.end), row.between);
  }
}

TEST_F(ZuSupportFunctionsTest, NormalizeString) {
  // The hyphen in "a-b" comes out as "-" like any other sign, while tab, carriage return and line
  // feed vanish. The accented e is two UTF-8 bytes but one UTF-16 unit, hence a single "-".
  struct Case {
    std::string text, normalized;
  } cases[] = {
      {"Two Words!", "twowords-"},
      {"", ""},
      {"a-b\tc\r\nd", "a-bcd"},
      {"Caf\xC3\xA9", "caf-"},
      {"\xF0\x9F\x98\x80", "--"},  // two UTF-16 code units
      {"\xE2\x84\xAA", "k"},       // the Kelvin sign lower-cases to k
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ZuSupportFunctions::normalizeString(row.text), row.normalized);
  }
}

TEST_F(ZuSupportFunctionsTest, ColorFromString) {
  // "0xFF0000" has eight characters, so it is read as RRGGBBAA: the prefix adds no digits, the
  // value is 00FF0000, and that gives full green with zero alpha. "FF000080" ends in 80 hex, an
  // alpha of 128/255.
  struct Case {
    std::optional<std::string> text;
    std::string color;
  } cases[] = {
      {std::nullopt, describe(UIColor::clearColor())},
      {"", describe(UIColor::clearColor())},
      {"FF0000", describe(UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1))},
      {"FF000080", describe(UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 128.0 / 255))},
      {"0xFF0000", describe(UIColor::colorWithRedGreenBlueAlpha(0, 1, 0, 0))},
      {"#FF0000", "none"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text.value_or("(null)"));
    EXPECT_EQ(describe(ZuSupportFunctions::colorFromString(row.text)), row.color);
  }
}

TEST_F(ZuSupportFunctionsTest, ImageRectangleIsTheAspectFitPart) {
  UIImageView view;
  view.setImage(std::make_shared<UIImage>(100, 50, Bytes(100 * 50 * 4)));
  view.setFrame({10, 20, 200, 200});
  const CGRect rect = ZuSupportFunctions::calculateClientRectOfImageInUIImageView(view);
  // The scale is min(200/100, 200/50) = 2, so the image covers 200 by 100. The 100 points left
  // over in height are split evenly, which moves y from 20 to 70.
  EXPECT_EQ(rect, CGRect(10, 70, 200, 100));
}

TEST_F(ZuSupportFunctionsTest, LastUpdateCaptionShowsTheShortDateAndTime) {
  ZuTestBundle bundle;
  EXPECT_EQ(ZuSupportFunctions::getLastUpdateTimeString(), "LastUpdateAt") << "no text: the key";
  // Two placeholders, to check that the replacing goes on after the first.
  bundle.setLocalizedString("LastUpdateAt", "Updated {UpdateTime} ({UpdateTime})");
  ZuTestLocale dutch{"UTC", "nl_NL"};
  bundle.setObjectForInfoDictionaryKey("CFBundleDevelopmentRegion", "en");
  // Formatted only after the Dutch locale is in place, so that it matches what the function
  // produces.
  const std::string now = ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
      env_.wallNow(), ZuDateFormatter::Style::Short, ZuDateFormatter::Style::Short);
  EXPECT_EQ(ZuSupportFunctions::getLastUpdateTimeString(), "Updated " + now + " (" + now + ")");
  // The expected caption comes from the same formatter, so this checks separately that a time of
  // day is in it.
  EXPECT_NE(now.find(':'), std::string::npos) << now;
}

TEST_F(ZuSupportFunctionsTest, AlertWithOneOkButtonOverTheFrontmostScreen) {
  // There is no key window yet, so this alert must be dropped; had it been kept for later, the
  // title check below could find "Nothing".
  ZuSupportFunctions::showAlertWithTitleAndText("Nothing", "no window");
  auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  window->setRootViewController(std::make_shared<UIViewController>());
  window->makeKeyAndVisible();
  ZuSupportFunctions::showAlertWithTitleAndText("Error", "No connection");
  env_.runUntilIdle();
  auto alert = ZuUIDriver::presentedAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(), "No connection");
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions()[0]->title(), "OK");
  // The button has no handler, so the tap alone must close the alert.
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.runUntilIdle();
  EXPECT_FALSE(ZuUIDriver::presentedAlert());
}

}  // namespace
