// The rally model: building from the record, the ranking lock, the landmark
// order and time bonus, the drive clock, and what an archive keeps.
#include "editions/rally/ZuJovRally.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "editions/rally/ZuJovRoute.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSDate.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// `coded` landmarks with codes C0, C1, ... and `uncoded` navigation pages before them.
std::shared_ptr<ZuJovRally> rallyWithCodedNodes(int coded, const std::string& percentage, int uncoded = 0) {
  // Uncoded pages come first, so the landmark with coded index i stands at position uncoded + i in
  // the route.
  Values items;
  for (int i = 0; i < uncoded; ++i) items.push_back(nodeItem({{"RouteNodeType", "0"}}));
  for (int i = 0; i < coded; ++i) items.push_back(landmark("C" + std::to_string(i), 10));
  Pairs codes = {{"RallyId", "{R1}"}};
  // An empty percentage leaves the value out of the record, which brings in the default of 80. A
  // "0" is written and counts as a real zero.
  if (!percentage.empty()) codes.push_back({"RallyScoresLockPercentage", percentage});
  return ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(codes, items));
}

std::shared_ptr<ZuJovRally> archivedAndReadBack(const ZuJovRally& rally) {
  // The archiver is given a shared object, so the const rally is copied first and stays untouched.
  // The result is null if the archive does not give back a ZuJovRally.
  auto copy = std::make_shared<ZuJovRally>(rally);
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(ZuValue(copy)))
      .objectOfClass<ZuJovRally>();
}

