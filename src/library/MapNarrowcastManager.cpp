/*
 * Keeps a device's messages in a folder of files and tells registered handlers when they change.
 * Query replies and server events write to or remove from that folder, then setNarrowcasts
 * rebuilds the in-memory list from it, and only then are handlers called, so they see a list that
 * includes the change. Deletions are first noted in a second folder, and a note goes away when the
 * server's reply names its id. Failures come back through processExceptionWithException, which
 * reports them and schedules one timer per request kind.
 */
#include "library/MapNarrowcastManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapNarrowcast.h"
#include "library/MapTraceManager.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/NSXMLParserDelegate.h"
#include "runtime/NSString.h"

namespace {

// Reads the event data of a message event: an "Xml" element holding a
// "Class" element holding one "Attribute" per field, named by its "Name".
class EventDataReader : public NSXMLParserDelegate {
 public:
  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override {
    if (name != "Attribute") return;
    elementFound_ = true;
    elementName_ = std::string(attributes.valueFor("Name").value_or(""));
    elementValue_.clear();
  }

  void foundCharacters(std::string_view characters) override {
    // The parser may hand over one text in several pieces, so they are joined; text between
    // elements is ignored.
    if (elementFound_) elementValue_ += characters;
  }

  void didEndElement(std::string_view) override {
    // The name of the closing tag is not checked: the flag is set only between an Attribute's
    // start and the next end tag, so the ends of Class and Xml stop here.
    if (!elementFound_) return;
    if (elementName_ == "MessageCreateTime") {
      createTime = NSString::toDateTime(elementValue_);
    } else if (elementName_ == "MessageId") {
      id = elementValue_;
    } else if (elementName_ == "MessageLevel") {
      // Only these one-character texts are converted, as '2' - '0' = 2; with another text such as
      // "10" the level keeps its earlier value, 0 at the start.
      if (elementValue_ == "0" || elementValue_ == "1" || elementValue_ == "2") level = elementValue_[0] - '0';
    } else if (elementName_ == "MessageName") {
      name = elementValue_;
    } else if (elementName_ == "MessageText") {
      text = elementValue_;
    }
    elementFound_ = false;
    elementName_.clear();
    elementValue_.clear();
  }

  std::optional<std::chrono::system_clock::time_point> createTime;
  std::string id;
  std::int32_t level = 0;
  std::string name;
  std::string text;

 private:
  bool elementFound_ = false;
  std::string elementName_;
  std::string elementValue_;
};

}  // namespace

std::shared_ptr<MapNarrowcastManager> MapNarrowcastManager::initWithConnectionApplicationCodeConfigTraceManager(
    const std::shared_ptr<MapConnectionManager>& connection, const std::optional<std::string>& applicationCode,
    const std::shared_ptr<MapLibraryConfig>& config, const std::shared_ptr<MapTraceManager>& traceManager) {
  if (!connection || !applicationCode || !config || !traceManager) {
    ZuException::throwExceptionWithNameReason(
        "MapNarrowcastManager",
        "initWithConnection:applicationCode:config:traceManager is missing one or more mandatory objects");
  }
  // The request is sent after make_shared, not from the constructor, because shared_from_this
  // needs an owning shared_ptr to exist already.
  auto manager = std::make_shared<MapNarrowcastManager>(Passkey{}, connection, *applicationCode, config, traceManager);
  manager->queryMessages();
  return manager;
}

MapNarrowcastManager::MapNarrowcastManager(Passkey, std::weak_ptr<MapConnectionManager> connection,
                                           std::string applicationCode, std::weak_ptr<MapLibraryConfig> config,
                                           std::weak_ptr<MapTraceManager> traceManager)
    : connection_(std::move(connection)),
      config_(std::move(config)),
      traceManager_(std::move(traceManager)),
      applicationCode_(std::move(applicationCode)),
      narrowcastStore_("MapNarrowcasts", 2),
      deletedMessageIds_("MapNarrowcastsDeletedMessageIds", 2) {}

std::optional<MapNarrowcastManager::Narrowcasts> MapNarrowcastManager::narrowcasts() const {
  std::lock_guard lock(mutex_);
  return narrowcasts_;
}

std::string MapNarrowcastManager::fileNameForMessageId(const std::string& messageId) { return messageId + ".message"; }

