#pragma once
// ZuLokariBeaconManager: turns beacon entries and exits into location
// messages for the user. Each entry or exit becomes a stored geofence
// trigger and a query of the location message store; each answered message
// with a text puts its document into the inbox (loading it first when it is
// not on the device), is recorded, traced, and announced by a local
// notification after the message's delay. While onboarding is enabled and
// the user has not finished it and the tour, the notices are parked until
// checkBeaconTriggeredLocationMessages.
//
//   auto beacons = ZuLokariBeaconManager::initWithMapLibraryManagerLocationMessageManagerDocumentManager(
//       library, locationMessages, documents);
//   beacons->onBeaconRegionEnteredBeacons(region, {});   // also reported by the library itself
//
// Five folders in the caches directory keep what must outlive the process:
// "ZuLokariBeaconTriggers" (unanswered triggers, "CODE.entered" and
// "CODE.exited"), "ZuLokariBeaconDocuments" and
// "ZuLokariBeaconTriggeredDocuments" (beacon documents and placeholders for
// those not yet loaded, named "version|folder id|document code.organisation
// code"), "ZuLokariBeaconLocationMessages" (messages that brought a
// document) and "ZuLokariBeaconTriggeredLocationMessages" (parked notices),
// the last two by message code. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class MapBeaconLocation;
class MapBeaconRegion;
class MapLibraryManager;
class TovelMinimalNotification;
class UINavigationController;
class UIViewController;
class ZuDocument;
class ZuDocumentManager;
class ZuLocationMessage;
class ZuLocationMessageGeofenceTrigger;
class ZuLocationMessageManager;

class ZuLokariBeaconManager : public std::enable_shared_from_this<ZuLokariBeaconManager> {
  struct Passkey {};

 public:
  using Messages = std::vector<std::shared_ptr<ZuLocationMessage>>;
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Triggers = std::vector<std::shared_ptr<ZuLocationMessageGeofenceTrigger>>;

  // Opens the stores, registers with the location message store, the
  // library and the document store (through a forwarder that does not keep
  // this manager alive), then schedules the parked notices when onboarding
  // allows.
  static std::shared_ptr<ZuLokariBeaconManager> initWithMapLibraryManagerLocationMessageManagerDocumentManager(
      std::shared_ptr<MapLibraryManager> mapLibraryManager,
      std::shared_ptr<ZuLocationMessageManager> locationMessageManager,
      std::shared_ptr<ZuDocumentManager> documentManager);
  ZuLokariBeaconManager(Passkey, std::shared_ptr<MapLibraryManager> mapLibraryManager,
                        std::shared_ptr<ZuLocationMessageManager> locationMessageManager,
                        std::shared_ptr<ZuDocumentManager> documentManager);

  // ---- Entries and exits: each stores a trigger and asks for its messages.
  void onBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& location);
  void onBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& location);
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region);
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region);

  // ---- Answers
  // Every geofence answer of the store: each message with a text is handled
  // once per stored trigger of its geofence code and type, and the trigger
  // goes. An empty or absent answer is looked up in the geofence cache.
  void onObtainLocationMessagesForGeofence(const std::optional<Messages>& messages);
  // Loaded documents take the place of their placeholders.
  void onLoadFolderDocuments(const std::optional<Documents>& documents);

  // The work for one message: its document into the inbox (or a
  // placeholder that starts its load), the record, the trace and the
  // notice, parked while onboarding is unfinished.
  void createNotificationForLocationMessageGeofenceCodeGeofenceType(const std::shared_ptr<ZuLocationMessage>& message,
                                                                    const std::string& geofenceCode,
                                                                    const std::string& geofenceType);
  // Asks the document store for each placeholder's document, loading the
  // missing; posts "refreshMenu".
  void checkBeaconTriggeredDocuments();
  // Sends every stored trigger again in one query, when there is one.
  void checkTriggers();
  Triggers getTriggers() const;
  // Schedules the parked notices once onboarding allows; each one's delay
  // counts from now.
  void checkBeaconTriggeredLocationMessages();
  // "BeaconLocationMessage" with the message's text, after its delay.
  void createLocalNotificationForLocationMessage(const std::shared_ptr<ZuLocationMessage>& message);

  // ---- The person
  // The cached message as an in-app banner that vibrates; a tap opens its
  // document. Nothing for a code no cache holds.
  void showNotificationWithLocationMessageCode(const std::string& code);
  // A blue banner with the title over the text, in the beacon notices' own
  // font, that vibrates; a tap dismisses it.
  void showNotificationWithTitleDescription(const std::string& title, const std::string& description);
  // Pushes the document's screen, which the app's services make, on the
  // navigation controller; nothing without one.
  void openOrganisationDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  // The navigation of the base screen that loaded last; held weakly.
  void setNavigationController(const std::shared_ptr<UINavigationController>& navigationController) {
    navigationController_ = navigationController;
  }
  // The banner shown last.
  const std::shared_ptr<TovelMinimalNotification>& notification() const { return notification_; }

  // ---- Records
  // Records the message unless one of the same code or folder document id is.
  void addLocationMessageToBeaconLocationMessages(const std::shared_ptr<ZuLocationMessage>& message);
  Messages getBeaconLocationMessages() const;
  // Visible beacon documents (no visible-from date, or one past), newest
  // created first; the first `maxCount` when above 0. None when there are none.
  std::optional<Documents> getBeaconDocumentsWithMaxCount(std::int32_t maxCount) const;
  std::optional<Documents> getBeaconDocuments() const { return getBeaconDocumentsWithMaxCount(0); }
  // One notice now when a visible beacon document is a survey (direction 1).
  void notifyUserOfPendingSurveys();

  // At log-off: one user's beacon documents, messages, triggers and parked
  // or scheduled notices are never the next user's.
  static void removeBeaconStores();

 private:
  // Puts the banner made last in the application's window, from the top,
  // and vibrates.
  void presentNotification();
  void recordTrigger(const std::string& geofenceCode, std::int32_t triggerType, const std::string& geofenceType);
  // The placeholder's document is on the device: it takes the placeholder's
  // file name and visible-from date.
  void moveToBeaconDocuments(const std::shared_ptr<ZuDocument>& document, const ZuDocument& placeholder,
                             const std::string& fileName);
  std::shared_ptr<ZuDocument> placeholderForLocationMessage(const ZuLocationMessage& message) const;
  static bool noticesParked();
  std::chrono::system_clock::time_point now() const;

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  ZuFiles triggers_;
  ZuFiles beaconDocuments_;
  ZuFiles beaconTriggeredDocuments_;
  ZuFiles beaconLocationMessages_;
  ZuFiles beaconTriggeredLocationMessages_;
  std::weak_ptr<UINavigationController> navigationController_;
  std::shared_ptr<TovelMinimalNotification> notification_;
  // Registered with the three stores in this manager's stead.
  std::shared_ptr<void> forwarder_;
};
