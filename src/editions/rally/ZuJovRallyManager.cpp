/*
 * Keeps rallies, votes and records waiting to be loaded in three file stores keyed by rally id,
 * and turns handled route nodes and rejected codes into events for the outbox. Missing rallies
 * come in through a queue: preloadFolderDocumentObjects adds ids, checkQueue starts a load, and
 * both success and failure end in finishedLoadingRally. That method drops the id, clears
 * isLoadingRally_ and posts the next checkQueue, so the queue runs one load at a time. The load's
 * completion and the posted task hold the manager weakly, so it must be owned by a shared_ptr or
 * the queue stops after its first entry.
 */
#include "editions/rally/ZuJovRallyManager.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyEventOutbox.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovSum.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuLocalTime.h"

namespace {

ZuFolderDocumentObjectPropertyValue::Values::value_type eventValue(std::string code, std::string text) {
  return ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
      std::move(code), std::move(text));
}

}  // namespace

// The outbox takes the member documentManager_, because the parameter has been moved from by then.
// That relies on documentManager_ being declared before eventOutbox_ in the class, since members
// are built in declaration order.
ZuJovRallyManager::ZuJovRallyManager(std::shared_ptr<ZuDocumentManager> documentManager,
                                     std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
                                     RootFolderId rootFolderId)
    : rallyFolderDocumentObjectsStore_(kRecordStoreName, 1, ZuFiles::Keeping::kCache),
      // The crew's progress and votes cannot be fetched again.
      rallyStore_(kRallyStoreName, 1, ZuFiles::Keeping::kDurable),
      rallyCarOfTheDayVotesStore_(kVotesStoreName, 1, ZuFiles::Keeping::kDurable),
      documentManager_(std::move(documentManager)),
      folderDocumentObjectManager_(std::move(folderDocumentObjectManager)),
      eventOutbox_(std::make_shared<ZuJovRallyEventOutbox>(documentManager_, std::move(rootFolderId))) {
  // Events a previous launch left waiting go on now.
  eventOutbox_->deliver();
}

std::shared_ptr<ZuJovRallyManager> ZuJovRallyManager::sharedManager() {
  // Without a lokari both managers are null. Queued rallies are then dropped without a request,
  // and the public ranking check answers false.
  return ZuEnvironment::current()->slot<ZuJovRallyManager>().getOrMake([] {
    auto lokari = ZuStatic::lokari();
    return std::make_shared<ZuJovRallyManager>(
        lokari ? lokari->getDocumentManager() : nullptr, lokari ? lokari->getFolderDocumentObjectManager() : nullptr,
        [] {
          // Looked up each time the function is called, so a later change of organisation counts.
          // No organisation, or one without a root folder id, gives "".
          auto organisation = ZuVariables::getSelectedOrganisation();
          return organisation ? organisation->organisationRootFolderId.value_or("") : std::string();
        });
  });
}

std::int64_t ZuJovRallyManager::getTotalRallyScore() const {
  std::int64_t total = 0;
  // A folder that cannot be listed counts as empty and gives 0. A file that does not unarchive to
  // a ZuJovRally adds nothing: scores 40 and 2 beside one unreadable file give 42.
  for (const auto& name : rallyStore_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto rally = rallyStore_.unarchiveObjectFromFile(name).objectOfClass<ZuJovRally>()) {
      total = ZuJovSum::of(total, rally->rallyCurrentScore);
    }
  }
  return total;
}

std::shared_ptr<ZuJovRally> ZuJovRallyManager::getRallyWithId(const std::string& rallyId) const {
  return rallyStore_.unarchiveObjectFromFile(rallyId).objectOfClass<ZuJovRally>();
}

bool ZuJovRallyManager::setRally(const std::shared_ptr<ZuJovRally>& rally) {
  // The id becomes the file name, so a rally without one has nowhere to go. A null rally is
  // accepted here, which lets callers pass a conversion result straight in.
  if (!rally || !rally->rallyId) return false;
  return rallyStore_.archiveObjectToFile(ZuValue(rally), *rally->rallyId);
}

void ZuJovRallyManager::deleteRallyWithId(const std::string& rallyId) {
  // Only the two stores are cleared. An id that is still queued stays queued, and its load stores
  // the rally again.
  rallyStore_.removeFile(rallyId);
  rallyCarOfTheDayVotesStore_.removeFile(rallyId);
}

void ZuJovRallyManager::didVoteWithRallyId(const std::string& rallyId) {
  // The archived value is just the id. hasVotedWithRallyId asks only whether something readable is
  // there, so voting twice changes nothing.
  rallyCarOfTheDayVotesStore_.archiveObjectToFile(ZuValue(rallyId), rallyId);
}

bool ZuJovRallyManager::hasVotedWithRallyId(const std::string& rallyId) const {
  return !rallyCarOfTheDayVotesStore_.unarchiveObjectFromFile(rallyId).isNull();
}

