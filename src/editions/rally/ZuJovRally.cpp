/*
 * Turns a rally record into a rally with its route, nodes and questions, then answers scoring,
 * timing and ranking queries from that state. The constructor goes through the record's coded
 * values twice, once for the rally's own fields and once in processRoute, which descends into
 * nodes and questions; only then can it derive the maximum score, the node count and the lock
 * index. Scoring combines the finished state of the landmarks in route order with
 * rallyPreviousLandmarkCompletionDate, so a landmark has to be scored before that date moves on.
 * The two archive methods at the end mirror each other key by key.
 */
#include "editions/rally/ZuJovRally.h"

#include <cmath>
#include <limits>

#include "editions/rally/ZuJovRoute.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovRouteQuestion.h"
#include "editions/rally/ZuJovRouteRecordCodes.h"
#include "editions/rally/ZuJovSum.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuLocalTime.h"

namespace {

// Registers the decoder while the program's static objects are set up, under the same text that
// className() returns. The two must stay equal.
const NSKeyedUnarchiver::Registration kZuJovRally("ZuJovRally", &ZuJovRally::initWithCoder);

ZuJovRally::time_point rallyNow() { return NSRunLoop::mainRunLoop()->wallNow(); }

// Today at the hour, on the device's calendar and in its time zone.
std::optional<ZuJovRally::time_point> todayAtHour(int hour) {
  // The calendar day is kept and the fields below the hour are cleared, so the result lies exactly
  // on the hour and not at the current minute of it.
  ZuLocalTime today = ZuLocalTime::fromDate(rallyNow());
  today.hour = hour;
  today.minute = 0;
  today.second = 0;
  today.millisecond = 0;
  return today.toDate();
}

// An absent value reads as empty text, so the number and date parsers below need no case of their
// own for it.
std::string textOf(const ZuFolderDocumentObjectPropertyValue& value) {
  return value.documentPropertyValue().value_or("");
}

bool isLandmark(const std::shared_ptr<ZuJovRouteNode>& node) {
  return node && node->routeNodeType == ZuJovRouteNode::kLandmark;
}

// A node without a code matches nothing, not even an empty code. The landmark queries rely on this
// when they are asked about a node that has no code.
bool hasExactCode(const ZuJovRouteNode& node, const std::string& code) {
  return node.routeNodeCode && *node.routeNodeCode == code;
}

std::string lowerCased(std::string text) {
  for (char& c : text) {
    // Only the ASCII letters change; the bytes of other characters stay as they are, so UTF-8 text
    // is not damaged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// "HH.mm" of the time read as a number: 09:45 gives 9.45.
float hourAndMinuteNumber(ZuJovRally::time_point time) {
  // Minutes have two digits, so these numbers sort like clock times: 09:05 gives 9.05, below the
  // 9.45 of 09:45. They are good for comparing only; their difference is not a duration.
  return NSString::floatValue(NSDate::stringWithDateFormat(time, "HH.mm"));
}

std::optional<ZuJovRally::time_point> decodeRallyDate(NSKeyedUnarchiver& coder, const char* key) {
  return coder.decodeObjectOfClassForKey<ZuValue::Date>(key);
}

}  // namespace

ZuJovRally::ZuJovRally(const ZuFolderDocumentObject& folderDocumentObject) {
  // The defaults come before the loop so that a value in the record replaces them, and a record
  // that lacks the code keeps them.
  rallyVotingStartTime = todayAtHour(13);
  rallyScoresReleaseTime = todayAtHour(10);
  rallyScoresLockPercentage = kDefaultScoresLockPercentage;
  const Values& values = folderDocumentObject.documentPropertyValues();
  // Values may come in any order. When a code occurs twice the later value wins, since each match
  // simply assigns.
  for (const auto& value : values) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    const std::optional<std::string>& text = value->documentPropertyValue();
    if (code == "RallyCode") {
      rallyCode = text;
    } else if (code == "RallyId") {
      rallyId = text;
    } else if (code == "RallyDate") {
      rallyDate = NSString::toDate(textOf(*value));
    } else if (code == "RallyName") {
      rallyName = text;
    } else if (code == "RallySeriesId") {
      rallySeriesId = text;
    } else if (code == "RallyCarOfDayMode") {
      rallyCarOfDayMode = ZuJovRouteRecordCodes::integer32Of(textOf(*value));
    } else if (code == "RouteId") {
      routeId = text;
    } else if (code == "RallyVotingStartTime") {
      rallyVotingStartTime = NSString::toTime(textOf(*value));
    } else if (code == "RallyScoresReleaseTime") {
      rallyScoresReleaseTime = NSString::toTime(textOf(*value));
    } else if (code == "RallyScoresLockPercentage") {
      rallyScoresLockPercentage = ZuJovRouteRecordCodes::integerOf(textOf(*value));
    } else if (code.starts_with("RallyText")) {
      // The 9 is the length of "RallyText"; what follows it picks the text variant. A suffix for
      // which withSuffix gives no variant is skipped.
      if (auto* variant = rallyText.withSuffix(std::string_view(code).substr(9))) *variant = text;
    }
  }
  // Has to run before the loop over nodes() below, which would otherwise find no route and leave
  // the maximum score, the node count and the lock index at 0.
  processRoute(values);
  rallyCurrentRouteNodeIndex = 1;
  rallyActiveRouteNodeIndex = 1;
  rallyCurrentScore = 0;
  rallyRouteNodeCount = 0;
  rallyIsRankingAvailable = true;
  // Counts by the same hasCode() test that processRouteNodes numbers by, so the coded indexes run
  // from 0 to codedNodes - 1 and can be compared with the lock index. With 10 coded nodes and 80 %
  // the lock index is 8: the nodes with index 8 and 9 lock the ranking, those from 0 to 7 do not.
  std::int64_t codedNodes = 0;
  for (const auto& node : nodes()) {
    rallyMaximumScore = ZuJovSum::of(rallyMaximumScore, node->getMaximumScore());
    if (node->isVisibleRouteNode()) ++rallyRouteNodeCount;
    if (node->hasCode()) ++codedNodes;
  }
  // In this order and in double precision: 29 coded nodes at 100 % lock from 28.
  rallyRankingUnavailableFromIndex = static_cast<std::int64_t>(
      std::floor((static_cast<double>(codedNodes) / 100.0) * static_cast<double>(rallyScoresLockPercentage)));
}

std::shared_ptr<ZuJovRally> ZuJovRally::rallyWithFolderDocumentObject(
    const ZuFolderDocumentObject& folderDocumentObject) {
  return std::make_shared<ZuJovRally>(folderDocumentObject);
}

// Reads the same list as the constructor and ignores the codes that belong to the rally. "RouteId"
// is taken by both, so the rally and its route each hold the id. The route is made anew, so a
// second call replaces the earlier one with all its nodes.
void ZuJovRally::processRoute(const Values& values) {
  route = ZuJovRoute::route();
  for (const auto& value : values) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    const std::optional<std::string>& text = value->documentPropertyValue();
    if (code == "RegionId") {
      route->regionId = text;
    } else if (code == "RegionName") {
      route->regionName = text;
    } else if (code == "RouteCode") {
      route->routeCode = text;
    } else if (code == "RouteId") {
      route->routeId = text;
    } else if (code == "RouteName") {
      route->routeName = text;
    } else if (code == "RouteText") {
      route->routeText = text;
    } else if (code == "RouteNodes") {
      route->routeNodes = processRouteNodes(value->documentPropertyValues());
    }
  }
}

