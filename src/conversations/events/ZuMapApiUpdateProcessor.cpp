/*
 * Turns server events into changes of the app's stores and into notifications. Each event is
 * logged and then dispatched by its pair of module and event code; document and rule-engine events
 * go on to a handler that parses the XML into ZuEventValues. Document handlers first drop events
 * in an inactive language. The application state at the last notification then decides between an
 * in-app request or banner and a local notification. The stores are weak pointers locked for each
 * event, so setNeighbours has to run before events can reach them.
 */
#include "conversations/events/ZuMapApiUpdateProcessor.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "app/ZuLogManager.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "ui/ZuDropdownNotification.h"
#include "conversations/ZuNotificationManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapLibraryManager.h"
#include "library/MapNarrowcastManager.h"
#include "library/MapProfileModule.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLokariBeaconManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILocalNotification.h"
#include "runtime/NSDate.h"
#include "runtime/ZuXMLElement.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Observers register under these literal strings, so changing one here without changing it there
// cuts them off without an error.
constexpr const char* kOnOpenFolderDocument = "OnOpenFolderDocument";
constexpr const char* kOnOpenPushedDocument = "OnOpenPushedDocument";
constexpr const char* kRefreshInboxOutboxDrafts = "RefreshInboxOutboxDrafts";
constexpr const char* kDefaultSound = "Default";

// The values of one event's data, in document order.
class ZuEventValues {
 public:
  // Nothing for data that is absent, not XML, whose root is not "Xml" or
  // that has no "Class" directly under it.
  static std::optional<ZuEventValues> read(const std::optional<std::string>& eventData) {
    if (!eventData) return std::nullopt;
    auto root = ZuXMLElement::elementWithXMLString(*eventData);
    if (!root || root->name() != "Xml") return std::nullopt;
    const ZuXMLElement* values = root->child("Class");
    if (!values) return std::nullopt;
    ZuEventValues read;
    for (const ZuXMLElement* attribute : values->childrenNamed("Attribute")) {
      // An element without a "Name" is skipped. Repeated names are all kept, and the readers below
      // let the last one win.
      if (auto name = attribute->attribute("Name")) read.values_.emplace_back(std::move(*name), attribute->text());
    }
    return read;
  }

  // The last value of that name; nothing when there is none.
  std::optional<std::string> find(std::string_view name) const {
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
      if (it->first == name) return it->second;
    }
    return std::nullopt;
  }
  std::string text(std::string_view name) const { return find(name).value_or(""); }

  // The text's leading decimal number; nothing when it has none.
  static std::optional<std::int32_t> leadingNumber(const std::string& text) {
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over by hand first.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) ++begin;
    if (begin != end && *begin == '+') ++begin;
    std::int32_t number = 0;
    // Only the error code is checked, not what follows the digits: " 12abc" gives 12 and "+7"
    // gives 7. Empty text, "abc" and a number too large for 32 bits, such as 3000000000, all give
    // nothing.
    if (std::from_chars(begin, end, number).ec != std::errc()) return std::nullopt;
    return number;
  }

  // The integer of that name: `absent` when there is none, 0 when it reads
  // as no number.
  std::int32_t integer(std::string_view name, std::int32_t absent) const {
    auto value = find(name);
    // With `absent` 1, a missing value gives 1, "4" gives 4 and "x" gives 0.
    return value ? leadingNumber(*value).value_or(0) : absent;
  }

  // "DocumentLanguage"; an empty or unreadable one is no language.
  std::int32_t language() const {
    // Missing, empty and unreadable values all end as kNoLanguage, which isLanguageActive lets
    // through; such an event is handled and not dropped.
    auto value = find("DocumentLanguage");
    return value ? leadingNumber(*value).value_or(ZuMapApiUpdateProcessor::kNoLanguage)
                 : ZuMapApiUpdateProcessor::kNoLanguage;
  }

  // Whether the last of the two action values says remove.
  bool removes() const {
    // Both names share one scan from the back, so their order in the data decides. An object
    // action of 1 followed by a document action of 0 does not remove. Any number other than 0
    // removes, and an unreadable one counts as 0.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
      if (it->first == "FolderDocumentEventAction" || it->first == "FolderDocumentObjectEventAction") {
        return leadingNumber(it->second).value_or(0) != 0;
      }
    }
    return false;
  }

 private:
  // A list and not a map, because removes() has to know which of two different names came last.
  std::vector<std::pair<std::string, std::string>> values_;
};