void MapNarrowcastManager::queryMessages() {
  auto connection = connection_.lock();
  auto config = config_.lock();
  // The collaborators are held weakly, so a request made after either is gone is silently dropped.
  if (!connection || !config) return;
  auto message = connection->getConnection()->MessageControlInterface()->createQueryMessagesMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, config->deviceIdentifier());
  message->asyncSendWithAsyncDelegate(kQueryMessages, shared_from_this());
}

void MapNarrowcastManager::deleteMessageWithMessageId(const std::string& messageId) {
  // The note is written before sending because deleteMessages reads its ids from this folder, and
  // it outlasts a failed request. The stored file goes before the rebuild so that the new list
  // lacks the message. Handlers get no refresh from this path.
  deletedMessageIds_.archiveObjectToFile(messageId, messageId);
  removeNarrowcast(messageId);
  setNarrowcasts();
  deleteMessages();
}

void MapNarrowcastManager::deleteMessages() {
  auto connection = connection_.lock();
  auto config = config_.lock();
  if (!connection || !config) return;
  // One request goes out per noted id, so with M-1 still unconfirmed, deleting M-2 sends two. A
  // folder without a listing counts as empty.
  for (const std::string& messageId : deletedMessageIds_.contentsOfFolder().value_or(std::vector<std::string>())) {
    auto message = connection->getConnection()->MessageControlInterface()->createDeleteMessageMessage();
    ZuRequestCodes::setCodes(*message, applicationCode_, config->deviceIdentifier());
    message->setMessageId(messageId);
    message->asyncSendWithAsyncDelegate(kDeleteMessage, shared_from_this());
  }
}

void MapNarrowcastManager::removeAllNarrowcasts() {
  std::lock_guard lock(mutex_);
  narrowcastStore_.removeAllFiles();
}

void MapNarrowcastManager::storeNarrowcast(const MapNarrowcast& narrowcast) {
  narrowcastStore_.archiveObjectToFile(std::make_shared<MapNarrowcast>(narrowcast),
                                       fileNameForMessageId(narrowcast.messageId()));
}

void MapNarrowcastManager::removeNarrowcast(const std::string& messageId) {
  narrowcastStore_.removeFile(fileNameForMessageId(messageId));
}

void MapNarrowcastManager::receivedNarrowcastEventData(const std::string& eventData) {
  EventDataReader reader;
  NSXMLParser parser(std::span(reinterpret_cast<const std::uint8_t*>(eventData.data()), eventData.size()));
  // Data that does not parse is dropped whole, even if an id was already read from it.
  if (!parser.parse(reader)) return;
  // The fields present decide what the event means: id, time, name and text together add the
  // message, while an id lacking one of the others removes it. A level is not required and stays 0
  // when absent. Without an id nothing happens.
  if (!reader.id.empty() && reader.createTime && !reader.name.empty() && !reader.text.empty()) {
    auto narrowcast =
        std::make_shared<MapNarrowcast>(reader.id, reader.createTime, reader.name, reader.text, reader.level);
    storeNarrowcast(*narrowcast);
    setNarrowcasts();
    fireNarrowcastReceived(narrowcast);
  } else if (!reader.id.empty()) {
    removeNarrowcast(reader.id);
    setNarrowcasts();
    fireNarrowcastRefresh();
  }
}

void MapNarrowcastManager::registerUpdateHandler(const std::shared_ptr<MapNarrowcastingUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void MapNarrowcastManager::unregisterUpdateHandler(const std::shared_ptr<MapNarrowcastingUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}

void MapNarrowcastManager::setNarrowcasts() {
  Narrowcasts list;
  for (const std::string& name : narrowcastStore_.contentsOfFolder().value_or(std::vector<std::string>())) {
    // A file that does not decode to a MapNarrowcast is left out of the list but stays in the
    // folder.
    if (auto narrowcast = narrowcastStore_.unarchiveObjectFromFile(name).objectOfClass<MapNarrowcast>()) {
      list.push_back(std::move(narrowcast));
    }
  }
  // Newest first; a message without a time goes last.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // Two messages without a time compare as equal, which keeps the ordering valid for the sort,
    // and stable_sort leaves them in folder order.
    return a->messageCreateTime() && (!b->messageCreateTime() || *a->messageCreateTime() > *b->messageCreateTime());
  });
  // The lock covers just the swap. The mutex is not recursive, and narrowcasts() and
  // removeAllNarrowcasts() take it too, so neither may be called while it is held.
  std::lock_guard lock(mutex_);
  narrowcasts_ = std::move(list);
}