std::optional<ZuJovRallyManager::time_point> ZuJovRallyManager::getVotingAvailableTimeWithRallyId(
    const std::string& rallyId) const {
  // A stored rally's time is passed on as it is. The 13:00 below is only for an id without a
  // readable rally.
  if (auto rally = getRallyWithId(rallyId)) return rally->rallyVotingStartTime;
  // The time of day is replaced in local time and the date is kept, so at 09:20:31 the answer is
  // 13:00:00.000 of the same local day.
  ZuLocalTime today = ZuLocalTime::fromDate(NSRunLoop::mainRunLoop()->wallNow());
  today.hour = 13;
  today.minute = 0;
  today.second = 0;
  today.millisecond = 0;
  return today.toDate();
}

bool ZuJovRallyManager::isRankingAvailableWithRallyId(const std::string& rallyId) const {
  auto rally = getRallyWithId(rallyId);
  return !rally || rally->isRankingAvailable();
}

void ZuJovRallyManager::preloadFolderDocumentObjects(const Records& records) {
  for (const auto& record : records) {
    if (!record) continue;
    const std::string rallyId = record->getDocumentPropertyValueWithPropertyCode("RallyId");
    // The name check comes before hasFile because the id is used as a file name from there on.
    // Only stored rallies are skipped, not queued ones, so two calls before the load finishes
    // queue the same id twice.
    if (rallyId.empty() || !ZuFiles::isUsableName(rallyId) || rallyStore_.hasFile(rallyId)) continue;
    queuedRallyIds_.push_back(rallyId);
    // checkQueue reads the record back from this store by id. A second record with the same id
    // lands under the same name.
    rallyFolderDocumentObjectsStore_.archiveObjectToFile(ZuValue(record), rallyId);
  }
  checkQueue();
}

void ZuJovRallyManager::checkQueue() {
  // The flag stays set from here until finishedLoadingRally, and the id stays at the front of the
  // queue meanwhile. Calling this at any time is therefore harmless.
  if (queuedRallyIds_.empty() || isLoadingRally_) return;
  isLoadingRally_ = true;
  const std::string rallyId = queuedRallyIds_.front();
  queuedFolderDocumentObject_ =
      rallyFolderDocumentObjectsStore_.unarchiveObjectFromFile(rallyId).objectOfClass<ZuFolderDocumentObject>();
  // The record is gone when the same id was queued twice and its first pass removed the file.
  // Ending through finishedLoadingRally clears the flag and lets the queue move on.
  if (!queuedFolderDocumentObject_ || !folderDocumentObjectManager_) {
    finishedLoadingRally();
    return;
  }
  std::weak_ptr<ZuJovRallyManager> weak = weak_from_this();
  folderDocumentObjectManager_->getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodeOnGetFolderDocumentObjectPropertyValues(
      queuedFolderDocumentObject_->folderDocumentObjectId(), kRallyRuleCode,
      [weak, rallyId](const std::optional<Values>& values, const std::optional<ZuException>& error, bool) {
        auto manager = weak.lock();
        if (!manager) return;
        // A failed rally leaves the queue and is not retried here. Nothing was stored for it, so a
        // later preload can queue it again.
        if (error || !values) {
          ZuSystemLog::write("[ZuJovRallyManager] Loading rally exception, removing from queue with ID: " + rallyId +
                             ". Exception: " + (error ? error->reason() : std::string("no values")));
          manager->finishedLoadingRally();
          return;
        }
        // The fetched values go onto the listed record, from which the rally is built.
        // isLoadingRally_ keeps checkQueue from replacing that record while the request runs.
        manager->queuedFolderDocumentObject_->setDocumentPropertyValues(*values);
        manager->processRallyFolderDocumentObject(manager->queuedFolderDocumentObject_);
      });
}

void ZuJovRallyManager::processRallyFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  // The result of setRally is not looked at: a rally that cannot be written leaves the queue like
  // a stored one.
  if (record) setRally(ZuJovRally::rallyWithFolderDocumentObject(*record));
  finishedLoadingRally();
}

void ZuJovRallyManager::finishedLoadingRally() {
  if (!queuedRallyIds_.empty()) {
    // The file name is read from the front of the queue, so the file must go before the id is
    // popped.
    rallyFolderDocumentObjectsStore_.removeFile(queuedRallyIds_.front());
    queuedRallyIds_.pop_front();
  }
  queuedFolderDocumentObject_.reset();
  isLoadingRally_ = false;
  // The next load starts from the loop, not from inside this one's completion.
  std::weak_ptr<ZuJovRallyManager> weak = weak_from_this();
  // A preload may start the next load before this task runs. checkQueue then returns at the flag.
  NSRunLoop::mainRunLoop()->postTask([weak] {
    if (auto manager = weak.lock()) manager->checkQueue();
  });
}

