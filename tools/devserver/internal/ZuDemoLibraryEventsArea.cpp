/*
 * Keeps what the server holds ready for a library working in the background, and answers its
 * polls. Event batches wait in a queue per device: addEventBatch() fills it, ObtainEventData shows
 * it without emptying it, and ClearEventBatch takes out one batch by id. Server messages are one
 * list for all devices, with a list of deleted ids per device laid over it. Logs are accepted
 * without being stored, and a geofence trigger is only checked against the current geofences.
 */
#include "devserver/internal/ZuDemoLibraryEventsArea.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

// The three files are read once, here. Queues and deleted ids start empty and live in memory, so a
// new area begins without them.
ZuDemoLibraryEventsArea::ZuDemoLibraryEventsArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state),
      statisticsConfig_(loadData(folder, "statistics-config.xml")),
      messages_(loadData(folder, "messages.xml")->list("Messages")->items()),
      geofences_(loadData(folder, "geofences.xml")->list("Geofences")) {}

void ZuDemoLibraryEventsArea::serveOn(const Serve& serve) {
  serve(kApplicationControl, "ObtainEventData", handler(this, &ZuDemoLibraryEventsArea::obtainEventData));
  serve(kApplicationControl, "ClearEventBatch", handler(this, &ZuDemoLibraryEventsArea::clearEventBatch));
  // Three operations share one handler, since their answers don't depend on what was logged.
  serve(kTraceControl, "Log", handler(this, &ZuDemoLibraryEventsArea::acknowledge));
  serve(kLocationControl, "Log", handler(this, &ZuDemoLibraryEventsArea::acknowledge));
  serve(kLocationControl, "LogStatistics", handler(this, &ZuDemoLibraryEventsArea::acknowledge));
  serve(kLocationControl, "GetStatisticsConfig", handler(this, &ZuDemoLibraryEventsArea::getStatisticsConfig));
  serve(kMessageControl, "QueryMessages", handler(this, &ZuDemoLibraryEventsArea::queryMessages));
  serve(kMessageControl, "DeleteMessage", handler(this, &ZuDemoLibraryEventsArea::deleteMessage));
  serve(kGeofenceControl, "ObtainGeofences", handler(this, &ZuDemoLibraryEventsArea::obtainGeofences));
  serve(kGeofenceControl, "TriggerGeofence", handler(this, &ZuDemoLibraryEventsArea::triggerGeofence));
}

std::string ZuDemoLibraryEventsArea::addEventBatch(const std::string& deviceCode,
                                                   const std::vector<ZuDemoOrganisation::Event>& events) {
  // The number comes from the counter in the shared state, so 7 gives "batch-7". ClearEventBatch
  // later finds the batch by this id.
  std::string id = "batch-" + std::to_string(state_.nextId());
  // Taken once, so that the batch and its events carry the same time.
  std::string now = NSDate::toDateTime(std::chrono::system_clock::now());
  auto batch = std::make_shared<ZuClass>("EventBatches");
  batch->attribute("EventBatchId")->setValue(id);
  batch->attribute("EventBatchTimestamp")->setValue(now);
  auto list = batch->list("Events");
  for (const ZuDemoOrganisation::Event& event : events) {
    auto record = list->append();
    record->attribute("ModuleCode")->setValue(event.moduleCode);
    record->attribute("EventCode")->setValue(event.eventCode);
    record->attribute("EventTimestamp")->setValue(now);
    record->attribute("EventData")->setValue(event.eventData);
  }
  // The first batch for a device creates its queue. The device code isn't compared with any list
  // of devices, and batches stay in the order they were added.
  eventBatches_[deviceCode].push_back(batch);
  return id;
}

std::size_t ZuDemoLibraryEventsArea::pendingEventBatchCount(const std::string& deviceCode) const {
  // find() rather than operator[], which would add a queue for a device that is merely asked about
  // and can't be used in a const method.
  auto batches = eventBatches_.find(deviceCode);
  return batches == eventBatches_.end() ? 0 : batches->second.size();
}

// Holds on to the list itself, not to its items; the handlers ask it for the items at each
// request.
void ZuDemoLibraryEventsArea::setGeofences(ZuClass& geofences) { geofences_ = geofences.list("Geofences"); }

ZuDevServer::Response ZuDemoLibraryEventsArea::obtainEventData(const Request& request) {
  // Reading leaves the queue as it is, so a batch is sent again at each poll until it is cleared
  // by id. A device without a queue gets an empty one here, and thus an empty list.
  return answerList(request, {"DeviceCode"}, "EventBatches",
                    [&](const Codes& codes) { return eventBatches_[codes.at("DeviceCode")]; });
}

ZuDevServer::Response ZuDemoLibraryEventsArea::clearEventBatch(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  std::string id = required(*request.message, "EventBatchId");
  auto& batches = eventBatches_[deviceCode];
  // An id that isn't in the queue removes nothing and still gets the empty reply, so a client may
  // repeat the call.
  std::erase_if(batches, [&](const auto& batch) { return text(*batch, "EventBatchId") == id; });
  return emptyReply(request.operation);
}

// Checks that both codes are there and looks at nothing else in the message.
ZuDevServer::Response ZuDemoLibraryEventsArea::acknowledge(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoLibraryEventsArea::getStatisticsConfig(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.class_("StatisticsConfig")->setElements(statisticsConfig_->elements());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoLibraryEventsArea::queryMessages(const Request& request) {
  return answerList(request, {"DeviceCode"}, "Messages", [&](const Codes& codes) {
    // A device that has deleted nothing gets an empty list here and so sees all the messages, in
    // file order.
    const auto& deleted = deletedMessages_[codes.at("DeviceCode")];
    Items messages;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(messages), [&](const auto& message) {
      return std::find(deleted.begin(), deleted.end(), text(*message, "MessageId")) == deleted.end();
    });
    return messages;
  });
}

ZuDevServer::Response ZuDemoLibraryEventsArea::deleteMessage(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  std::string messageId = required(*request.message, "MessageId");
  // Only this device's list grows; messages_ stays whole, so other devices still receive the
  // message. The id isn't looked up first, so an unknown or repeated one is accepted as well.
  deletedMessages_[deviceCode].push_back(messageId);
  ZuClass reply("Message");
  reply.attribute("MessageId")->setValue(messageId);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoLibraryEventsArea::obtainGeofences(const Request& request) {
  return answerList(request, {}, "Geofences", [&](const Codes&) { return geofences_->items(); });
}

ZuDevServer::Response ZuDemoLibraryEventsArea::triggerGeofence(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  std::string code = required(*request.message, "GeofenceCode");
  // Kept in one variable so that begin() and end() below belong to the same container.
  auto geofences = geofences_->items();
  // With no geofences loaded this holds for any code, so each trigger is then refused.
  if (std::none_of(geofences.begin(), geofences.end(),
                   [&](const auto& g) { return text(*g, "GeofenceCode") == code; })) {
    throw ZuException("UnknownGeofence", "There is no geofence '" + code + "'");
  }
  // The trigger itself leaves no trace: no event batch is queued and no state changes.
  return emptyReply(request.operation);
}
