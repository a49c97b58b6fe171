/*
 * Turns beacon entries and exits into notices and inbox documents. An event is stored as a trigger
 * and its messages are requested; when the answer comes, each message that fits a stored trigger
 * gets a document or a placeholder, a record and a local notification, and the trigger is removed.
 * Placeholders wait in their own store until the real document has been loaded, and notices wait
 * while onboarding is unfinished. This state lives in five folders on disk, so work left open can
 * be taken up again later. Times are read from the main run loop's clock.
 */
#include "maps/ZuLokariBeaconManager.h"

#include <algorithm>
#include <utility>

#include "app/ZuStatic.h"
#include "ui/TovelMinimalNotification.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageGeofenceTrigger.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/internal/ZuLokariBeaconForwarder.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/AudioServices.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

constexpr int kBeaconCachesDirectory = 1;
// The constructor picks these by position, 0 to 4, so reordering them would exchange the contents
// of the stores. removeBeaconStores clears every name listed here.
constexpr const char* kBeaconStoreFolders[] = {"ZuLokariBeaconTriggers", "ZuLokariBeaconDocuments",
                                               "ZuLokariBeaconTriggeredDocuments", "ZuLokariBeaconLocationMessages",
                                               "ZuLokariBeaconTriggeredLocationMessages"};
// Written into each scheduled notice and compared again in removeBeaconStores; notices scheduled
// under another value would not be cancelled there.
constexpr const char* kBeaconNotificationType = "BeaconLocationMessage";
constexpr double kBannerDismissalDelay = 4.0;
constexpr const char* kBannerFontName = "STHeitiK-Light";
constexpr double kBannerTitleFontSize = 22;
constexpr double kBannerSubTitleFontSize = 16;
constexpr std::int32_t kTraceTypeGeofence = 4;
constexpr std::int32_t kSurveyDirection = 1;
// Differs from the survey direction, so a placeholder can't count as a pending survey.
constexpr std::int32_t kPlaceholderDirection = 2;

// The file of a trigger among the stored ones: "CODE.entered" for an entry,
// "CODE.exited" for anything else.
std::string triggerFileName(const std::string& geofenceCode, std::int32_t triggerType) {
  // One file per code and kind: entering the same geofence again reuses its file, while an entry
  // and an exit of that geofence can wait side by side.
  return geofenceCode + (triggerType == ZuLocationMessage::kTriggerEntered ? ".entered" : ".exited");
}

// The server's delay in minutes, bounded: up to 4,085 years would overflow a
// clock's time (of about 292 years each way); a negative one is no delay.
std::chrono::system_clock::duration delayOf(const ZuLocationMessage& message) {
  // 100 years of 365 days are 52,560,000 minutes; the largest 32-bit delay, 2,147,483,647 minutes,
  // is cut down to that.
  constexpr std::chrono::minutes kLongestDelay = std::chrono::hours(24 * 365 * 100);
  const std::chrono::minutes delay(message.locationMessageDelay());
  // Clamped while still in minutes, before the conversion to the clock's finer unit could
  // overflow. A delay of 30 stays 30 minutes and -5 becomes 0.
  return std::clamp(delay, std::chrono::minutes(0), kLongestDelay);
}

// Reads the whole folder into a list before returning, so callers may remove files while they loop
// over it. The names come along for that purpose.
template <class T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> namedObjectsIn(const ZuFiles& store) {
  std::vector<std::pair<std::string, std::shared_ptr<T>>> objects;
  // A folder that can't be listed counts as empty.
  for (const auto& name : store.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that doesn't hold a T is passed over and stays on disk.
    if (auto object = store.unarchiveObjectFromFile(name).objectOfClass<T>()) objects.emplace_back(name, object);
  }
  return objects;
}

void postRefreshMenu() { NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr); }

}  // namespace