// The app was active when the last notification reached it (or none has).
bool isInApp() { return ZuVariables::getApplicationStateUponReceivingNotification() == 0; }

// The object passed along as the sender is the processor itself at each call below.
void post(const char* name, const std::shared_ptr<void>& object, ZuValue::Dictionary userInfo = {}) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, object, std::move(userInfo));
}

void scheduleLocalNotificationNow(const std::string& alertBody, ZuValue::Dictionary userInfo) {
  auto notification = std::make_shared<UILocalNotification>();
  notification->setAlertBody(alertBody);
  // A fire date of now makes the notification due at once. The time comes from the same run loop
  // clock that the age check of published documents uses.
  notification->setFireDate(NSRunLoop::mainRunLoop()->wallNow());
  notification->setSoundName(kDefaultSound);
  notification->setUserInfo(std::move(userInfo));
  UIApplication::sharedApplication()->scheduleLocalNotification(notification);
}

// Runs one event-data handler; what it raises is logged and drops the event.
template <class Handle>
void guardedEventHandler(const std::optional<std::string>& eventData, Handle handle) {
  // Catches std::exception and its descendants; anything else thrown passes on to the caller.
  // Nothing is rolled back: if scheduling the notification throws, the document already put in the
  // inbox stays there.
  try {
    handle();
  } catch (const std::exception& exception) {
    ZuSystemLog::write(std::string("[ZuMapApiUpdateProcessor] Exception: ") + exception.what() +
                       " - event data: " + eventData.value_or(""));
  }
}

}  // namespace

// Creation and registration are two steps because the managers are handed a shared pointer, which
// exists only once make_shared has returned. Either manager may be null and is then left out.
std::shared_ptr<ZuMapApiUpdateProcessor> ZuMapApiUpdateProcessor::initWithMapLibraryManagerNarrowCastManagerLogManager(
    std::shared_ptr<MapLibraryManager> mapLibraryManager, std::shared_ptr<MapNarrowcastManager> narrowCastManager,
    std::shared_ptr<ZuLogManager> logManager) {
  // The two managers are copied, not moved, since the registrations below still need them; the log
  // manager has its last use here and is moved.
  auto processor =
      std::make_shared<ZuMapApiUpdateProcessor>(Passkey{}, mapLibraryManager, narrowCastManager, std::move(logManager));
  if (mapLibraryManager) mapLibraryManager->registerUpdateHandler(processor);
  if (narrowCastManager) narrowCastManager->registerUpdateHandler(processor);
  return processor;
}

ZuMapApiUpdateProcessor::ZuMapApiUpdateProcessor(Passkey, std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                                 std::shared_ptr<MapNarrowcastManager> narrowCastManager,
                                                 std::shared_ptr<ZuLogManager> logManager)
    : logManager_(std::move(logManager)),
      mapLibraryManager_(std::move(mapLibraryManager)),
      narrowCastManager_(std::move(narrowCastManager)) {}