// Keeps the order of the record, which the landmark queries later take as the order of the route.
// Absent items are dropped, so the result holds no null nodes.
ZuJovRally::Nodes ZuJovRally::processRouteNodes(const Values& items) {
  Nodes made;
  std::int64_t codedIndex = 0;
  for (const auto& item : items) {
    if (!item) continue;
    auto node = ZuJovRouteNode::routeNode();
    for (const auto& value : item->documentPropertyValues()) {
      if (!value) continue;
      // Questions are a nested list and need their own pass; any other code is a plain field of
      // the node.
      if (value->documentPropertyCode() == "RouteQuestions") {
        node->routeQuestions = processRouteQuestions(value->documentPropertyValues());
      } else {
        ZuJovRouteRecordCodes::applyToNode(*node, *value);
      }
    }
    // Done after all values of the item are applied, because the code may come anywhere among
    // them. Nodes with the codes a, none, b get 0, -1, 1: a node without a code uses up no index.
    node->routeNodeWithCodeIndex = node->hasCode() ? codedIndex++ : -1;
    made.push_back(std::move(node));
  }
  return made;
}

ZuJovRally::Questions ZuJovRally::processRouteQuestions(const Values& items) {
  Questions made;
  for (const auto& item : items) {
    if (!item) continue;
    auto question = ZuJovRouteQuestion::routeQuestion();
    for (const auto& value : item->documentPropertyValues()) {
      if (value) ZuJovRouteRecordCodes::applyToQuestion(*question, *value);
    }
    made.push_back(std::move(question));
  }
  return made;
}