std::shared_ptr<ZuLokariBeaconManager>
ZuLokariBeaconManager::initWithMapLibraryManagerLocationMessageManagerDocumentManager(
    std::shared_ptr<MapLibraryManager> mapLibraryManager,
    std::shared_ptr<ZuLocationMessageManager> locationMessageManager,
    std::shared_ptr<ZuDocumentManager> documentManager) {
  auto manager = std::make_shared<ZuLokariBeaconManager>(Passkey{}, std::move(mapLibraryManager),
                                                         std::move(locationMessageManager), std::move(documentManager));
  // Made after the manager because it needs a shared pointer to it, which doesn't exist yet inside
  // the constructor. One forwarder serves all three sources, and each source may be missing.
  auto forwarder = std::make_shared<ZuLokariBeaconForwarder>(manager);
  manager->forwarder_ = forwarder;
  if (manager->locationMessageManager_) manager->locationMessageManager_->registerUpdateHandler(forwarder);
  if (manager->mapLibraryManager_) manager->mapLibraryManager_->registerUpdateHandler(forwarder);
  if (manager->documentManager_) manager->documentManager_->registerUpdateHandler(forwarder);
  // Comes last: notices parked in an earlier run are scheduled now if onboarding has been finished
  // since.
  manager->checkBeaconTriggeredLocationMessages();
  return manager;
}

// Only opens the stores; registering for updates is left to
// initWithMapLibraryManagerLocationMessageManagerDocumentManager.
ZuLokariBeaconManager::ZuLokariBeaconManager(Passkey, std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                             std::shared_ptr<ZuLocationMessageManager> locationMessageManager,
                                             std::shared_ptr<ZuDocumentManager> documentManager)
    : mapLibraryManager_(std::move(mapLibraryManager)),
      locationMessageManager_(std::move(locationMessageManager)),
      documentManager_(std::move(documentManager)),
      triggers_(kBeaconStoreFolders[0], kBeaconCachesDirectory),
      beaconDocuments_(kBeaconStoreFolders[1], kBeaconCachesDirectory),
      beaconTriggeredDocuments_(kBeaconStoreFolders[2], kBeaconCachesDirectory),
      beaconLocationMessages_(kBeaconStoreFolders[3], kBeaconCachesDirectory),
      beaconTriggeredLocationMessages_(kBeaconStoreFolders[4], kBeaconCachesDirectory) {}

void ZuLokariBeaconManager::removeBeaconStores() {
  // Opens the folders by name and doesn't use this object's own stores.
  for (const char* folder : kBeaconStoreFolders) ZuFiles(folder, kBeaconCachesDirectory).removeAllFiles();
  auto application = UIApplication::sharedApplication();
  for (const auto& notification : application->scheduledLocalNotifications()) {
    auto type = notification->userInfo().find("NotificationType");
    // Notices of another type, or without a type, stay scheduled.
    if (type != notification->userInfo().end() && type->second.description() == kBeaconNotificationType) {
      application->cancelLocalNotification(notification);
    }
  }
}

std::chrono::system_clock::time_point ZuLokariBeaconManager::now() const { return NSRunLoop::mainRunLoop()->wallNow(); }

// ---- Entries and exits ------------------------------------------------------------------

void ZuLokariBeaconManager::onBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& location) {
  if (location) {
    // Locations and regions share one path from here on; the geofence type keeps them apart in the
    // stored trigger and later in the trace line.
    recordTrigger(location->identifier(), ZuLocationMessage::kTriggerEntered,
                  ZuLocationMessageGeofenceTrigger::kBeaconLocation);
  }
}

void ZuLokariBeaconManager::onBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& location) {
  if (location) {
    recordTrigger(location->identifier(), ZuLocationMessage::kTriggerLeft,
                  ZuLocationMessageGeofenceTrigger::kBeaconLocation);
  }
}

void ZuLokariBeaconManager::onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region) {
  if (region) {
    recordTrigger(region->identifier(), ZuLocationMessage::kTriggerEntered, ZuLocationMessageGeofenceTrigger::kBeacon);
  }
}

void ZuLokariBeaconManager::onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) {
  if (region) {
    recordTrigger(region->identifier(), ZuLocationMessage::kTriggerLeft, ZuLocationMessageGeofenceTrigger::kBeacon);
  }
}

