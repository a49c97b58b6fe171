/*
 * Checks the row's fixed layout, its badge, its picture and its date texts on cells built
 * directly, without a table. The expected frames are worked out from a cell width of 320, and
 * dates are taken from the same run loop clock that the cell reads. Widths that depend on a font
 * or a badge are measured in the test instead of written as numbers.
 */
#include "conversations/screens/ZuThreadCell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuBadge.h"

namespace {

using std::chrono::hours;

class ZuThreadCellTest : public ::testing::Test {
 protected:
  // The width of 320 gives the numbers used below: texts start at 80 and are 209 wide, and the
  // right limit is 320 - 31 = 289.
  std::shared_ptr<ZuThreadCell> cell(std::optional<ZuThreadCell::Date> date = std::nullopt) {
    return std::make_shared<ZuThreadCell>("Support", "Sam Support", "", date, 320, "ChatOverviewCell");
  }
  ZuThreadCell::Date daysAgo(int days) { return NSRunLoop::mainRunLoop()->wallNow() - hours(24 * days); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(ZuThreadCellTest, TheTitleNeverRunsUnderTheDate) {
  auto row = cell();
  EXPECT_EQ(row->titleLabel()->frame(), (CGRect{80, 15, 209, 18}));
  EXPECT_EQ(row->descriptionLabel()->frame(), (CGRect{80, 36, 209, 16}));
  EXPECT_EQ(row->lastMessageLabel()->frame(), (CGRect{80, 55, 209, 16}));
  EXPECT_EQ(row->dateLabel()->text(), "");

  // The date takes its text's width, rounded up, at the right; the title ends 8 points before it.
  row->setCellDate(daysAgo(10));
  EXPECT_EQ(row->dateLabel()->text(), "10 days ago");
  // Measured with the label's own font and rounded up, so the check holds whatever width the font
  // gives the text.
  const CGFloat date = std::ceil(NSString::widthWithFont("10 days ago", *row->dateLabel()->font()));
  EXPECT_EQ(row->dateLabel()->width(), date);
  EXPECT_EQ(row->dateLabel()->originX(), 289 - date);
  EXPECT_EQ(row->titleLabel()->width(), 289 - date - 8 - 80);

  // No date: the label keeps its frame and empties.
  const CGRect dated = row->dateLabel()->frame();
  // Only the text goes. The frame must stay, since clearing a date is meant to move nothing.
  row->setCellDate(std::nullopt);
  EXPECT_EQ(row->dateLabel()->frame(), dated);
  EXPECT_EQ(row->dateLabel()->text(), "");
}

TEST_F(ZuThreadCellTest, AnUnreadCountShowsABadgeUnderTheDateAndNarrowsTheTexts) {
  auto row = cell();
  row->setCellUnreadCount(0);
  EXPECT_FALSE(row->unreadBadge());
  row->setCellUnreadCount(3);
  // This copy keeps the badge alive after the cell drops it, so its missing superview can be
  // checked at the end.
  auto badge = row->unreadBadge();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->superview().get(), row.get());
  EXPECT_EQ(badge->originY(), 42);
  EXPECT_EQ(badge->rightX(), 320 - 31);
  const CGFloat narrowed = 209 - badge->width() - 8;
  EXPECT_EQ(row->descriptionLabel()->width(), narrowed);
  // Set while the badge is showing: a new message must not take back the room the badge needs.
  row->setCellLastMessage("We will send someone this afternoon.");
  EXPECT_EQ(row->lastMessageLabel()->width(), narrowed);

  row->setCellUnreadCount(-1);
  EXPECT_FALSE(row->unreadBadge());
  EXPECT_FALSE(badge->superview()) << "the old badge goes";
}

TEST_F(ZuThreadCellTest, APictureAddressLoadsOverTheDefaultPicture) {
  // The default picture is looked up by name in the main catalog, so the catalog has to be in
  // place before the cell is built.
  auto catalog = std::make_shared<UIAssetCatalog>();
  catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
  UIAssetCatalog::setMainCatalog(catalog);
  auto row = cell();
  auto picture = row->pictureView();
  EXPECT_EQ(picture->frame(), (CGRect{15, 20, 50, 50}));
  EXPECT_EQ(picture->image() ? picture->image()->name() : "none", "IconProfileDefault");
  row->setCellImageUrl("");
  EXPECT_EQ(picture->image() ? picture->image()->name() : "none", "IconProfileDefault");
  // Checked right after the call, with no tasks run in between, so what shows is the placeholder.
  row->setCellImageUrl("http://127.0.0.1:9/picture.jpg");
  EXPECT_EQ(picture->image() ? picture->image()->name() : "none", "IconProfileDefault")
      << "as placeholder until it arrives";
}

TEST_F(ZuThreadCellTest, TheDateReadsHowLongAgoTheLastMessageWas) {
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  struct Case {
    ZuThreadCell::Date date;
    const char* text;
  };
  // The cases sit around the limits: 59 seconds is still "Just now" and 60 make a minute, 30 hours
  // fall between one and two days, 45 days hold one month of 30, and 800 days hold two years of
  // 365. A moment in the future also reads "Just now".
  for (const Case& c : {Case{now + hours(1), "Just now"}, Case{now - std::chrono::seconds(59), "Just now"},
                        Case{now - std::chrono::minutes(1), "1 minute ago"}, Case{now - hours(3), "3 hours ago"},
                        Case{now - hours(30), "Yesterday"}, Case{now - hours(24 * 45), "1 month ago"},
                        Case{now - hours(24 * 800), "2 years ago"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cell(c.date)->dateLabel()->text(), c.text);
  }
}

}  // namespace