// Returns a copy of the list, but the pointers in it lead to the route's own nodes, so a change
// made through them is a change to the rally.
ZuJovRally::Nodes ZuJovRally::nodes() const { return route ? route->routeNodes : Nodes{}; }

// Gives null when no node has the code. The landmark queries below compare letter case too, so
// pass them the node's own routeNodeCode and not the text that was typed.
std::shared_ptr<ZuJovRouteNode> ZuJovRally::getRouteNodeWithCode(const std::string& code) const {
  const std::string wanted = lowerCased(code);
  for (const auto& node : nodes()) {
    if (node && node->routeNodeCode && lowerCased(*node->routeNodeCode) == wanted) return node;
  }
  return nullptr;
}

// Walks the route backwards: the first landmark met after the coded one is the one before it, and
// its state is the answer. With landmarks A, B, C, the code C asks whether B is finished; the code
// A runs off the start and gives true. Nodes of other types in between do not count. If two
// landmarks share the code, the one later in the route is found first.
bool ZuJovRally::hasCompletedPreviousLandmarkWithRouteNodeCode(const std::string& code) const {
  bool passed = false;
  const Nodes all = nodes();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!isLandmark(*it)) continue;
    if (passed) return (*it)->isFinished();
    passed = hasExactCode(**it, code);
  }
  return true;
}

bool ZuJovRally::hasCompletedLatterLandmarkWithRouteNodeCode(const std::string& code) const {
  bool passed = false;
  for (const auto& node : nodes()) {
    if (!isLandmark(node)) continue;
    // Tested before the flag is set below, so the coded landmark itself never counts as one that
    // comes after it.
    if (passed && node->isFinished()) return true;
    if (hasExactCode(*node, code)) passed = true;
  }
  return false;
}

// A code that no landmark has is eligible, because the first query then gives true and the second
// false.
bool ZuJovRally::isEligibleWithRouteNodeCode(const std::string& code) const {
  return hasCompletedPreviousLandmarkWithRouteNodeCode(code) && !hasCompletedLatterLandmarkWithRouteNodeCode(code);
}

std::int64_t ZuJovRally::getScoreWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node) const {
  if (!isLandmark(node)) return 0;
  // The plain score is given even when the landmark is not eligible; only the bonus depends on the
  // order in which landmarks are finished.
  std::int64_t score = node->routeNodeScore;
  if (isEligibleWithRouteNodeCode(node->routeNodeCode.value_or(""))) score = ZuJovSum::of(score, getBonusScoreWithRouteNode(node));
  return score;
}

// Checks the previous landmark itself, since it can be called directly. It does not look at later
// landmarks; getScoreWithRouteNode does that before it adds the bonus.
std::int64_t ZuJovRally::getBonusScoreWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node) const {
  if (!isLandmark(node) || !hasCompletedPreviousLandmarkWithRouteNodeCode(node->routeNodeCode.value_or(""))) return 0;
  // Without a previous-landmark time every band has passed.
  if (!rallyPreviousLandmarkCompletionDate) return 0;
  // Kept in fractions of a second and compared strictly, so a time equal to a threshold already
  // belongs to the next band. With thresholds of 600 s and 900 s, 599.9 s earns routeNodeBonus and
  // 600 s earns the first delay bonus.
  const double elapsed = std::chrono::duration<double>(rallyNow() - *rallyPreviousLandmarkCompletionDate).count();
  // An absent interval is no band: it never matches.
  if (node->routeNodeInterval && elapsed < static_cast<double>(node->getIntervalInSeconds())) {
    return node->routeNodeBonus;
  }
  // Bands count from 1 for getDelayIntervalInSeconds but from 0 in the arrays. The first match
  // wins, so thresholds have to rise: a band no higher than an earlier one is never reached.
  for (std::size_t band = 1; band <= ZuJovRouteNode::kDelayBandCount; ++band) {
    if (node->routeNodeDelayInterval[band - 1] && elapsed < static_cast<double>(node->getDelayIntervalInSeconds(band))) {
      return node->routeNodeDelayBonus[band - 1];
    }
  }
  return 0;
}