void ZuLokariBeaconManager::recordTrigger(const std::string& geofenceCode, std::int32_t triggerType,
                                          const std::string& geofenceType) {
  if (mapLibraryManager_) mapLibraryManager_->uploadLogs();
  auto trigger = std::make_shared<ZuLocationMessageGeofenceTrigger>(geofenceCode, triggerType, geofenceType);
  // Stored before the request goes out, because the answer is matched against the triggers on disk
  // and not against those of the request. If no usable answer comes, the file stays and
  // checkTriggers can ask again.
  triggers_.archiveObjectToFile(trigger, triggerFileName(geofenceCode, triggerType));
  if (locationMessageManager_) locationMessageManager_->obtainLocationMessagesForGeofenceWithGeofenceTriggers({trigger});
}

ZuLokariBeaconManager::Triggers ZuLokariBeaconManager::getTriggers() const {
  Triggers triggers;
  for (auto& [name, trigger] : namedObjectsIn<ZuLocationMessageGeofenceTrigger>(triggers_)) triggers.push_back(trigger);
  return triggers;
}

// Asks again, in a single request, for every trigger still waiting; with none waiting no request
// is made.
void ZuLokariBeaconManager::checkTriggers() {
  auto triggers = getTriggers();
  if (!triggers.empty() && locationMessageManager_) {
    locationMessageManager_->obtainLocationMessagesForGeofenceWithGeofenceTriggers(triggers);
  }
}

// ---- Answers ----------------------------------------------------------------------------

void ZuLokariBeaconManager::onObtainLocationMessagesForGeofence(const std::optional<Messages>& answer) {
  // Read from disk, as geofence answers to requests made elsewhere arrive here too; without a
  // waiting trigger they are ignored.
  const auto triggers = getTriggers();
  if (triggers.empty()) return;
  Messages messages = answer.value_or(Messages{});
  // A failed and an empty answer are treated alike: each trigger is looked up in the store's
  // geofence cache, which gives at most one message per trigger.
  if (messages.empty() && locationMessageManager_) {
    for (const auto& trigger : triggers) {
      auto cached = locationMessageManager_->getLocationMessageWithGeofenceCodeTriggerType(trigger->geofenceCode(),
                                                                                          trigger->triggerType());
      if (cached) messages.push_back(cached);
    }
  }
  for (const auto& message : messages) {
    // A message without a text leaves its trigger for the next check.
    if (!message || message->locationMessageDescription().empty()) continue;
    for (const auto& trigger : triggers) {
      // Code and type must both fit, so a message for entering a geofence leaves a waiting exit
      // trigger of that geofence alone.
      if (trigger->geofenceCode() != message->geofenceCode() || trigger->triggerType() != message->triggerType()) {
        continue;
      }
      createNotificationForLocationMessageGeofenceCodeGeofenceType(message, trigger->geofenceCode(),
                                                                   trigger->geofenceType());
      // Removed only after the notice has been made. `triggers` was read before the loops, so a
      // second message for the same trigger still gets its own notice.
      triggers_.removeFile(triggerFileName(trigger->geofenceCode(), trigger->triggerType()));
    }
  }
}

void ZuLokariBeaconManager::createNotificationForLocationMessageGeofenceCodeGeofenceType(
    const std::shared_ptr<ZuLocationMessage>& message, const std::string& geofenceCode,
    const std::string& geofenceType) {
  // Both document stores use this name, which lets moveToBeaconDocuments take a document from one
  // to the other under the same key.
  const std::string fileName = message->documentFileName();
  std::shared_ptr<ZuDocument> document;
  if (documentManager_) {
    // With false, an unavailable document isn't loaded here; the placeholder branch takes care of
    // that.
    document = documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(message->folderDocumentId(), false);
  }
  if (document) {
    // Tested before the create date is set in the next statement; the other way round this branch
    // would never run. At 10:00 with a delay of 30, a document without a create date becomes
    // visible at 10:30. One that has a create date keeps its visible-from date and only gets a new
    // create date.
    if (!document->documentCreateDate()) document->setDocumentVisibleFromDate(now() + delayOf(*message));
    document->setDocumentCreateDate(now());
    documentManager_->setFolderDocument(document);
    beaconDocuments_.archiveObjectToFile(document, fileName);
    postRefreshMenu();
  } else {
    document = placeholderForLocationMessage(*message);
    // Has to be on disk before checkBeaconTriggeredDocuments, which works from the stored
    // placeholders and may replace this one at once.
    beaconTriggeredDocuments_.archiveObjectToFile(document, fileName);
    checkBeaconTriggeredDocuments();
  }
  addLocationMessageToBeaconLocationMessages(message);
  // The inbox gets the real document or, until there is one, the placeholder.
  if (documentManager_) documentManager_->addToInboxWithDocument(document);
  if (mapLibraryManager_) {
    mapLibraryManager_->logTraceWithCodeSourceTextType(
        geofenceCode, "Geofence." + geofenceType,
        "LocationMessageCode: " + message->locationMessageCode() + "\nDocumentCode: " + message->documentCode(),
        kTraceTypeGeofence);
  }
  // Only the notification is held back; the document, the record and the trace have been dealt
  // with by now.
  if (noticesParked()) {
    beaconTriggeredLocationMessages_.archiveObjectToFile(message, message->locationMessageCode());
    return;
  }
  createLocalNotificationForLocationMessage(message);
}