void ZuJovRallyManager::checkPublicRankingVisibilityWithRallyIdOnDidCheckPublicRankingVisibility(
    const std::string& rallyId, std::function<void(bool)> onDidCheckPublicRankingVisibility) {
  ZuSystemLog::write("[ZuJovRallyManager] checkPublicRankingVisibilityWithRallyId: " + rallyId);
  // Every outcome goes through here, so each one is logged, and an empty callback is allowed. It
  // holds no reference to the manager, so the answer does not depend on the manager still
  // existing.
  auto finish = [onDidCheckPublicRankingVisibility](bool visible) {
    ZuSystemLog::write(std::string("[ZuJovRallyManager] onDidCheckPublicRankingVisibility: ") +
                       (visible ? "Yes" : "No"));
    if (onDidCheckPublicRankingVisibility) onDidCheckPublicRankingVisibility(visible);
  };
  if (!folderDocumentObjectManager_) {
    finish(false);
    return;
  }
  folderDocumentObjectManager_->queryByRulePropertiesOnQueriedByRule(
      kPublicRankingRuleCode, Values{eventValue("RallyId", rallyId)},
      [finish](const std::string&, const Records& records, std::int64_t, bool, const std::optional<ZuException>& error) {
        bool visible = false;
        if (!error) {
          for (const auto& record : records) {
            // Each record overwrites the answer of the one before, so true followed by false gives
            // false. Null records leave it as it was.
            if (record) visible = NSString::boolValue(record->getDocumentPropertyValueWithPropertyCode("RallyShowPublicRanking"));
          }
        }
        finish(visible);
      });
}

ZuJovRallyManager::Values ZuJovRallyManager::eventValues(const std::string& participantId,
                                                         const std::string& routeNodeId, std::int32_t eventType,
                                                         std::int64_t score, const std::string& eventData,
                                                         const std::string& rallyId) {
  // The scores and types travel as decimal text. The timestamp is taken here, so an event that
  // waits in the outbox keeps the moment it was made.
  return {eventValue("ParticipantId", participantId),
          eventValue("RouteNodeId", routeNodeId),
          eventValue("RallyEventType", std::to_string(eventType)),
          eventValue("RallyEventScore", std::to_string(score)),
          eventValue("RallyEventTimestamp", NSDate::toDateTime(NSRunLoop::mainRunLoop()->wallNow())),
          eventValue("RallyEventData", eventData),
          eventValue("RallyId", rallyId)};
}

void ZuJovRallyManager::sendRouteNodeWithParticipantIdRallyRouteNodeEventTypeEventDurationEventDataXml(
    const std::string& participantId, const ZuJovRally& rally, const ZuJovRouteNode& routeNode,
    std::int32_t eventType, double /*eventDuration*/, const std::string& eventDataXml) {
  // The score is copied into text now, so later changes to the node do not reach this event. A
  // missing node or rally id becomes "".
  eventOutbox_->addEventWithPropertyValues(eventValues(participantId, routeNode.routeNodeId.value_or(""), eventType,
                                                       routeNode.routeNodeObtainedScore, eventDataXml,
                                                       rally.rallyId.value_or("")));
}

std::string ZuJovRallyManager::invalidRouteNodeCodeXml(const std::string& invalidRouteNodeCode,
                                                       const std::string& errorMessage) {
  std::string xml = "<PropertyValues>";
  // The pairs refer to the two arguments without copying them. Only the values are escaped, as the
  // codes are fixed names without special characters.
  for (const auto& [code, value] : {std::pair<const char*, const std::string&>{"InvalidRouteNodeCode", invalidRouteNodeCode},
                                    std::pair<const char*, const std::string&>{"ExceptionText", errorMessage}}) {
    xml += "<PropertyValue><PropertyCode>";
    xml += code;
    xml += "</PropertyCode><PropertyValue>";
    NSString::appendXmlSimpleEscaped(xml, value);
    // Entry and value share one element name: the first tag closes the value, the second the
    // entry.
    xml += "</PropertyValue></PropertyValue>";
  }
  return xml + "</PropertyValues>";
}

void ZuJovRallyManager::sendInvalidRouteNodeCodeWithParticipantIdRallyRouteNodeInvalidRouteNodeCodeErrorMessage(
    const std::string& participantId, const ZuJovRally& rally, const ZuJovRouteNode* routeNode,
    const std::string& invalidRouteNodeCode, const std::string& errorMessage) {
  // The XML travels as hex text, in which "Pr" reads 5072. The event data of a handled node is
  // passed on without this step.
  const std::string data = NSString::toHexString(invalidRouteNodeCodeXml(invalidRouteNodeCode, errorMessage));
  eventOutbox_->addEventWithPropertyValues(eventValues(participantId,
                                                       routeNode ? routeNode->routeNodeId.value_or("") : "",
                                                       kInvalidCodeEventType, 0, data, rally.rallyId.value_or("")));
}