// The fixed locale and time zone and the controlled clock make times of day such as the 10:00
// release the same on every machine.
class ZuJovRallyTest : public ::testing::Test {
 protected:
  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(ZuJovRallyTest, TheLockIndexIsTheCodedShareFlooredInDoublePrecision) {
  struct Case {
    int coded;
    std::string percentage;
    std::int64_t lockIndex;
  };
  // With 3 coded nodes, 80 % is 2.4 and floors to 2; with 1 it is 0.8 and floors to 0. The rows
  // for 29 and 57 pin the order of the arithmetic: 29 / 100 * 100 gives 28.999999999999996 in
  // double and floors to 28, whereas multiplying first would give 29.
  for (const Case& c : std::vector<Case>{{10, "", 8},
                                         {3, "", 2},
                                         {1, "", 0},
                                         {5, "0", 0},
                                         {10, "100", 10},
                                         {29, "100", 28},
                                         {57, "100", 56},
                                         {0, "", 0}}) {
    SCOPED_TRACE(std::to_string(c.coded) + " coded at " + (c.percentage.empty() ? "80" : c.percentage) + " %");
    EXPECT_EQ(rallyWithCodedNodes(c.coded, c.percentage)->rallyRankingUnavailableFromIndex, c.lockIndex);
  }
}

TEST_F(ZuJovRallyTest, UncodedNodesCountMinusOneAndNeverTowardsTheLock) {
  auto rally = rallyWithCodedNodes(10, "", 4);
  // The share is taken of the 10 coded nodes. Counting all 14 would give 11.2 and a lock index of
  // 11.
  EXPECT_EQ(rally->rallyRankingUnavailableFromIndex, 8);
  EXPECT_EQ(rally->rallyRouteNodeCount, 4) << "the navigation pages";
  const auto& nodes = rally->route->routeNodes;
  ASSERT_EQ(nodes.size(), 14u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i]->routeNodeWithCodeIndex, -1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(nodes[4 + i]->routeNodeWithCodeIndex, i);
  // An uncoded node entered (as the run screen never does) keeps the ranking.
  advanceToTimeOfDay(env_, 9, 0, 0);
  // At nine in the morning a coded index of 8 or more would lock the ranking; the -1 of an uncoded
  // node lies below the lock index.
  rally->updateRankingAvailableStateWithRouteNode(nodes[0]);
  EXPECT_TRUE(rally->isRankingAvailable());
}

TEST_F(ZuJovRallyTest, TheRankingLocksAtTheLockIndexUntilTheReleaseTimeOfDay) {
  struct Case {
    const char* name;
    int coded;
    std::string percentage;
    int hour, minute;
    std::vector<int> entered;  // coded indexes, in order
    bool available;
  };
  // A code locks the ranking when its coded index has reached the lock index and the time is
  // before the default release at 10:00. At 10 nodes and 80 % the lock index is 8, so index 7
  // passes and index 8 locks at 9:59 but not at 10:00 sharp.
  for (const Case& c : std::vector<Case>{
           {"10 at 80 %, indexes 0 to 7", 10, "", 9, 0, {0, 1, 2, 3, 4, 5, 6, 7}, true},
           {"10 at 80 %, index 8 before 10:00", 10, "", 9, 59, {0, 8}, false},
           {"10 at 80 %, index 8 from 10:00", 10, "", 10, 0, {8}, true},
           {"10 at 80 %, index 9 in the afternoon", 10, "", 15, 30, {9}, true},
           {"1 at 80 %, the first code", 1, "", 8, 0, {0}, false},
           {"5 at 0 %, the first code", 5, "0", 8, 0, {0}, false},
           {"29 at 100 %, index 27", 29, "100", 8, 0, {27}, true},
           {"29 at 100 %, index 28", 29, "100", 8, 0, {28}, false},
       }) {
    SCOPED_TRACE(c.name);
    // A fresh clock for each case, since the table goes from 15:30 back to 8:00.
    ZuTaskEnvironment env;
    advanceToTimeOfDay(env, c.hour, c.minute, 0);
    auto rally = rallyWithCodedNodes(c.coded, c.percentage);
    // These rallies have no uncoded pages, so the coded index is also the position in the route.
    for (int index : c.entered) rally->updateRankingAvailableStateWithRouteNode(rally->route->routeNodes[index]);
    EXPECT_EQ(rally->isRankingAvailable(), c.available);
  }
}

TEST_F(ZuJovRallyTest, ALockedRankingIsReleasedByALaterCodeFromTheReleaseTime) {
  advanceToTimeOfDay(env_, 9, 30, 0);
  auto rally = rallyWithCodedNodes(10, "");
  // Index 8 is the first that locks, and 9:30 is before the release.
  rally->updateRankingAvailableStateWithRouteNode(rally->route->routeNodes[8]);
  EXPECT_FALSE(rally->isRankingAvailable());
  advanceToTimeOfDay(env_, 10, 5, 0);
  rally->updateRankingAvailableStateWithRouteNode(rally->route->routeNodes[9]);
  EXPECT_TRUE(rally->isRankingAvailable());
  // Without a release time the lock always releases.
  rally = rallyWithCodedNodes(10, "");
  // Ten past midnight lies before the default release and index 9 is past the lock index, so with
  // the default time still set this code would lock the ranking.
  rally->rallyScoresReleaseTime.reset();
  advanceToTimeOfDay(env_, 0, 10, 0);
  rally->updateRankingAvailableStateWithRouteNode(rally->route->routeNodes[9]);
  EXPECT_TRUE(rally->isRankingAvailable());
}

// Interval 00:30:00 with 50, delay 1 00:45:00 with 30, delay 2 absent, delay 3 01:00:00 with 10.
Value bandedLandmark(const std::string& code) {
  // The second delay has a bonus but no interval, so its 20 must not turn up in a score: with a
  // base of 100, the results are 150, 130, 110 and 100, without a 120.
  return nodeItem({{"RouteNodeType", "7"},
                   {"RouteNodeCode", code},
                   {"RouteNodeScore", "100"},
                   {"RouteNodeInterval", "00:30:00"},
                   {"RouteNodeBonus", "50"},
                   {"RouteNodeDelayInterval1", "00:45:00"},
                   {"RouteNodeDelayBonus1", "30"},
                   {"RouteNodeDelayBonus2", "20"},
                   {"RouteNodeDelayInterval3", "01:00:00"},
                   {"RouteNodeDelayBonus3", "10"}});
}

TEST_F(ZuJovRallyTest, TheTimeBonusIsTheFirstBandStrictlyAboveTheTimeSinceThePreviousLandmark) {
  struct Case {
    ZuDuration since;
    std::int64_t score;
  };
  // At 20 minutes the 30-minute band applies, 100 + 50. At exactly 30 it no longer does and the
  // 45-minute band gives 130; at exactly 45 the 60-minute band gives 110. From 60 minutes on, only
  // the base score is left. The row one millisecond short of 30 minutes shows that the time is not
  // rounded to seconds.
  for (const Case& c : std::vector<Case>{{20min, 150},
                                         {30min - 1ms, 150},
                                         {30min, 130},
                                         {45min, 110},
                                         {50min, 110},
                                         {60min, 100},
                                         {5h, 100}}) {
    SCOPED_TRACE(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(c.since).count()) + " ms");
    ZuTaskEnvironment env;
    auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({}, {bandedLandmark("L1")}));
    // No landmark has been completed yet, so the start of the rally is the moment the bonus is
    // measured from.
    rally->start();
    env.advanceClock(c.since);
    EXPECT_EQ(rally->getScoreWithRouteNode(rally->getRouteNodeWithCode("L1")), c.score);
  }
}