std::shared_ptr<ZuDocument> ZuLokariBeaconManager::placeholderForLocationMessage(const ZuLocationMessage& message) const {
  // The text serves as the document's name, and the message's own name stands in when the text is
  // empty.
  const std::string& name = message.locationMessageDescription().empty() ? message.locationMessageName()
                                                                         : message.locationMessageDescription();
  auto placeholder = std::make_shared<ZuDocument>(
      message.folderDocumentId(), message.documentCode(), message.folderId(),
      message.organisation() ? message.organisation()->organisationCode() : std::string(), name, "",
      message.documentVersionNumber(), now(), ZuDocument::Topics{}, 0, kPlaceholderDirection, ZuDocument::kNoLanguage,
      "", "", 0, "");
  // The delay counts from the trigger, not from the later moment at which the real document
  // arrives.
  placeholder->setDocumentVisibleFromDate(now() + delayOf(message));
  return placeholder;
}

void ZuLokariBeaconManager::moveToBeaconDocuments(const std::shared_ptr<ZuDocument>& document,
                                                  const ZuDocument& placeholder, const std::string& fileName) {
  // The create date is the arrival and the visible-from date is the placeholder's. Triggered at
  // 10:00 with a delay of 30 and loaded at 10:20, the document is created 10:20 and visible from
  // 10:30.
  document->setDocumentCreateDate(now());
  document->setDocumentVisibleFromDate(placeholder.documentVisibleFromDate());
  // Written before the placeholder is removed, so an interruption between the two leaves both
  // files and not neither.
  beaconDocuments_.archiveObjectToFile(document, fileName);
  beaconTriggeredDocuments_.removeFile(fileName);
  // Needs a document manager; both callers check for one first.
  documentManager_->setFolderDocument(document);
}

void ZuLokariBeaconManager::checkBeaconTriggeredDocuments() {
  if (documentManager_) {
    for (auto& [fileName, placeholder] : namedObjectsIn<ZuDocument>(beaconTriggeredDocuments_)) {
      // With true, the document manager may load what it doesn't have. A null result leaves the
      // placeholder for a later check or for onLoadFolderDocuments.
      auto document =
          documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(placeholder->folderDocumentId(), true);
      if (document) moveToBeaconDocuments(document, *placeholder, fileName);
    }
  }
  postRefreshMenu();
}

void ZuLokariBeaconManager::onLoadFolderDocuments(const std::optional<Documents>& documents) {
  // Ends early when nothing waits, so ordinary folder loads cause neither a scan nor a menu
  // refresh from here.
  if (!beaconTriggeredDocuments_.hasAnyFile() || !documentManager_) return;
  for (auto& [fileName, placeholder] : namedObjectsIn<ZuDocument>(beaconTriggeredDocuments_)) {
    for (const auto& document : documents.value_or(Documents{})) {
      // Matched on the folder document id, since the placeholder was given the id of the document
      // it stands for.
      if (document && document->folderDocumentId() == placeholder->folderDocumentId()) {
        moveToBeaconDocuments(document, *placeholder, fileName);
      }
    }
  }
  postRefreshMenu();
}

