// The Belrik measurement rows and the Dunmar order row: what each shows of
// a record, with absent and repeated codes.

#include <gtest/gtest.h>

#include "editions/rows/ZuBelrikMeasurementMomentTableViewCell.h"
#include "editions/rows/ZuBelrikMeasurementPointTableViewCell.h"
#include "editions/rows/ZuDunmarOrderTableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/testing/ZuTestRecord.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using Pairs = ZuTestRecord::Pairs;

// The pairs may name one code twice, and their order matters, because the tests below tell the
// first value of a code from the last. The records all share the id {R1}, as no call here passes
// another.
std::shared_ptr<ZuFolderDocumentObject> record(const Pairs& pairs, const std::string& id = "{R1}") {
  return ZuTestRecord::recordWithValues(pairs, id);
}


class ZuMeasurementAndOrderRowsTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the task environment outlives the
  // bundle and the locale.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // The fixed British locale puts the day first, which is why 2026/01/05 is expected as
  // 05/01/2026.
  ZuTestLocale locale_{"Europe/London", "en_GB"};
};

TEST_F(ZuMeasurementAndOrderRowsTest, AMomentShowsAreaCodeAndNameAndTheDateOnly) {
  struct Case {
    const char* name;
    Pairs values;
    const char* area;
    const char* date;
  };
  // The separator stays when either side is empty: a code alone gives "A1 - ", a name alone " -
  // Kitchen". A date that cannot be read, such as "soon", gives an empty label and not the raw
  // text.
  const Case cases[] = {
      {"nothing", {}, " - ", ""},
      {"both", {{"MeasurementAreaCode", "A1"}, {"MeasurementAreaName", "Hall"}, {"MeasurementMomentDate", "2026/01/05"}},
       "A1 - Hall", "05/01/2026"},
      {"a time behind the date", {{"MeasurementMomentDate", "2026/01/05 14:30:00:000"}}, " - ", "05/01/2026"},
      {"no date", {{"MeasurementAreaCode", "A1"}, {"MeasurementMomentDate", "soon"}}, "A1 - ", ""},
      {"the later of a code wins", {{"MeasurementAreaName", "Hall"}, {"MeasurementAreaName", "Kitchen"}}, " - Kitchen",
       ""},
  };
  // One row serves all the cases, as a reused table row would, so the "no date" case also proves
  // that the date of the case before it is cleared.
  auto row = std::make_shared<ZuBelrikMeasurementMomentTableViewCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->setFolderDocumentObject(record(c.values));
    EXPECT_EQ(row->measurementMomentAreaLabel()->text(), c.area);
    EXPECT_EQ(row->measurementMomentDateLabel()->text(), c.date);
  }
}

TEST_F(ZuMeasurementAndOrderRowsTest, APointJoinsItsThreeCodesAndKeepsBothSeparators) {
  auto row = std::make_shared<ZuBelrikMeasurementPointTableViewCell>();
  row->setFolderDocumentObject(record({{"MeasurementLocationCode", "L12"}}));
  EXPECT_EQ(row->measurementLocationCodeLabel()->text(), " - L12 - ");
  row->setFolderDocumentObject(record({{"MeasurementPointProcessSequenceNumber", "3"},
                                       {"MeasurementLocationCode", "L12"},
                                       {"MeasurementPointCode", "P4"},
                                       {"MeasurementPointCode", "P5"}}));
  // Of P4 and P5 the first is shown, whereas the moment row above takes the later of two values.
  EXPECT_EQ(row->measurementLocationCodeLabel()->text(), "3 - L12 - P4") << "the first of a code";
  row->setFolderDocumentObject(record({}));
  EXPECT_EQ(row->measurementLocationCodeLabel()->text(), " -  - ");
}

TEST_F(ZuMeasurementAndOrderRowsTest, AnOrderShowsItsLastOrderCodeOrNothing) {
  auto row = std::make_shared<ZuDunmarOrderTableViewCell>();
  row->setFolderDocumentObject(record({{"OrderCode", "ORD-1"}, {"OrderCode", "ORD-2"}}));
  EXPECT_EQ(row->orderCodeLabel()->text(), "ORD-2");
  // The row still shows ORD-2 here, so a record without an order code has to empty the label, not
  // leave it alone.
  row->setFolderDocumentObject(record({{"OrderName", "Tiles"}}));
  EXPECT_EQ(row->orderCodeLabel()->text(), "");
}

// A list item of height 0 sizes its rows to their content: each row, laid
// out at the height it asks for, shows its labels whole.
TEST_F(ZuMeasurementAndOrderRowsTest, ARowOfAutomaticHeightHoldsItsWholeStack) {
  struct Case {
    const char* name;
    std::shared_ptr<ZuRecordTableViewCell> row;
    std::shared_ptr<UILabel> lowest;
  };
  auto moment = std::make_shared<ZuBelrikMeasurementMomentTableViewCell>();
  moment->setFolderDocumentObject(record({{"MeasurementAreaCode", "A1"}, {"MeasurementMomentDate", "2026/01/05"}}));
  auto point = std::make_shared<ZuBelrikMeasurementPointTableViewCell>();
  point->setFolderDocumentObject(record({{"MeasurementLocationCode", "L12"}}));
  auto order = std::make_shared<ZuDunmarOrderTableViewCell>();
  order->setFolderDocumentObject(record({{"OrderCode", "ORD-1"}}));
  const Case cases[] = {
      {"moment", moment, moment->measurementMomentDateLabel()},
      {"point", point, point->measurementLocationCodeLabel()},
      {"order", order, order->orderCodeLabel()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order counts: the row is asked for its height at width 320, given that height, and laid
    // out before any label frame is read.
    const CGFloat height = c.row->systemLayoutSizeFittingSize({320, 0}).height;
    c.row->setFrame({0, 0, 320, height});
    c.row->layoutIfNeeded();
    // The label's own bounds say nothing of its place in the row, so they are converted to row
    // coordinates before being compared with the height.
    const CGRect label = c.lowest->convertRectToView(c.lowest->bounds(), c.row.get());
    // A label squeezed to nothing would pass the next check, so its height is tested first.
    EXPECT_GT(label.height(), 0);
    // In a row 60 high, for example, the lowest label may end at 50 at the latest.
    EXPECT_LE(label.maxY() + 10, height) << "the margin below as above";
    EXPECT_GE(height, UITableViewCell::kStandardHeight);
  }
}

}  // namespace