std::int64_t ZuJovRally::runningSeconds() const {
  if (!rallyDurationStartDate) return 0;
  // The cast cuts off the fraction: 59.9 s count as 59.
  return std::chrono::duration_cast<std::chrono::seconds>(rallyNow() - *rallyDurationStartDate).count();
}

// Adds the closed intervals to the running one: 120 s collected before a pause and 30 s since give
// 150. Nothing is stored, so it can be asked at any time.
std::int64_t ZuJovRally::getRallyDurationInSeconds() const { return rallyDurationInSeconds + runningSeconds(); }

std::int64_t ZuJovRally::getRallyDurationFromCurrentDurationStartDate() const { return runningSeconds(); }

double ZuJovRally::getDurationSincePreviousLandmarkWithRouteNodeCode(const std::string& code) const {
  // 0 also stands for a time that cannot be measured, when the previous landmark is unfinished or
  // its date is absent.
  if (!hasCompletedPreviousLandmarkWithRouteNodeCode(code) || !rallyPreviousLandmarkCompletionDate) return 0;
  return std::chrono::duration<double>(rallyNow() - *rallyPreviousLandmarkCompletionDate).count();
}

// The start also serves as the previous landmark's completion, so that the first landmark's time
// bonus has a moment to count from. Seconds collected earlier are kept.
void ZuJovRally::start() {
  rallyDurationStartDate = rallyNow();
  rallyPreviousLandmarkCompletionDate = rallyDurationStartDate;
  rallyState = kRunning;
}

void ZuJovRally::togglePause() {
  if (rallyDurationStartDate) {
    // The interval must be added before the start date is cleared, because runningSeconds() reads
    // that date and gives 0 without it. The rally's state does not change here.
    rallyDurationInSeconds = ZuJovSum::of(rallyDurationInSeconds, runningSeconds());
    rallyDurationStartDate.reset();
  } else {
    rallyDurationStartDate = rallyNow();
  }
}

void ZuJovRally::stop() {
  // On a paused clock this adds 0, so stopping after a pause or stopping twice counts nothing
  // double.
  rallyDurationInSeconds = ZuJovSum::of(rallyDurationInSeconds, runningSeconds());
  rallyDurationStartDate.reset();
  rallyState = kFinished;
}

// Call this after the landmark is scored: the bonus is measured from the old date, and with the
// new one nearly no time would seem to have passed.
void ZuJovRally::updatePreviousLandmarkCompletionDate() { rallyPreviousLandmarkCompletionDate = rallyNow(); }

void ZuJovRally::updateRankingAvailableStateWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node) {
  if (!node) return;
  if (rallyIsRankingAvailable) {
    // A node without a code has index -1 and so does not lock a route whose lock index is 0 or
    // more. Once locked, a lower index does not unlock the ranking, because this test is then
    // skipped.
    rallyIsRankingAvailable = node->routeNodeWithCodeIndex < rallyRankingUnavailableFromIndex;
  }
  if (rallyIsRankingAvailable) return;
  // Only the time of day counts; without a release time the lock always releases.
  const float release = rallyScoresReleaseTime ? hourAndMinuteNumber(*rallyScoresReleaseTime) : 0.0f;
  // Runs in the same call that sets the lock, so after the release time a node past the lock index
  // leaves the ranking visible. With release at 10:00, 09:30 gives 9.30 and stays locked, while
  // 10:15 gives 10.15 and is shown.
  rallyIsRankingAvailable = hourAndMinuteNumber(rallyNow()) >= release;
}

