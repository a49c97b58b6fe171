#pragma once
// ZuJovRallyEventOutbox: takes each rally event (its property values) to
// the document outbox as an outbox entry of its own, for the route-node
// send document "AppRouteNodeSend" of the organisation's root folder, which
// delivers it as a new record under the rule "AppRallyEventAdd".
//
//   ZuJovRallyEventOutbox events(documentManager, [] { return rootFolderId; });
//   events.addEventWithPropertyValues(values);   // kept, then handed on
//
// Each event is first kept on disk ("ZuJovRallyEvents", one file per event,
// named in the order events come), then handed on oldest first, one at a
// time: the send document is looked up for every event, and while the
// organisation has none the events wait (and are looked for again every
// 60 s and with each new event). An event becomes answers of the
// document's inputs of its codes, goes to the outbox as a new entry (a
// fresh copy of the document, so no event takes another's place), and only
// then leaves its file. A crash between the two leaves an entry and the
// file: the first look of the next launch finds the entry's answers and
// only removes the file. A failed write is tried again 10 s later. So an
// event is neither lost nor sent twice.
//
// Main loop only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuFiles.h"

class ZuDocument;
class ZuDocumentElementInputAnswer;
class ZuDocumentManager;

class ZuJovRallyEventOutbox : public std::enable_shared_from_this<ZuJovRallyEventOutbox> {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using RootFolderId = std::function<std::string()>;

  static constexpr const char* kFolderName = "ZuJovRallyEvents";
  static constexpr const char* kSendDocumentCode = "AppRouteNodeSend";
  static constexpr const char* kRuleCode = "AppRallyEventAdd";
  static constexpr const char* kAnswerStoreIdentifier = "RallyRouteNodeAnswerStore";
  static constexpr std::int64_t kRetrySeconds = 10;
  static constexpr std::int64_t kSendDocumentRetrySeconds = 60;

  // Reads the waiting events from disk. `rootFolderId` answers the selected
  // organisation's root folder at the moment of asking.
  ZuJovRallyEventOutbox(std::shared_ptr<ZuDocumentManager> documentManager, RootFolderId rootFolderId);

  // Keeps the event and hands on what waits. False when the event could
  // not be written: it then waits in memory only.
  bool addEventWithPropertyValues(Values values);
  // Hands the waiting events on, oldest first, as far as it can.
  void deliver();

  std::size_t waitingEventCount() const { return events_.size(); }
  // The send document of this moment: a fresh copy with the rule code set;
  // none while the organisation has none.
  std::shared_ptr<ZuDocument> resolveSendDocument() const;

 private:
  struct Event {
    std::string fileName;
    Values values;
    bool kept = false;
    // In the outbox already; only its file is left to remove.
    bool handed = false;
  };

  // The answers of the document's inputs for the event's codes.
  std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>> answersFor(
      const std::shared_ptr<ZuDocument>& document, const Values& values) const;
  // Whether an outbox entry holds exactly the event's answers.
  bool isInOutbox(const Values& values) const;
  void scheduleDelivery(std::int64_t seconds);

  std::shared_ptr<ZuDocumentManager> documentManager_;
  RootFolderId rootFolderId_;
  ZuFiles store_;
  std::deque<Event> events_;
  std::uint64_t nextNumber_ = 1;
  bool deliveryScheduled_ = false;
};
