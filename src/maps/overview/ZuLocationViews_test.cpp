// The small views of places and routes: the search list's row content, the
// location cell, and a route's instruction and destination.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maps/ZuLocationMessage.h"
#include "maps/overview/ZuLocationCell.h"
#include "maps/overview/ZuLocationMessageCellView.h"
#include "maps/overview/ZuRouteInstructionDestinationView.h"
#include "maps/overview/ZuRouteInstructionView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/WKWebView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Joins x, y, width and height into one text, so a failed comparison prints the whole frame.
// Fractions are cut off: 15.9 compares as 15.
std::string frameText(const UIView& view) {
  const CGRect f = view.frame();
  return std::to_string(int(f.origin.x)) + "," + std::to_string(int(f.origin.y)) + "," +
         std::to_string(int(f.size.width)) + "," + std::to_string(int(f.size.height));
}

class ZuLocationViewsTest : public ::testing::Test {
 protected:
  // The framework makes a new fixture for each test, so this is built before a test's body and
  // destroyed after it.
  ZuTaskEnvironment env_;
};

TEST_F(ZuLocationViewsTest, TheSearchRowShowsNameOverDescription) {
  auto message = std::make_shared<ZuLocationMessage>("CANAL", "Opening hours", "Canal desk", "DEMO", 0, "", "", "", 1,
                                                     "", "", ZuLocationMessage::kTriggerNone, nullptr);
  // The row has no superview here, so its lines keep the width from the constructor: 320 - 2 * 15
  // = 290. The second line starts where the first ends, at 15 + 24 = 39.
  ZuLocationMessageCellView row(CGRect(0, 0, 320, 80), message);
  EXPECT_EQ(row.title()->text(), "Canal desk");
  EXPECT_EQ(frameText(*row.title()), "15,15,290,24");
  EXPECT_EQ(row.description()->text(), "Opening hours");
  EXPECT_EQ(frameText(*row.description()), "15,39,290,24");
  EXPECT_EQ(row.description()->numberOfLines(), 1u);
}

// The list makes the row's content at the table's width, before the table
// gives the cell (made at 320) its size and the chevron narrows its content.
TEST_F(ZuLocationViewsTest, TheSearchRowsLinesEndBeforeItsChevronAtAnyTableWidth) {
  auto message = std::make_shared<ZuLocationMessage>(
      "WELCOME", "Welcome to the demo office: read the welcome letter before your first visit", "Demo office",
      "DEMO", 0, "", "", "", 1, "", "", ZuLocationMessage::kTriggerNone, nullptr);
  // One width equal to the cell's first size, one wider and one narrower, so the lines have to
  // both grow and shrink.
  for (const CGFloat width : {320.0, 375.0, 280.0}) {
    SCOPED_TRACE(width);
    UIView table(CGRect(0, 0, width, 200));
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    auto row = std::make_shared<ZuLocationMessageCellView>(CGRect(0, 0, width, 80), message);
    // Added before the cell gets its final frame, so the row must follow a later change of the
    // content view's width.
    cell->contentView()->addSubview(row);
    table.addSubview(cell);
    cell->setFrame(CGRect(0, 0, width, 80));
    table.layoutIfNeeded();
    const CGFloat content = cell->contentView()->width();
    EXPECT_EQ(content, width - UITableViewCell::kAccessoryWidth);
    for (const auto& line : {row->title(), row->description()}) {
      EXPECT_EQ(line->frame().origin.x, 15);
      // The right margin has to match the left one of 15, measured from the narrowed content view
      // and not from the table.
      EXPECT_EQ(line->frame().origin.x + line->width(), content - 15);
    }
    EXPECT_EQ(ZuLayoutCheck::textsUnderAccessories(table), "");
  }
}

TEST_F(ZuLocationViewsTest, TheLocationCellShowsItsIconBesideTheText) {
  auto cell = std::make_shared<ZuLocationCell>(UITableViewCellStyle::Default, "location");
  cell->setFrame(CGRect(0, 0, 320, 52));
  EXPECT_FALSE(cell->currentLocation());
  struct Case {
    bool current;
    const char* icon;
    const char* frame;
  } cases[] = {{false, "15,15,22,22", "15,15,22,22"}, {true, "17,15,18,22", "17,15,18,22"}};
  // Both cases run on the same cell, so the second one also proves that setCurrentLocation
  // requests a new layout; without it layoutIfNeeded would leave the first icon's frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    cell->setCurrentLocation(c.current);
    cell->layoutIfNeeded();
    EXPECT_EQ(frameText(*cell->icon()), c.frame);
    EXPECT_EQ(cell->textLabel()->frame().origin.x, 44);
    EXPECT_EQ(cell->textLabel()->width(), 265);
  }
  cell->setSelectedAnimated(true, false);
  // Read straight after the call, without a layout pass, because setSelectedAnimated itself sets
  // this width.
  EXPECT_EQ(cell->textLabel()->width(), 235) << "room for the selection";
}

TEST_F(ZuLocationViewsTest, AnInstructionIsAsHighAsItsTextAndTheRowBelowIt) {
  // Made with no height, so the heights checked below come from the view measuring its own text.
  ZuRouteInstructionView active(CGRect(0, 0, 320, 0), "Turn <b>left</b>", "200 m", "1 min", true);
  ZuRouteInstructionView longer(CGRect(0, 0, 320, 0),
                                "Turn <b>left</b><div style=\"font-size:0.9em\">Destination on the right</div>",
                                "200 m", "1 min", false);
  // The expected positions are built on the measured height, not on a fixed number, so the test
  // does not depend on the font's metrics.
  const CGFloat oneLine = active.calculateHeightOfString("Turn <b>left</b>");
  EXPECT_GT(oneLine, 0);
  EXPECT_EQ(active.height(), oneLine + 48);
  // The web view is oneLine + 3 high, so the distance starts 20 below that height, and 25 are left
  // from there to the view's end at oneLine + 48.
  EXPECT_EQ(active.distance()->frame().origin.y, oneLine + 23);
  EXPECT_EQ(active.distance()->text(), "200 m");
  EXPECT_EQ(active.time()->text(), "1 min");
  EXPECT_NE(active.backgroundColor(), nullptr);
  EXPECT_EQ(longer.backgroundColor(), nullptr) << "inactive: no background";
  EXPECT_GT(longer.height(), active.height()) << "each block measured on its own";
  // The page gets the width between the margins, 320 - 30, written with six decimals.
  EXPECT_NE(active.instruction()->htmlString()->find("width:290.000000px"), std::string::npos);
  EXPECT_EQ(active.instruction()->height(), oneLine + 3);
}

TEST_F(ZuLocationViewsTest, TheDestinationFitsTheScreenWithOrWithoutParking) {
  const CGFloat screen = UIScreen::mainScreen()->bounds().size.width;
  ZuRouteInstructionDestinationView parking(CGRect(0, 0, screen, 80), "Canal desk", true);
  ZuRouteInstructionDestinationView plain(CGRect(0, 0, screen, 80), "Canal desk", false);
  EXPECT_EQ(parking.destinationName()->text(), "Canal desk");
  // The name ends at screen - 81 and the ticket starts at screen - 66, which leaves 15 between
  // them.
  EXPECT_EQ(parking.destinationName()->frame().origin.x + parking.destinationName()->width(), screen - 81)
      << "in points, clear of the ticket";
  // Stops the test here if there is no ticket, since the next line dereferences it.
  ASSERT_TRUE(parking.parkingTicket());
  EXPECT_EQ(parking.parkingTicket()->frame().origin.x, screen - 66);
  EXPECT_FALSE(plain.parkingTicket());
}

}  // namespace