void ZuMapApiUpdateProcessor::onRemoteNotificationAtModuleCodeEventCodeEventData(
    std::chrono::system_clock::time_point at, const std::string& moduleCode, const std::string& eventCode,
    const std::optional<std::string>& eventData) {
  // Written before the dispatch, so an event that matches no branch still leaves a line in the
  // system log.
  ZuSystemLog::write("[ZuMapApiUpdateProcessor] Event at " + NSDate::toDateTime(at) + " module: " + moduleCode +
                     " event: " + eventCode + " data: " + eventData.value_or("(none)"));
  // Both codes are compared exactly, case included, and must match as a pair. Any other pair falls
  // through all branches and changes nothing.
  if (moduleCode == "DeviceSupport" && eventCode == "ReloadLocationMessages") {
    // Every beacon geofence of the library.
    if (auto lokari = neighbours_.lokariManager.lock()) lokari->loadLocationMessagesWithGeofences(std::nullopt);
  } else if (moduleCode == "DeviceSupport" && eventCode == "TriggerPendingSurveys") {
    if (auto beacons = neighbours_.beaconManager.lock()) beacons->notifyUserOfPendingSurveys();
  } else if (moduleCode == "DocumentSupport" && eventCode == "DocumentPublished") {
    // The limit is inclusive: an age of 7200 s still opens the document, 7201 s does not. An event
    // stamped later than this clock has a negative age and passes as well.
    const double age = std::chrono::duration<double>(NSRunLoop::mainRunLoop()->wallNow() - at).count();
    if (age <= kPublishedEventMaximumAgeSeconds) onDocumentPublishedWithEventData(eventData);
  } else if ((moduleCode == "DocumentSupport" &&
              (eventCode == "DocumentPushed" || eventCode == "DocumentNotification")) ||
             (moduleCode == "DocumentObjectSupport" && eventCode == "DocumentObjectNotification")) {
    // Three pairs share this handler. There is no age check here, so a push that arrives late
    // still changes the inbox. DocumentObjectSupport together with DocumentPushed is not one of
    // the pairs and is ignored.
    onDocumentPushedWithEventData(eventData);
  } else if (moduleCode == "GeographicNotification" && eventCode == "NotificationRefresh") {
    if (auto notifications = neighbours_.notificationManager.lock()) notifications->refreshNotifications();
  } else if (moduleCode == "GeographicNotification" && eventCode == "NotificationUpdate") {
    if (auto notifications = neighbours_.notificationManager.lock()) notifications->updateNotifications();
  } else if (moduleCode == "RuleEngine" && eventCode == "ApplicationNotification") {
    onApplicationNotificationReceivedWithEventData(eventData);
  }
}

void ZuMapApiUpdateProcessor::onTraceLogWithCodeSourceTextType(const std::string& code, const std::string& source,
                                                               const std::string& text, std::int32_t type) {
  if (logManager_) logManager_->addTraceLogWithCodeSourceTextType(code, source, text, type);
}

void ZuMapApiUpdateProcessor::onErrorWithException(const std::string& code, const ZuException& exception) {
  // Handed to the library and not to logManager_, because the library's traces come back through
  // onTraceLogWithCodeSourceTextType; adding it here too would record it twice. The exception's
  // name becomes the source and its reason the text.
  if (auto library = mapLibraryManager_.lock()) {
    library->logTraceWithCodeSourceText(code, exception.name(), exception.reason());
  }
}

// Only writes a log line; a null module is logged with an empty code.
void ZuMapApiUpdateProcessor::onProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module) {
  ZuSystemLog::write("[ZuMapApiUpdateProcessor] Received module update for module: " +
                     (module ? module->moduleCode() : std::string()));
}

bool ZuMapApiUpdateProcessor::isLanguageActive(std::int32_t language) const {
  // Tested before the store is locked, so an event without a language passes even when there is no
  // language store. One that names a language is dropped in that case, and also when no language
  // is active.
  if (language == kNoLanguage) return true;
  auto lokari = neighbours_.lokariManager.lock();
  if (!lokari) return false;
  const auto active = lokari->getActiveLanguages();
  return std::any_of(active.begin(), active.end(),
                     [language](const auto& each) { return each->language() == language; });
}

void ZuMapApiUpdateProcessor::onDocumentPublishedWithEventData(const std::optional<std::string>& eventData) {
  // Capturing by reference works because guardedEventHandler runs the lambda before it returns; it
  // must not be kept for later.
  guardedEventHandler(eventData, [&] {
    auto values = ZuEventValues::read(eventData);
    if (!values || !isLanguageActive(values->language())) return;
    const std::string folderId = values->text("FolderId");
    // Only the folder counts depend on "FolderId"; the open request below is posted with or
    // without it.
    if (!folderId.empty()) {
      if (auto folders = neighbours_.lokariFolderDocumentManager.lock()) {
        folders->refreshFolderCountsWithFolderId(folderId);
      }
    }
    ZuValue::Dictionary info{{"FolderDocumentId", values->text("FolderDocumentId")},
                             {"FolderDocumentName", values->text("DocumentName")}};
    // Added only outside the app, so observers find either false or no such key at all, never
    // true.
    if (!isInApp()) info.emplace("ShowNotification", false);
    post(kOnOpenFolderDocument, shared_from_this(), std::move(info));
  });
}