// ---- Notices ----------------------------------------------------------------------------

bool ZuLokariBeaconManager::noticesParked() {
  // With onboarding switched off in the bundle settings nothing is parked. Otherwise both the
  // onboarding and the tour must be finished; a finished onboarding with an open tour still parks.
  return ZuVapraSettings::bundleBool("OnboardingEnabled") &&
         (!ZuStatic::hasFinishedOnboarding() || !ZuStatic::hasFinishedTour());
}

void ZuLokariBeaconManager::checkBeaconTriggeredLocationMessages() {
  if (noticesParked()) return;
  for (auto& [fileName, message] : namedObjectsIn<ZuLocationMessage>(beaconTriggeredLocationMessages_)) {
    // The delay starts afresh here: a notice parked at 10:00 with a delay of 30 and released at
    // 11:00 fires at 11:30.
    createLocalNotificationForLocationMessage(message);
    // Also reached when scheduling raised a standard exception, which is logged inside the call,
    // so the same message isn't tried again on every check.
    beaconTriggeredLocationMessages_.removeFile(fileName);
  }
}

void ZuLokariBeaconManager::createLocalNotificationForLocationMessage(const std::shared_ptr<ZuLocationMessage>& message) {
  ZuSystemLog::write("Create local notification for location message with Code: " + message->locationMessageCode() +
                     " - Delay: " + std::to_string(message->locationMessageDelay()));
  // An exception ends in the log, so the caller can still finish its own steps, such as removing
  // the trigger.
  try {
    auto notification = std::make_shared<UILocalNotification>();
    notification->setAlertBody(message->locationMessageDescription());
    notification->setFireDate(now() + delayOf(*message));
    notification->setSoundName("Default");
    // The type marks the notice for removeBeaconStores; the code is the key by which
    // showNotificationWithLocationMessageCode finds the message again.
    notification->setUserInfo({{"NotificationType", kBeaconNotificationType},
                               {"LocationMessageCode", message->locationMessageCode()},
                               {"FolderDocumentId", message->folderDocumentId()}});
    UIApplication::sharedApplication()->scheduleLocalNotification(notification);
  } catch (const std::exception& exception) {
    ZuSystemLog::write(std::string("Exception creating notification: ") + exception.what());
  }
}

void ZuLokariBeaconManager::showNotificationWithLocationMessageCode(const std::string& code) {
  // Looks in the store's caches, so a message that has since left them shows no banner.
  auto message = locationMessageManager_ ? locationMessageManager_->getLocationMessageWithCode(code) : nullptr;
  if (!message) return;
  // The manager owns the banner and the banner its touch handler; a strong pointer to the manager
  // in there would keep all of them alive for good.
  std::weak_ptr<ZuLokariBeaconManager> weak = weak_from_this();
  // The handler must dismiss a banner that doesn't exist until the factory returns. It captures
  // this shared, still empty holder, which is filled right after; the weak pointer inside keeps
  // the banner from owning itself.
  auto banner = std::make_shared<std::weak_ptr<TovelMinimalNotification>>();
  notification_ = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      TovelMinimalNotification::kAppStyle, message->locationMessageDescription(), "", kBannerDismissalDelay,
      [weak, banner, folderDocumentId = message->folderDocumentId()] {
        if (auto shown = banner->lock()) shown->dismiss();
        auto self = weak.lock();
        // A message without a document id just closes its banner.
        if (self && !folderDocumentId.empty()) self->openOrganisationDocumentWithFolderDocumentId(folderDocumentId);
      });
  *banner = notification_;
  presentNotification();
}

void ZuLokariBeaconManager::showNotificationWithTitleDescription(const std::string& title,
                                                                 const std::string& description) {
  auto banner = std::make_shared<std::weak_ptr<TovelMinimalNotification>>();
  // Same holder as for the message banner, but a touch only dismisses and opens nothing.
  notification_ = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      TovelMinimalNotification::kStyleInfo, title, description, kBannerDismissalDelay, [banner] {
        if (auto shown = banner->lock()) shown->dismiss();
      });
  *banner = notification_;
  notification_->setTitleFont(UIFont::fontWithNameSize(kBannerFontName, kBannerTitleFontSize));
  notification_->setSubTitleFont(UIFont::fontWithNameSize(kBannerFontName, kBannerSubTitleFontSize));
  presentNotification();
}

