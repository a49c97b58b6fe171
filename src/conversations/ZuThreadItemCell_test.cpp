/*
 * Checks how a conversation cell lays out one chat item and how the separate time row formats its
 * date. Each test makes a cell or row and reads the finished views: subview order, texts, edges
 * and heights. The fixture fixes the clock, time zone and language, so expected times and
 * positions can be plain constants. Bubble parts are found by subview position, class or size, so
 * a change in drawing order can fail these tests.
 */
#include "conversations/ZuThreadItemCell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadTimeCell.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using std::chrono::hours;

// Makes an element with a single Text property. The type is what the fixture varies: the default 1
// is drawn in the bubble, while 0 must leave no text there.
std::shared_ptr<ZuDocumentElement> textElement(const std::string& text, std::int32_t type = 1) {
  auto property = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
      .documentPropertyCode = "Text", .documentPropertyType = 6, .documentPropertyValue = text});
  return std::make_shared<ZuDocumentElement>(type, 1, ZuDocumentElement::Properties{property}, std::nullopt,
                                             ZuDocumentElement::Expressions{});
}

// The texts the bubble shows, in order.
std::vector<std::string> texts(const UIView& bubble) {
  std::vector<std::string> shown;
  for (const auto& view : bubble.subviews()) {
    // Views of other classes add nothing, so an index into the result is not a subview index.
    if (auto text = std::dynamic_pointer_cast<UITextView>(view)) shown.push_back(text->text());
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) shown.push_back(label->text());
  }
  return shown;
}

class ZuThreadItemCellTest : public ::testing::Test {
 protected:
  // Gives an item numbered 1 with one element to draw and one of type 0, so that a count of the
  // shown texts also proves the second was left out.
  std::shared_ptr<ZuThreadItem> item(const std::string& text, ZuThreadItem::Date created,
                                     std::shared_ptr<ZuThreadUserInfo> user = nullptr) {
    return ZuThreadItem::
        threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
            {textElement(text), textElement("not drawn", 0)}, created, "{U2}", 1, std::move(user));
  }

  // Amsterdam is one hour ahead of UTC on 1 March, so the clock's 09:00 UTC is expected as 10:00
  // in the tests.
  ZuTestLocale locale_{"Europe/Amsterdam", "en_GB"};
  ZuTaskEnvironment env_;  // 2024-03-01 09:00 UTC
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuThreadItemCellTest, ALongTextIsCutAndTheTimeSaysTheDayUnlessToday) {
  const std::string long1001(1001, 'a');
  auto cell =
      std::make_shared<ZuThreadItemCell>(item(long1001, env_.wallNow()), ZuThreadItemCell::kOtherItem, 375, "ChatCell");
  ASSERT_TRUE(cell->background());
  auto shown = texts(*cell->background());
  ASSERT_EQ(shown.size(), 2u) << "one text element and the time";
  // The 1001 letters are shown as the first 999 and three dots.
  EXPECT_EQ(shown[0], std::string(999, 'a') + "...");
  EXPECT_EQ(shown[1], "10:00");

  const auto now = env_.wallNow();
  struct Case {
    const char* name;
    ZuThreadItem::Date created;
    const char* text;
  };
  // Local time is 10:00 on 1 March 2024. Nine hours back is 01:00 on the same day, so the time
  // stands alone. Eleven hours back is 23:00 on 29 February, so the date is added. The year back
  // to 1 March 2023 holds that leap day, hence 366 days.
  for (const Case& c : {Case{"today", now - hours(9), "01:00"}, Case{"yesterday", now - hours(11), "29-02-2024 23:00"},
                        Case{"a year before", now - hours(24 * 366), "01-03-2023 10:00"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuThreadItemCell::getCreateTimeStringWithThreadItem(*item("x", c.created)), c.text);
  }
  // The row height measures the whole text.
  EXPECT_GT(
      ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(*item(long1001 + long1001, now), 0,
                                                                                 375, false),
      ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(*item(long1001, now), 0, 375, false));
}

TEST_F(ZuThreadItemCellTest, AShortOwnTextHasTheTimeBesideItAndEndsSixteenFromTheRight) {
  auto cell =
      std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow()), ZuThreadItemCell::kOwnItem, 375, "ChatCell");
  auto bubble = cell->background();
  ASSERT_TRUE(bubble);
  // The text view is the second subview and the time label the last. A cast gives null if that
  // order changes, and the assertion stops the test before either is used.
  auto text = std::dynamic_pointer_cast<UITextView>(bubble->subviews()[1]);
  auto time = std::dynamic_pointer_cast<UILabel>(bubble->subviews().back());
  ASSERT_TRUE(text && time);
  EXPECT_EQ(bubble->width(), text->width() + 16 + time->width());
  EXPECT_EQ(bubble->rightX(), 375 - 16);
  // 2 minus 21 puts the top of the time 19 points above the bottom of the text.
  EXPECT_EQ(time->originY(), text->bottomY() + 2 - 21) << "on the last text line";
  EXPECT_EQ(text->height(), 25 + 16) << "one line of 25 points and the insets";
  EXPECT_EQ(cell->height(), cell->totalHeight());

  // A text as wide as the bubble allows puts the time on a line of its own.
  auto wide = std::make_shared<ZuThreadItemCell>(item(std::string(120, 'w'), env_.wallNow()),
                                                 ZuThreadItemCell::kOwnItem, 375, "ChatCell");
  auto wideTime = wide->background()->subviews().back();
  // The label's bottom edge is 8 points above the cell's total height, so the expected position is
  // reckoned from the bottom of the cell and not from the text.
  EXPECT_EQ(wideTime->originY(), wide->totalHeight() - 8 - wideTime->height());
}

