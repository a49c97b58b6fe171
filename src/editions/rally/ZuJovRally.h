#pragma once
// ZuJovRally: one rally as the device keeps it: the rally's own data, its
// route with every node and quiz question, and the crew's progress (state,
// drive clock, score, running lunch break or driving challenge, the ranking
// lock). Built once from the rally record of the rule "AppRally", kept by
// the rally manager as one keyed archive per rally id, and changed in place
// by the run screen, which stores it again after every change.
//
//   auto rally = ZuJovRally::rallyWithFolderDocumentObject(record);
//   rally->start();
//   auto node = rally->getRouteNodeWithCode("ab12");
//   rally->updateRankingAvailableStateWithRouteNode(node);
//   if (!rally->hasCompletedLatterLandmarkWithRouteNodeCode(*node->routeNodeCode)) {
//     node->routeNodeObtainedScore = rally->getScoreWithRouteNode(node);
//     rally->rallyCurrentScore += node->routeNodeObtainedScore;
//     node->setFinished();
//     rally->updatePreviousLandmarkCompletionDate();
//   }
//
// All scoring is done here: a landmark's score and time bonus, the drive
// clock in whole seconds, and the lock that hides the ranking near the end
// of the route until the release time of day. "Now" is the main run loop's
// wall clock. Archived with the field names as keys, all but
// rallyPreviousLandmarkCompletionDate. Main loop only; nothing raises.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editions/rally/ZuJovTexts.h"
#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;
class ZuFolderDocumentObject;
class ZuJovRoute;
class ZuJovRouteNode;
class ZuJovRouteQuestion;

class ZuJovRally : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using Nodes = std::vector<std::shared_ptr<ZuJovRouteNode>>;
  using Questions = std::vector<std::shared_ptr<ZuJovRouteQuestion>>;

  static constexpr std::int32_t kNotStarted = 0;
  static constexpr std::int32_t kRunning = 1;
  static constexpr std::int32_t kFinished = 2;
  static constexpr std::int64_t kDefaultScoresLockPercentage = 80;

  // An empty rally: what an archive is read into.
  ZuJovRally() = default;
  // Always a rally: a record without rally codes gives the defaults and a
  // route without nodes.
  explicit ZuJovRally(const ZuFolderDocumentObject& folderDocumentObject);
  static std::shared_ptr<ZuJovRally> rallyWithFolderDocumentObject(const ZuFolderDocumentObject& folderDocumentObject);

  std::optional<std::string> rallyId;
  std::optional<std::string> rallyCode;
  std::optional<time_point> rallyDate;
  std::optional<std::string> rallyName;
  std::int32_t rallyState = kNotStarted;
  std::int32_t rallyCarOfDayMode = 0;
  std::optional<std::string> rallySeriesId;
  ZuJovTexts rallyText;
  std::optional<std::string> routeId;
  std::shared_ptr<ZuJovRoute> route;
  std::optional<std::string> rallyActiveLunchBreakCode;
  std::optional<std::string> rallyActiveDrivingChallengeCode;
  std::int64_t rallyDurationInSeconds = 0;
  // Present exactly while the drive clock runs.
  std::optional<time_point> rallyDurationStartDate;
  // Not archived: a rally read back has none.
  std::optional<time_point> rallyPreviousLandmarkCompletionDate;
  std::int64_t rallyCurrentRouteNodeIndex = 1;
  std::int64_t rallyActiveRouteNodeIndex = 1;
  std::int64_t rallyRouteNodeCount = 0;
  std::int64_t rallyCurrentScore = 0;
  std::int64_t rallyMaximumScore = 0;
  std::int64_t rallyScoresLockPercentage = kDefaultScoresLockPercentage;
  std::optional<time_point> rallyVotingStartTime;
  std::optional<time_point> rallyScoresReleaseTime;
  bool rallyIsRankingAvailable = true;
  std::int64_t rallyRankingUnavailableFromIndex = 0;

  // ---- Building (only while a record is read)

  void processRoute(const Values& values);
  Nodes processRouteNodes(const Values& items);
  Questions processRouteQuestions(const Values& items);

  // ---- Queries

  // The first node whose code equals the text, letter case ignored.
  std::shared_ptr<ZuJovRouteNode> getRouteNodeWithCode(const std::string& code) const;
  bool isRankingAvailable() const { return rallyIsRankingAvailable; }
  // Landmark order, codes compared exactly: whether the landmark before the
  // coded one is finished (YES for the first landmark or an unknown code),
  // and whether a landmark after it is finished already.
  bool hasCompletedPreviousLandmarkWithRouteNodeCode(const std::string& code) const;
  bool hasCompletedLatterLandmarkWithRouteNodeCode(const std::string& code) const;
  bool isEligibleWithRouteNodeCode(const std::string& code) const;
  // A landmark's score, with its time bonus while it is eligible; 0 for
  // any other node or none.
  std::int64_t getScoreWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node) const;
  // The band of the time since the previous landmark (or the start): the
  // first threshold above it, each measured from the same moment; 0 past
  // every band or without a previous-landmark time.
  std::int64_t getBonusScoreWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node) const;
  std::int64_t getRallyDurationInSeconds() const;
  std::int64_t getRallyDurationFromCurrentDurationStartDate() const;
  double getDurationSincePreviousLandmarkWithRouteNodeCode(const std::string& code) const;

  // ---- Changes

  void start();
  // Closes the running clock interval in whole seconds, or opens a new one.
  void togglePause();
  void stop();
  void updatePreviousLandmarkCompletionDate();
  // Locks the ranking from the lock's coded index on; a locked ranking is
  // shown again from the release time of day.
  void updateRankingAvailableStateWithRouteNode(const std::shared_ptr<ZuJovRouteNode>& node);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuJovRally"; }
  static std::shared_ptr<ZuJovRally> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  // The route's nodes; none without a route.
  Nodes nodes() const;
  // The whole seconds of the running interval, 0 while the clock stands.
  std::int64_t runningSeconds() const;
};