TEST_F(ZuJovRallyTest, LandmarkOrderDecidesTheBonusAndTheRefusal) {
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(
      {}, {bandedLandmark("L1"), nodeItem({{"RouteNodeType", "1"}, {"RouteNodeCode", "P1"}}), bandedLandmark("L2"),
           bandedLandmark("L3")}));
  rally->start();
  env_.advanceClock(10min);
  // The first landmark's bonus measures the time since the start.
  EXPECT_TRUE(rally->hasCompletedPreviousLandmarkWithRouteNodeCode("L1"));
  // Ten minutes fall in the first band, 100 + 50. Asking for the score does not finish the node,
  // so L1 still counts as skipped when L2 is asked about next.
  EXPECT_EQ(rally->getScoreWithRouteNode(rally->getRouteNodeWithCode("L1")), 150);
  // L2 after the skipped L1: its score alone.
  EXPECT_FALSE(rally->isEligibleWithRouteNodeCode("L2"));
  EXPECT_EQ(rally->getScoreWithRouteNode(rally->getRouteNodeWithCode("L2")), 100);
  // Finished directly, without scoring, which leaves L1 and L2 open behind a completed later
  // landmark.
  rally->getRouteNodeWithCode("L3")->setFinished();
  EXPECT_TRUE(rally->hasCompletedLatterLandmarkWithRouteNodeCode("L1")) << "the caller refuses L1";
  EXPECT_FALSE(rally->hasCompletedLatterLandmarkWithRouteNodeCode("L3"));
  // An unknown code gets a harmless answer from both order checks, so they do not tell a caller
  // that the code exists; that needs getRouteNodeWithCode.
  EXPECT_FALSE(rally->hasCompletedLatterLandmarkWithRouteNodeCode("NONE"));
  EXPECT_TRUE(rally->hasCompletedPreviousLandmarkWithRouteNodeCode("NONE"));
  // Other node types score nothing here; codes are found ignoring case, ordered exactly.
  EXPECT_EQ(rally->getScoreWithRouteNode(rally->getRouteNodeWithCode("p1")), 0);
  EXPECT_EQ(rally->getScoreWithRouteNode(nullptr), 0);
  // Position 2, since the photo point stands between the two landmarks.
  EXPECT_EQ(rally->getRouteNodeWithCode("l2"), rally->route->routeNodes[2]);
  // L3 is finished, so "L1" gives true above, yet "l1" is treated like an unknown code. Callers
  // have to pass the code as the node holds it, not as somebody typed it.
  EXPECT_FALSE(rally->hasCompletedLatterLandmarkWithRouteNodeCode("l1"));
  EXPECT_EQ(rally->getRouteNodeWithCode("XX"), nullptr);
}

TEST_F(ZuJovRallyTest, ARallyReadBackFromItsArchiveGivesTheNextLandmarkNoTimeBonus) {
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(
      *rallyRecord({{"RallyId", "{R1}"}, {"RallyName", "Voorjaarsrit"}, {"RallyDate", "2026/12/16"},
                    {"RallyTextNL", "Tekst"}, {"RallyCarOfDayMode", "2"}},
                   {bandedLandmark("L1"), bandedLandmark("L2")}));
  rally->start();
  env_.advanceClock(5min);
  auto first = rally->getRouteNodeWithCode("L1");
  // Score first, completion date last: the score measures the time since the previous landmark,
  // and a date set beforehand would make that time zero.
  first->routeNodeObtainedScore = rally->getScoreWithRouteNode(first);
  first->setFinished();
  rally->updatePreviousLandmarkCompletionDate();
  EXPECT_EQ(first->routeNodeObtainedScore, 150);

  auto back = archivedAndReadBack(*rally);
  ASSERT_TRUE(back);
  // The completion date is the one part of the running state that does not survive the archive;
  // the score, the finished nodes and the clock checked below do.
  EXPECT_FALSE(back->rallyPreviousLandmarkCompletionDate);
  EXPECT_EQ(back->rallyName, "Voorjaarsrit");
  EXPECT_EQ(back->rallyText.nl, "Tekst");
  EXPECT_EQ(back->rallyCarOfDayMode, 2);
  EXPECT_EQ(back->rallyDate, rally->rallyDate);
  EXPECT_EQ(back->rallyState, ZuJovRally::kRunning);
  // The maximum counts each landmark with its first-band bonus: 2 * (100 + 50).
  EXPECT_EQ(back->rallyMaximumScore, 300);
  // With the start date kept, time goes on counting from the same moment after the rally is read
  // back.
  EXPECT_EQ(back->rallyDurationStartDate, rally->rallyDurationStartDate);
  EXPECT_TRUE(back->getRouteNodeWithCode("L1")->isFinished());
  EXPECT_EQ(back->getRouteNodeWithCode("L1")->routeNodeObtainedScore, 150);
  env_.advanceClock(5min);
  // L1 is finished and the gap is short, which would normally give 150. Without a previous
  // completion date there is nothing to measure from, so the base score stands alone.
  EXPECT_EQ(back->getScoreWithRouteNode(back->getRouteNodeWithCode("L2")), 100) << "no bonus after a restart";
  back->updatePreviousLandmarkCompletionDate();
  EXPECT_TRUE(back->rallyPreviousLandmarkCompletionDate) << "its completion sets the time again";
}