// Expects notification_ to have been set by the caller.
void ZuLokariBeaconManager::presentNotification() {
  auto delegate = UIApplication::sharedApplication()->delegate();
  // Without an application delegate or window the banner isn't attached, but the steps below,
  // vibration included, still run.
  if (auto window = delegate ? delegate->window() : nullptr) window->addSubview(notification_);
  notification_->setPresentFromTop(true);
  notification_->show();
  AudioServices::playSystemSound(AudioServices::kSystemSoundIDVibrate);
}

void ZuLokariBeaconManager::openOrganisationDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  auto navigation = navigationController_.lock();
  auto services = ZuAppServices::installed();
  // The navigation controller is held weakly, so it may be gone by the time a banner is touched;
  // then nothing opens.
  if (!navigation || !services) return;
  ZuDocumentScreenRequest request;
  request.folderDocumentId = folderDocumentId;
  request.byIdAlone = true;
  if (auto screen = services->makeDocumentScreen(request)) navigation->pushViewControllerAnimated(screen, true);
}

// ---- Records ----------------------------------------------------------------------------

void ZuLokariBeaconManager::addLocationMessageToBeaconLocationMessages(const std::shared_ptr<ZuLocationMessage>& message) {
  for (const auto& recorded : getBeaconLocationMessages()) {
    // One record per message code and per document, where the first stands. With LM1 recorded for
    // document FD, a later LM2 for FD is dropped and LM1 keeps its timestamp.
    if (recorded->locationMessageCode() == message->locationMessageCode() ||
        recorded->folderDocumentId() == message->folderDocumentId()) {
      return;
    }
  }
  // Sets the time on the caller's own object, so a copy parked afterwards carries it too.
  message->setLocationMessageTimestamp(now());
  beaconLocationMessages_.archiveObjectToFile(message, message->locationMessageCode());
}

ZuLokariBeaconManager::Messages ZuLokariBeaconManager::getBeaconLocationMessages() const {
  Messages messages;
  for (auto& [name, message] : namedObjectsIn<ZuLocationMessage>(beaconLocationMessages_)) messages.push_back(message);
  return messages;
}

std::optional<ZuLokariBeaconManager::Documents> ZuLokariBeaconManager::getBeaconDocumentsWithMaxCount(
    std::int32_t maxCount) const {
  Documents visible;
  // Taken once, so every document is judged against the same moment.
  const auto moment = now();
  for (auto& [name, document] : namedObjectsIn<ZuDocument>(beaconDocuments_)) {
    // No visible-from date means visible at once; a date equal to this moment is not yet visible.
    if (!document->documentVisibleFromDate() || *document->documentVisibleFromDate() < moment) {
      visible.push_back(document);
    }
  }
  if (visible.empty()) return std::nullopt;
  // Newest first; documents with equal create dates keep their file-name order.
  std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
    return a->documentCreateDate() > b->documentCreateDate();
  });
  // Zero or a negative count means no limit, and testing that first keeps a negative number out of
  // the unsigned cast. Five visible documents with a count of 3 give the three newest.
  if (maxCount > 0 && visible.size() > static_cast<std::size_t>(maxCount)) visible.resize(maxCount);
  return visible;
}

void ZuLokariBeaconManager::notifyUserOfPendingSurveys() {
  const auto documents = getBeaconDocuments().value_or(Documents{});
  // One survey is enough, and several still give a single notice.
  const bool survey = std::any_of(documents.begin(), documents.end(),
                                  [](const auto& document) { return document->documentTypeDirection() == kSurveyDirection; });
  if (!survey) return;
  auto notification = std::make_shared<UILocalNotification>();
  notification->setAlertBody("U heeft nog openstaande enquêtes.");
  notification->setSoundName("Default");
  // Shown at once instead of scheduled, and without user info, so it doesn't carry the beacon
  // type.
  UIApplication::sharedApplication()->presentLocalNotificationNow(notification);
}
