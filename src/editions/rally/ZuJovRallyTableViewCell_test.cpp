// The rally and rally-series rows: what each shows of a record, the active
// mark on the rally's own day, and "-" for a date that does not read.
#include "editions/rally/ZuJovRallyTableViewCell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "editions/rally/ZuJovRallySerieTableViewCell.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSDate.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// The ids and the epoch time are the same for every record built here, so what a row shows can
// differ between cases through the pairs alone.
std::shared_ptr<ZuFolderDocumentObject> record(const Pairs& pairs) {
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, values(pairs));
}

class ZuJovRallyRowsTest : public ::testing::Test {
 protected:
  // Members are constructed in the order they are declared and destroyed in reverse, so the time
  // zone and language are set before the environment and the bundle exist and outlast them both.
  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
};

TEST_F(ZuJovRallyRowsTest, ARallyDatedTodayShowsTheActiveMarkAndOneWithoutAUsableDateReadsADash) {
  // The three dates come from the environment's clock rather than from literals, so they keep
  // their relation to "now" whatever that clock reads.
  const std::string today = NSDate::toDate(env_.wallNow());
  const std::string tomorrow = NSDate::toDate(env_.wallNow() + 24h);
  const std::string yesterday = NSDate::toDate(env_.wallNow() - 24h);
  struct Case {
    const char* name;
    Pairs pairs;
    bool active;
    bool dash;
  };
  // Active and dash are separate outcomes: tomorrow and yesterday are readable dates, so they show
  // neither the mark nor a dash. A time after the date must not stop the day from matching, and a
  // day-first date such as 16-12-2026 counts as unreadable, just like a missing one.
  for (const Case& c : std::vector<Case>{{"today", {{"RallyDate", today}}, true, false},
                                         {"today with a time", {{"RallyDate", today + " 23:59:00:000"}}, true, false},
                                         {"tomorrow", {{"RallyDate", tomorrow}}, false, false},
                                         {"yesterday", {{"RallyDate", yesterday}}, false, false},
                                         {"unreadable", {{"RallyDate", "16-12-2026"}}, false, true},
                                         {"without a date", {}, false, true}}) {
    SCOPED_TRACE(c.name);
    ZuJovRallyTableViewCell row("Rallies");
    row.setFolderDocumentObject(record(c.pairs));
    EXPECT_EQ(!row.rallyIsActiveView()->isHidden(), c.active);
    EXPECT_EQ(row.rallyDateLabel()->text() == "-", c.dash) << row.rallyDateLabel()->text();
    // Catches a label left blank, which the comparison with "-" would accept for the readable
    // dates.
    EXPECT_FALSE(row.rallyDateLabel()->text().empty());
  }
}

// RallyName is given twice to pin down duplicates: the row must show "Spring run", the later
// value, and not "Old name".
TEST_F(ZuJovRallyRowsTest, TheRallyRowShowsNameRouteAndProviderTheLastValueOfACodeCounting) {
  ZuJovRallyTableViewCell row("Rallies");
  row.setFolderDocumentObject(record({{"RallyName", "Old name"},
                                      {"RallyName", "Spring run"},
                                      {"RouteName", "Veluwe loop"},
                                      {"RallyProviderName", "Classic Car Club East"}}));
  EXPECT_EQ(row.rallyNameLabel()->text(), "Spring run");
  EXPECT_EQ(row.rallyLocationLabel()->text(), "Veluwe loop");
  EXPECT_EQ(row.rallyProviderLabel()->text(),
            ZuVapraSettings::localizedString("JovRallyProviderPrefix") + " Classic Car Club East");
  EXPECT_EQ(row.rallyIsActiveLabel()->text(), ZuVapraSettings::localizedString("JovActive"));
  EXPECT_EQ(row.reuseIdentifier(), "Rallies");
  // The labels sit inside the row, the provider line at its foot.
  EXPECT_LE(row.rallyNameLabel()->frame().maxX(), row.frame().width());
  EXPECT_LE(row.rallyProviderLabel()->frame().maxY(), ZuJovRallyTableViewCell::kRowHeight);
  // Strictly greater, so the provider line may not even touch the location label above it.
  EXPECT_GT(row.rallyProviderLabel()->frame().minY(), row.rallyLocationLabel()->frame().maxY());
}

// The missing provider still leaves the prefix with its trailing space, because the row joins the
// two without checking for an empty name. An absent region gives an empty text, not a dash as with
// the rally date.
TEST_F(ZuJovRallyRowsTest, ASeriesWithoutRegionHasAnEmptyLocationAndStillThePrefix) {
  ZuJovRallySerieTableViewCell row("Series");
  row.setFolderDocumentObject(record({{"RallySeriesName", "Classic cup"}}));
  EXPECT_EQ(row.rallySerieNameLabel()->text(), "Classic cup");
  EXPECT_EQ(row.rallySerieLocationLabel()->text(), "");
  EXPECT_EQ(row.rallySerieProviderNameLabel()->text(), ZuVapraSettings::localizedString("JovRallyProviderPrefix") + " ");
  // The same row is filled a second time, as happens when a table reuses its cells, so the new
  // values must replace those of the first record.
  row.setFolderDocumentObject(record({{"RallySeriesName", "Classic cup"}, {"RegionName", "Gelderland"},
                                      {"RallyProviderName", "Classic Car Club East"}}));
  EXPECT_EQ(row.rallySerieLocationLabel()->text(), "Gelderland");
  EXPECT_EQ(row.rallySerieProviderNameLabel()->text(),
            ZuVapraSettings::localizedString("JovRallyProviderPrefix") + " Classic Car Club East");
}

}  // namespace
