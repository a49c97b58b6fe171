#pragma once
// ZuJovRallyManager: the rally club's single manager. It keeps the rallies
// of the device (one archived ZuJovRally per rally id), loads in the
// background, one at a time, the rallies of the crew's list that are not on
// the device yet, remembers the car-of-the-day votes, answers the voting
// time and the ranking lock per rally, asks the server whether a rally's
// public ranking is shown, and sends every handled route node and every
// rejected code as a rally event (ZuJovRallyEventOutbox).
//
//   auto rallies = ZuJovRallyManager::sharedManager();
//   rallies->preloadFolderDocumentObjects(listedRallies);
//   auto rally = rallies->getRallyWithId("{R1}");
//   rallies->sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
//       "", *rally, *node, 0, 0, answersXml);
//
// Stores in the caches directory, one file per rally named by its id: the
// rallies ("ZuJovRallyStore"), the records waiting to be loaded
// ("ZuJovRallyFolderDocumentObjectsStore") and the votes
// ("ZuJovRallyCarOfTheDayVotesStore"). A rally id that cannot be a file
// name is neither stored nor loaded. Main loop only; completions come on it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuFiles.h"

class ZuDocumentManager;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectManager;
class ZuJovRally;
class ZuJovRallyEventOutbox;
class ZuJovRouteNode;

class ZuJovRallyManager : public std::enable_shared_from_this<ZuJovRallyManager> {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using RootFolderId = std::function<std::string()>;

  static constexpr const char* kRallyStoreName = "ZuJovRallyStore";
  static constexpr const char* kRecordStoreName = "ZuJovRallyFolderDocumentObjectsStore";
  static constexpr const char* kVotesStoreName = "ZuJovRallyCarOfTheDayVotesStore";
  static constexpr const char* kRallyRuleCode = "AppRally";
  static constexpr const char* kPublicRankingRuleCode = "AppCheckPublicRankingVisibility";
  static constexpr std::int32_t kInvalidCodeEventType = 4;

  // `rootFolderId` answers the selected organisation's root folder when asked.
  ZuJovRallyManager(std::shared_ptr<ZuDocumentManager> documentManager,
                    std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
                    RootFolderId rootFolderId);
  // The one instance of the app, made on first call from the app's managers.
  static std::shared_ptr<ZuJovRallyManager> sharedManager();

  const ZuFiles& getRallyStore() const { return rallyStore_; }
  const ZuFiles& getRallyFolderDocumentObjectsStore() const { return rallyFolderDocumentObjectsStore_; }
  const ZuFiles& rallyCarOfTheDayVotesStore() const { return rallyCarOfTheDayVotesStore_; }

  // ---- Rallies, votes and times

  // The sum of the current scores of every stored rally.
  std::int64_t getTotalRallyScore() const;
  std::shared_ptr<ZuJovRally> getRallyWithId(const std::string& rallyId) const;
  // False when it could not be written (or has no usable id): the earlier copy stays.
  bool setRally(const std::shared_ptr<ZuJovRally>& rally);
  // The rally and the vote of that id.
  void deleteRallyWithId(const std::string& rallyId);
  void didVoteWithRallyId(const std::string& rallyId);
  bool hasVotedWithRallyId(const std::string& rallyId) const;
  // The stored rally's voting time; today at 13:00:00 without one.
  std::optional<time_point> getVotingAvailableTimeWithRallyId(const std::string& rallyId) const;
  // YES without a stored rally.
  bool isRankingAvailableWithRallyId(const std::string& rallyId) const;

  // ---- The load queue

  // Queues the listed rallies that are not stored, in list order, keeping
  // their records until they are loaded.
  void preloadFolderDocumentObjects(const Records& records);
  void checkQueue();
  void processRallyFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record);
  void finishedLoadingRally();
  const std::deque<std::string>& queuedRallyIds() const { return queuedRallyIds_; }
  bool isLoadingRally() const { return isLoadingRally_; }

  // ---- The server

  // The last returned record's "RallyShowPublicRanking"; NO without records
  // or on a failure.
  void checkPublicRankingVisibilityWithRallyIdOnDidCheckPublicRankingVisibility(
      const std::string& rallyId, std::function<void(bool)> onDidCheckPublicRankingVisibility);

  // ---- Events

  // The node's event: its obtained score now, the event data unchanged.
  // The duration is not part of the event.
  void sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
      const std::string& participantId, const ZuJovRally& rally, const ZuJovRouteNode& routeNode,
      std::int32_t eventType, double eventDuration, const std::string& eventDataXml);
  // Type "4", score "0", the node's id ("" without one), and the hex text of
  // the error XML with the code and the message.
  void sendInvalidRouteNodeCodeWithParticipantIdRallyRouteNodeInvalidRouteNodeCodeErrorMessage(
      const std::string& participantId, const ZuJovRally& rally, const ZuJovRouteNode* routeNode,
      const std::string& invalidRouteNodeCode, const std::string& errorMessage);
  // The error XML of an invalid code, each value escaped, the code first.
  static std::string invalidRouteNodeCodeXml(const std::string& invalidRouteNodeCode, const std::string& errorMessage);
  // The seven values of an event, in their order.
  static Values eventValues(const std::string& participantId, const std::string& routeNodeId, std::int32_t eventType,
                            std::int64_t score, const std::string& eventData, const std::string& rallyId);

  const std::shared_ptr<ZuJovRallyEventOutbox>& eventOutbox() const { return eventOutbox_; }

 private:
  std::deque<std::string> queuedRallyIds_;
  ZuFiles rallyFolderDocumentObjectsStore_;
  ZuFiles rallyStore_;
  ZuFiles rallyCarOfTheDayVotesStore_;
  std::shared_ptr<ZuFolderDocumentObject> queuedFolderDocumentObject_;
  bool isLoadingRally_ = false;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuJovRallyEventOutbox> eventOutbox_;
};
