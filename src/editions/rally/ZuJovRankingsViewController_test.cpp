// The rankings: which rally's ranking opens when (the public flag, the
// rally's day and its release time on the virtual clock), the categories a
// rally's car-of-the-day mode gives, and the road from the run screen with
// a rally id.
#include "editions/rally/ZuJovRankingsViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "runtime/NSDate.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// The ids and the creation time are fixed, because the open check reads nothing but the property
// values given in the pairs.
std::shared_ptr<ZuFolderDocumentObject> rankedRally(const Pairs& pairs) {
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{RALLY}", std::chrono::system_clock::time_point{},
                                                  values(pairs));
}

// Flattens a config to "rule=title" entries joined by spaces, so that one string comparison checks
// the number, order, rules and titles of the tabs. An absent rule or title shows as empty text.
std::string tabs(const ZuFolderDocumentObjectsTableViewConfig& config) {
  std::string out;
  for (const auto& item : config.configItems) {
    out += (out.empty() ? "" : " ") + item->ruleCode.value_or("") + "=" + item->configItemDisplayName.value_or("");
  }
  return out;
}

// Titles are expected as their localization keys. The last tab's rule ends in "Cabriolet" while
// its key ends in "Cabrio", so the two cannot be derived from each other.
const char* const kFourTabs =
    "AppRallyRankingOverall=JovRankingTypeOverall AppRallyRankingCool=JovRankingTypeCool "
    "AppRallyRankingClassic=JovRankingTypeClassic AppRallyRankingCabriolet=JovRankingTypeCabrio";
const char* const kClassicTab = "AppRallyRankingClassic=JovRankingTypeClassic";