TEST_F(ZuThreadItemCellTest, AGroupBubbleShowsAnotherWritersInitialsAndTheFullTimeOnRequest) {
  auto sam = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U2}", "sam",
                                                                                             "Sam Support", false);
  auto cell = std::make_shared<ZuThreadItemCell>(item("On my way", env_.wallNow(), sam), ZuThreadItemCell::kOtherItem,
                                                 5, std::nullopt, 375, false, "ChatCell");
  auto bubble = cell->background();
  ASSERT_TRUE(bubble);
  // The bubble starts at 66, which leaves room for the 45-point picture on its left.
  EXPECT_EQ(bubble->originX(), 16 + 45 + 5);
  std::shared_ptr<UIView> picture;
  // The picture is recognised by its 45 by 45 size. If several views had that size, the last would
  // be taken.
  for (const auto& view : cell->subviews()) {
    if (view->width() == 45 && view->height() == 45) picture = view;
  }
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bottomY(), cell->totalHeight()) << "bottom-aligned with the bubble";
  // The user info says there is no picture, so a label with initials is expected in its place.
  auto initials = std::dynamic_pointer_cast<UILabel>(picture->subviews().front());
  ASSERT_TRUE(initials);
  EXPECT_EQ(initials->text(), "SS");
  EXPECT_EQ(texts(*bubble)[0], "Sam Support");

  // Kept from before the switch, to show that the full time adds 16 points and that hiding it
  // takes the same 16 away.
  const float height = cell->totalHeight();
  cell->setThreadItemShowCreateTime(true);
  EXPECT_EQ(cell->height(), height + 16);
  EXPECT_EQ(cell->createTimeLabel()->text(), "01 March 2024 10:00:00");
  cell->setThreadItemShowCreateTime(false);
  EXPECT_EQ(cell->height(), height);
  // The label is hidden rather than dropped, so it can still be read after the switch back.
  EXPECT_TRUE(cell->createTimeLabel()->isHidden());
}

TEST_F(ZuThreadItemCellTest, AStyleWithoutALayoutDrawsNothingAndATimeRowShowsItsPeriod) {
  auto cell = std::make_shared<ZuThreadItemCell>(item("Hi", env_.wallNow()), ZuThreadItemCell::kOwnItem, 9,
                                                 std::nullopt, 375, false, "ChatCell");
  EXPECT_FALSE(cell->background());
  auto row = std::make_shared<ZuThreadTimeCell>(ZuThreadTime::threadTimeWithDateThreadItemNumber(env_.wallNow(), 3),
                                                "TimeCell");
  // The row gives the date even for today, where the bubble's time would be just 10:00.
  EXPECT_EQ(row->timeLineTimeLabel()->text(), "01-03-2024 10:00");
  EXPECT_EQ(ZuThreadTimeCell::height(), 22.0f);
}

}  // namespace