TEST_F(ZuJovRallyTest, PauseAndResumeKeepWholeSecondsOfEachClosedInterval) {
  auto rally = rallyWithCodedNodes(1, "");
  EXPECT_EQ(rally->rallyState, ZuJovRally::kNotStarted);
  rally->start();
  env_.advanceClock(10700ms);
  // The open interval counts in whole seconds, rounded down from 10.7.
  EXPECT_EQ(rally->getRallyDurationFromCurrentDurationStartDate(), 10);
  rally->togglePause();
  // Pausing adds the interval's whole seconds to the stored total and drops the fraction for good,
  // so every pause can cost up to a second.
  EXPECT_EQ(rally->rallyDurationInSeconds, 10);
  EXPECT_FALSE(rally->rallyDurationStartDate);
  env_.advanceClock(30s);
  EXPECT_EQ(rally->getRallyDurationInSeconds(), 10) << "paused";
  EXPECT_EQ(rally->getRallyDurationFromCurrentDurationStartDate(), 0);
  rally->togglePause();
  env_.advanceClock(2600ms);
  // The stored 10 plus 2 whole seconds of the open 2.6 s interval.
  EXPECT_EQ(rally->getRallyDurationInSeconds(), 12);
  // Two toggles in a row close that interval and open a new one at once, so the 0.6 s is not
  // carried over.
  rally->togglePause();
  rally->togglePause();
  env_.advanceClock(900ms);
  rally->stop();
  // The clock ran for 14.2 s in all. Each interval is floored by itself, 10 + 2 + 0, where
  // flooring the sum would give 14.
  EXPECT_EQ(rally->rallyDurationInSeconds, 12) << "0.7 + 0.6 + 0.9 s are dropped";
  EXPECT_EQ(rally->rallyState, ZuJovRally::kFinished);
  EXPECT_FALSE(rally->rallyDurationStartDate);
}

TEST_F(ZuJovRallyTest, ARecordWithoutRallyCodesStillGivesARallyWithTheDefaults) {
  advanceToTimeOfDay(env_, 8, 15, 0);
  // The record holds one value that is no rally code. The rally still gets a route, empty but not
  // null, so callers can walk its nodes without checking for one.
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(
      ZuFolderDocumentObject("{D}", "{R}", std::chrono::system_clock::time_point{}, {value("Other", "x")}));
  EXPECT_FALSE(rally->rallyId);
  ASSERT_TRUE(rally->route);
  EXPECT_TRUE(rally->route->routeNodes.empty());
  EXPECT_EQ(rally->rallyMaximumScore, 0);
  EXPECT_EQ(rally->rallyScoresLockPercentage, 80);
  EXPECT_TRUE(rally->isRankingAvailable());
  ASSERT_TRUE(rally->rallyVotingStartTime);
  // The default times are times of day placed on the current date, voting from 13:00 and the score
  // release at 10:00.
  EXPECT_EQ(NSDate::toDateTime(*rally->rallyVotingStartTime), NSDate::toDate(env_.wallNow()) + " 13:00:00:000");
  EXPECT_EQ(NSDate::toDateTime(*rally->rallyScoresReleaseTime), NSDate::toDate(env_.wallNow()) + " 10:00:00:000");

  // Times from the record fall on today; unreadable ones and numbers give absent and 0.
  rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(
      {{"RallyVotingStartTime", "14:30:00"}, {"RallyScoresReleaseTime", "later"},
       {"RallyScoresLockPercentage", "x"}, {"RallyDate", "16-12-2026"}, {"RallyName", "A"}, {"RallyName", "B"}},
      {}));
  EXPECT_EQ(NSDate::toDateTime(*rally->rallyVotingStartTime), NSDate::toDate(env_.wallNow()) + " 14:30:00:000");
  // A value that is present but unreadable does not fall back to the default of 10:00. It leaves
  // no release time, and then the lock always releases.
  EXPECT_FALSE(rally->rallyScoresReleaseTime);
  // Likewise 0 and not the default 80, which puts the lock index at the first coded node.
  EXPECT_EQ(rally->rallyScoresLockPercentage, 0);
  // The day-first form with dashes leaves the date absent and does not stop the rest of the record
  // from being read.
  EXPECT_FALSE(rally->rallyDate);
  EXPECT_EQ(rally->rallyName, "B") << "the later value wins";
}

}  // namespace