// Each key and its integer width must match the read in initWithCoder; a new field has to be added
// to both.
void ZuJovRally::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(rallyId, "rallyId");
  coder.encodeObjectForKey(rallyCode, "rallyCode");
  coder.encodeObjectForKey(rallyDate, "rallyDate");
  coder.encodeObjectForKey(rallyName, "rallyName");
  coder.encodeInt32ForKey(rallyState, "rallyState");
  coder.encodeInt32ForKey(rallyCarOfDayMode, "rallyCarOfDayMode");
  coder.encodeObjectForKey(rallySeriesId, "rallySeriesId");
  rallyText.encodeWithCoderForKey(coder, "rallyText");
  coder.encodeObjectForKey(routeId, "routeId");
  coder.encodeObjectForKey(route, "route");
  coder.encodeObjectForKey(rallyActiveLunchBreakCode, "rallyActiveLunchBreakCode");
  coder.encodeObjectForKey(rallyActiveDrivingChallengeCode, "rallyActiveDrivingChallengeCode");
  coder.encodeInt64ForKey(rallyDurationInSeconds, "rallyDurationInSeconds");
  // Stored as a moment and not as a length, so a clock that was running when the rally was
  // archived still runs when it is read back, and the time in between counts.
  coder.encodeObjectForKey(rallyDurationStartDate, "rallyDurationStartDate");
  coder.encodeInt64ForKey(rallyCurrentRouteNodeIndex, "rallyCurrentRouteNodeIndex");
  coder.encodeInt64ForKey(rallyActiveRouteNodeIndex, "rallyActiveRouteNodeIndex");
  coder.encodeInt64ForKey(rallyRouteNodeCount, "rallyRouteNodeCount");
  coder.encodeInt64ForKey(rallyCurrentScore, "rallyCurrentScore");
  coder.encodeInt64ForKey(rallyMaximumScore, "rallyMaximumScore");
  coder.encodeInt64ForKey(rallyScoresLockPercentage, "rallyScoresLockPercentage");
  coder.encodeObjectForKey(rallyVotingStartTime, "rallyVotingStartTime");
  coder.encodeObjectForKey(rallyScoresReleaseTime, "rallyScoresReleaseTime");
  coder.encodeBoolForKey(rallyIsRankingAvailable, "rallyIsRankingAvailable");
  coder.encodeInt64ForKey(rallyRankingUnavailableFromIndex, "rallyRankingUnavailableFromIndex");
}

std::shared_ptr<ZuJovRally> ZuJovRally::initWithCoder(NSKeyedUnarchiver& coder) {
  // Starts from the empty rally, so the 13:00 and 10:00 defaults of a record do not apply here.
  auto rally = std::make_shared<ZuJovRally>();
  rally->rallyId = coder.decodeObjectOfClassForKey<std::string>("rallyId");
  rally->rallyCode = coder.decodeObjectOfClassForKey<std::string>("rallyCode");
  rally->rallyDate = decodeRallyDate(coder, "rallyDate");
  rally->rallyName = coder.decodeObjectOfClassForKey<std::string>("rallyName");
  rally->rallyState = coder.decodeInt32ForKey("rallyState");
  rally->rallyCarOfDayMode = coder.decodeInt32ForKey("rallyCarOfDayMode");
  rally->rallySeriesId = coder.decodeObjectOfClassForKey<std::string>("rallySeriesId");
  rally->rallyText = ZuJovTexts::decodeWithCoderForKey(coder, "rallyText");
  rally->routeId = coder.decodeObjectOfClassForKey<std::string>("routeId");
  rally->route = coder.decodeObjectOfClassForKey<ZuJovRoute>("route");
  // A decoded rally has a route even when the archive gives none, as one built from a record does.
  if (!rally->route) rally->route = ZuJovRoute::route();
  rally->rallyActiveLunchBreakCode = coder.decodeObjectOfClassForKey<std::string>("rallyActiveLunchBreakCode");
  rally->rallyActiveDrivingChallengeCode =
      coder.decodeObjectOfClassForKey<std::string>("rallyActiveDrivingChallengeCode");
  rally->rallyDurationInSeconds = coder.decodeInt64ForKey("rallyDurationInSeconds");
  rally->rallyDurationStartDate = decodeRallyDate(coder, "rallyDurationStartDate");
  rally->rallyCurrentRouteNodeIndex = coder.decodeInt64ForKey("rallyCurrentRouteNodeIndex");
  rally->rallyActiveRouteNodeIndex = coder.decodeInt64ForKey("rallyActiveRouteNodeIndex");
  rally->rallyRouteNodeCount = coder.decodeInt64ForKey("rallyRouteNodeCount");
  rally->rallyCurrentScore = coder.decodeInt64ForKey("rallyCurrentScore");
  rally->rallyMaximumScore = coder.decodeInt64ForKey("rallyMaximumScore");
  rally->rallyScoresLockPercentage = coder.decodeInt64ForKey("rallyScoresLockPercentage");
  rally->rallyVotingStartTime = decodeRallyDate(coder, "rallyVotingStartTime");
  rally->rallyScoresReleaseTime = decodeRallyDate(coder, "rallyScoresReleaseTime");
  rally->rallyIsRankingAvailable = coder.decodeBoolForKey("rallyIsRankingAvailable");
  // Taken from the archive and not worked out again from the nodes and the percentage.
  rally->rallyRankingUnavailableFromIndex = coder.decodeInt64ForKey("rallyRankingUnavailableFromIndex");
  return rally;
}