void ZuMapApiUpdateProcessor::onDocumentPushedWithEventData(const std::optional<std::string>& eventData) {
  ZuSystemLog::write("[ZuMapApiUpdateProcessor] Received onDocumentPushedWithEventData:");
  guardedEventHandler(eventData, [&] {
    auto values = ZuEventValues::read(eventData);
    if (!values || !isLanguageActive(values->language())) return;
    // May be null, hence the check at each use. The refresh, and for an added document the open
    // request or local notification, still go out without a document store.
    auto documents = neighbours_.documentManager.lock();
    const std::string folderDocumentId = values->text("FolderDocumentId");
    const std::string recordId = values->text("FolderDocumentObjectId");
    const std::string name = values->text("DocumentName");
    // Decided before anything is built, so a removal adds no beacon message and sends no open
    // request. The record id may be empty here; the inbox then loses each entry of the document,
    // {D1} as well as {D1}.{R1}.
    if (values->removes()) {
      if (documents) documents->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, recordId);
      post(kRefreshInboxOutboxDrafts, shared_from_this());
      return;
    }
    if (auto beacons = neighbours_.beaconManager.lock()) {
      // The code is made from the document id alone, for example PushedLocationMessage_{D1}, so
      // two records of one document yield the same code.
      beacons->addLocationMessageToBeaconLocationMessages(std::make_shared<ZuLocationMessage>(
          "PushedLocationMessage_" + folderDocumentId, name, name, "", 0, "", folderDocumentId, "", 0, "", "",
          ZuLocationMessage::kTriggerNone, nullptr));
    }
    // A missing version becomes 1, an unreadable one 0. When the event names no language, the
    // document carries kNoLanguage.
    auto document = std::make_shared<ZuDocument>(
        folderDocumentId, "", "", ZuVapraSettings::getOrganisationCode().value_or(""), name, "",
        values->integer("DocumentVersionNumber", 1), NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{}, 0, 2,
        values->language(), "", "", 0, "");
    // Has to come before the document enters the inbox, where a record's entry is told apart by
    // this id: {D1}.{R1} stands beside {D1}.
    if (!recordId.empty()) document->setFolderDocumentObjectId(recordId);
    if (documents) documents->addToInboxWithDocument(document);
    // Posted after the inbox has changed, so that an observer reading it now finds the new entry,
    // and ahead of the open request.
    post(kRefreshInboxOutboxDrafts, shared_from_this());

    ZuValue::Dictionary info{{"FolderDocumentId", folderDocumentId}};
    if (!recordId.empty()) info.emplace("FolderDocumentObjectId", recordId);
    // In the app the name travels in the user info. Outside it the name is the alert text instead,
    // and "NotificationType" marks what the local notification is about.
    if (isInApp()) {
      info.emplace("FolderDocumentName", name);
      post(kOnOpenPushedDocument, shared_from_this(), std::move(info));
    } else {
      info.emplace("NotificationType", "DocumentPushed");
      scheduleLocalNotificationNow(name, std::move(info));
    }
  });
}

void ZuMapApiUpdateProcessor::onApplicationNotificationReceivedWithEventData(
    const std::optional<std::string>& eventData) {
  // Absent or empty data shows nothing. Data that has a "Class" but no "EventText" does go on and
  // shows an empty text.
  if (!eventData || eventData->empty()) return;
  guardedEventHandler(eventData, [&] {
    auto values = ZuEventValues::read(eventData);
    if (!values) return;
    const std::string text = values->text("EventText");
    if (isInApp()) {
      ZuDropdownNotification::showDescriptionNotificationWithDescription(text);
    } else {
      scheduleLocalNotificationNow(text, {});
    }
  });
}