template <class Call>
void MapNarrowcastManager::fanOut(const char* source, const Call& call) const {
  // The first exception ends the round: it is logged under the source name and the handlers after
  // it are not called, but it does not reach the caller. Only ZuException and std::exception are
  // caught.
  for (const auto& handler : updateHandlers_.handlers()) {
    try {
      call(*handler);
    } catch (const ZuException& exception) {
      if (auto traces = traceManager_.lock()) traces->logExceptionSource(exception, source);
      return;
    } catch (const std::exception& exception) {
      if (auto traces = traceManager_.lock()) {
        traces->logExceptionSource(ZuException("NSGenericException", exception.what()), source);
      }
      return;
    }
  }
}

void MapNarrowcastManager::fireNarrowcastRefresh() {
  // The list is copied and the lock released before handlers run, so a handler may call
  // narrowcasts() itself.
  Narrowcasts list = narrowcasts().value_or(Narrowcasts());
  fanOut("MapNarrowcastManager.fireNarrowcastRefresh",
         [&](MapNarrowcastingUpdateHandler& handler) { handler.onNarrowcastRefresh(list); });
}

void MapNarrowcastManager::fireNarrowcastReceived(const std::shared_ptr<MapNarrowcast>& narrowcast) {
  fanOut("MapNarrowcastManager.fireReceivedNarrowcast",
         [&](MapNarrowcastingUpdateHandler& handler) { handler.onNarrowcastReceived(narrowcast); });
}

void MapNarrowcastManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                   const std::shared_ptr<ZuMessage>& message) {
  if (transactionId == kQueryMessages) {
    auto* reply = dynamic_cast<MessageControl_QueryMessagesMessage*>(message.get());
    if (!reply) return;
    for (ApplicationGenericMessageClass record : reply->Messages()) {
      if (record.isNullMessageId()) continue;
      std::int32_t level = 0;
      try {
        if (!record.isNullMessageLevel()) level = record.MessageLevel();
      } catch (const ZuException&) {
        // A level that does not read is the plain level.
      }
      storeNarrowcast(MapNarrowcast(record.MessageId(),
                                    record.isNullMessageCreateTime() ? std::nullopt : record.MessageCreateTime(),
                                    record.isNullMessageName() ? "" : record.MessageName(),
                                    record.isNullMessageText() ? "" : record.MessageText(), level));
    }
    // The reply is merged into the folder, so stored messages it does not mention remain in the
    // rebuilt list.
    setNarrowcasts();
    fireNarrowcastRefresh();
  } else if (transactionId == kDeleteMessage) {
    auto* reply = dynamic_cast<MessageControl_DeleteMessageMessage*>(message.get());
    if (reply && !reply->isNullMessageId()) deletedMessageIds_.removeFile(reply->MessageId());
  }
}

void MapNarrowcastManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                         const ZuException& exception) {
  std::string id = transactionId.value_or("");
  fanOut("MapNarrowcastManager.onError:withException:",
         [&](MapNarrowcastingUpdateHandler& handler) { handler.onErrorWithException(id, exception); });
  if (auto traces = traceManager_.lock()) traces->logExceptionSource(exception, id);
  scheduleRetry(id);
}

void MapNarrowcastManager::scheduleRetry(const std::string& transactionId) {
  bool query = transactionId == kQueryMessages;
  if (!query && transactionId != kDeleteMessage) return;
  // A reference, so that the assignment below stores the timer in the member that the next failure
  // checks.
  std::shared_ptr<NSTimer>& retry = query ? queryRetry_ : deleteRetry_;
  if (retry && retry->isValid()) return;
  auto config = config_.lock();
  auto delay = std::chrono::seconds(config ? config->communicationThreshold() : 0);
  // The block holds a weak pointer because the manager owns the timer; a strong one would form a
  // cycle and keep the manager alive while the timer is pending.
  retry = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(delay, false, [weak = weak_from_this(), query](NSTimer&) {
    auto self = weak.lock();
    if (!self) return;
    if (query) {
      self->queryMessages();
    } else {
      self->deleteMessages();
    }
  });
}