// Shows the screen and calls the open check through the callback stored in its config, as a row
// would, so the wiring is tested along with the decision. The check takes its time from the main
// run loop, which is why the tests move the clock of env_ to choose the outcome.
class ZuJovRankingsViewControllerTest : public ZuSignInTest {
 protected:
  // A rankings screen on the series, shown, and its rallies item.
  std::shared_ptr<ZuJovRankingsViewController> shownRankings() {
    auto rankings = std::make_shared<ZuJovRankingsViewController>();
    show(rankings);
    return rankings;
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> ralliesItem(
      const ZuJovRankingsViewController& rankings) {
    // Goes from the series item to its rallies config and that config's single item. This holds
    // only for a screen shown without a rally id; with one, the first item is a ranking tab, which
    // has no config below it.
    return rankings.folderDocumentObjectsTableView()->config()->configItems.front()->config->configItems.front();
  }
  // Runs the rallies item's open check; the alert shown is dismissed.
  bool opens(ZuJovRankingsViewController& rankings, const Pairs& pairs) {
    auto item = ralliesItem(rankings);
    // The item is passed to its own callback, so tabs swapped in by a public ranking stay visible
    // on it afterwards.
    const bool opened = item->onShouldOpenFolderDocumentObject(rankedRally(pairs), *item);
    const bool alerted = alert() == " / JovRankingUnavailable";
    // Exactly one of the two must happen: a refusal shows the alert, an opening shows none. The
    // alert has an empty title, hence the text starting with " / ".
    EXPECT_NE(opened, alerted);
    // An alert left standing would be read again by the next call, and a ranking that opens would
    // then seem to have alerted.
    if (auto shown = ZuUIDriver::presentedAlert()) shown->dismissViewControllerAnimatedCompletion(false, nullptr);
    env_.runUntilIdle();
    return opened;
  }
};

TEST_F(ZuJovRankingsViewControllerTest, TheRankingOfTodayOpensFromItsReleaseTime) {
  advanceToTimeOfDay(env_, 14, 29, 0);
  // Read after the clock is set, so that the rally's day and the current day agree.
  const std::string today = NSDate::toDate(env_.wallNow());
  const Pairs released{{"RallyDate", today}, {"RallyScoresReleaseTime", "14:30:00:000"}};
  auto rankings = shownRankings();
  EXPECT_FALSE(opens(*rankings, released)) << "14:29";
  // The release minute itself must count: 14.3 against 14.3 opens, where 14.29 did not.
  advanceToTimeOfDay(env_, 14, 30, 0);
  EXPECT_TRUE(opens(*rankings, released)) << "14:30";
  advanceToTimeOfDay(env_, 23, 59, 0);
  EXPECT_TRUE(opens(*rankings, released)) << "23:59";
}

TEST_F(ZuJovRankingsViewControllerTest, ThePublicFlagTheDayAndTheReleaseTimeDecide) {
  // At nine in the morning, 24 hours either way land on the neighbouring days, even if a clock
  // change shifts them by an hour.
  advanceToTimeOfDay(env_, 9, 0, 0);
  const std::string today = NSDate::toDate(env_.wallNow());
  const std::string yesterday = NSDate::toDate(env_.wallNow() - 24h);
  const std::string tomorrow = NSDate::toDate(env_.wallNow() + 24h);
  struct Case {
    const char* name;
    Pairs pairs;
    bool opens;
  };
  // The clock stands at 9.00 in the check's terms. A release at 09:01 gives 9.01 and stays closed,
  // while a missing or unreadable one counts as 0 and opens. Yesterday's 23:00 release is not
  // consulted, since an earlier day decides first.
  const std::vector<Case> cases{
      {"yesterday", {{"RallyDate", yesterday}, {"RallyShowPublicRanking", "false"}}, true},
      {"yesterday, released at night", {{"RallyDate", yesterday}, {"RallyScoresReleaseTime", "23:00:00:000"}}, true},
      {"tomorrow", {{"RallyDate", tomorrow}}, false},
      {"tomorrow, public", {{"RallyDate", tomorrow}, {"RallyShowPublicRanking", "true"}}, true},
      {"tomorrow, public as a number", {{"RallyDate", tomorrow}, {"RallyShowPublicRanking", " 1"}}, true},
      {"today without a release time", {{"RallyDate", today}}, true},
      {"today with an empty release time", {{"RallyDate", today}, {"RallyScoresReleaseTime", ""}}, true},
      {"today with an unreadable release time", {{"RallyDate", today}, {"RallyScoresReleaseTime", "noon"}}, true},
      {"today, released later", {{"RallyDate", today}, {"RallyScoresReleaseTime", "09:01:00:000"}}, false},
      {"no date", {{"RallyScoresReleaseTime", "00:00:00:000"}}, false},
      {"an unreadable date", {{"RallyDate", "16-12-2026"}}, false},
  };
  // One screen can serve all cases, because the stored mode changes the tabs but not whether a
  // rally opens.
  auto rankings = shownRankings();
  for (const auto& c : cases) {
    // Names the case in a failure message, as all cases share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opens(*rankings, c.pairs), c.opens);
  }
}

TEST_F(ZuJovRankingsViewControllerTest, APublicRankingsModeChoosesTheTabsUntilTheNextPublicRanking) {
  const std::string lastYear = NSDate::toDate(env_.wallNow() - 24h * 365);
  auto rankings = shownRankings();
  // The item is kept for the whole test, while its config pointer is replaced by public rankings;
  // each look at the tabs therefore goes through the item again.
  auto item = ralliesItem(*rankings);
  EXPECT_EQ(tabs(*item->config), kClassicTab) << "from the series: mode 0";

  EXPECT_TRUE(opens(*rankings, {{"RallyDate", lastYear}, {"RallyShowPublicRanking", "YES"},
                                {"RallyCarOfDayMode", "1"}}));
  EXPECT_EQ(rankings->selectedRallyCarOfDayMode(), 1);
  EXPECT_EQ(tabs(*item->config), kFourTabs);
  for (const auto& tab : item->config->configItems) {
    EXPECT_EQ(tab->tableViewCellType, 71);
    EXPECT_EQ(tab->maxRowCount, 1000);
    EXPECT_TRUE(tab->disallowFolderDocumentObjectGet);
    EXPECT_FALSE(tab->hasSearch);
  }
  // A past rally that is not public keeps the tabs of the last public one.
  EXPECT_TRUE(opens(*rankings, {{"RallyDate", lastYear}}));
  EXPECT_EQ(tabs(*item->config), kFourTabs);
  // A public one without a number has mode 0.
  EXPECT_TRUE(opens(*rankings, {{"RallyDate", lastYear}, {"RallyShowPublicRanking", "true"},
                                {"RallyCarOfDayMode", "many"}}));
  EXPECT_EQ(tabs(*item->config), kClassicTab);

  // A fresh screen shows the past rally with one tab.
  auto fresh = shownRankings();
  EXPECT_TRUE(opens(*fresh, {{"RallyDate", lastYear}}));
  EXPECT_EQ(tabs(*ralliesItem(*fresh)->config), kClassicTab);
}

TEST_F(ZuJovRankingsViewControllerTest, WithARallyIdTheRallysRankingShowsAtOnce) {
  auto rankings = std::make_shared<ZuJovRankingsViewController>();
  // Has to come before the screen is shown, because the config is chosen by whether the id is
  // empty.
  rankings->setRallyId("{R1}");
  show(rankings);
  const auto& config = rankings->folderDocumentObjectsTableView()->config();
  EXPECT_EQ(tabs(*config), kClassicTab);
  ASSERT_TRUE(config->parentFolderDocumentObject);
  EXPECT_EQ(config->parentFolderDocumentObject->folderDocumentObjectId(), "{R1}");
  // The direct road does not go through the open check, so no date or public flag is asked for and
  // no alert can come from it.
  EXPECT_EQ(alert(), "none");

  auto series = shownRankings();
  const auto& top = series->folderDocumentObjectsTableView()->config();
  EXPECT_EQ(top->title.value_or(""), "Series");
  EXPECT_EQ(top->configItems.front()->ruleCode.value_or(""), "AppActiveRallySeries");
  EXPECT_EQ(ralliesItem(*series)->ruleCode.value_or(""), "AppRalliesForSeries");
  EXPECT_EQ(ralliesItem(*series)->sortedByDocumentPropertyCode.value_or(""), "RallyDate");
  EXPECT_EQ(ralliesItem(*series)->sortDirection, 0);
}

}  // namespace
