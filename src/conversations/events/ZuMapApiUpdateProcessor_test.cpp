// The app's handler of the library's events, in the assembled app against the
// demo organisation: the composition root builds it once the library is
// logged on.

#include "conversations/events/ZuMapApiUpdateProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ZuLog.h"
#include "app/ZuLogManager.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariManager.h"
#include "ui/ZuDropdownNotification.h"
#include "library/MapBeaconRegion.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLokariBeaconManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UILocalNotification.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

using std::chrono::seconds;

// The event data of a document event: an "Xml" root with one "Class" of values.
std::string eventData(const std::vector<std::pair<std::string, std::string>>& values) {
  // Values go in unescaped, which lets a test pass an entity reference such as "&e;". Order and
  // repeated names are kept, and the test on which of two actions wins depends on that.
  std::string xml = "<Xml><Class>";
  for (const auto& [name, value] : values) xml += "<Attribute Name=\"" + name + "\">" + value + "</Attribute>";
  return xml + "</Class></Xml>";
}

// The open requests and refreshes posted, each as "name key=value ...".
struct ZuPostedRequests {
  // Keys come in the dictionary's own iteration order, which the expected lines rely on. A value
  // that is neither text nor a flag leaves "key=" with nothing behind it.
  void heard(const NSNotification& notification) {
    std::string line = notification.name;
    for (const auto& [key, value] : notification.userInfo) {
      line += " " + key + "=";
      if (const auto* text = value.getIf<std::string>()) line += *text;
      if (const auto* flag = value.getIf<bool>()) line += *flag ? "YES" : "NO";
    }
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

// Logs on to the demo organisation, takes the processor that the app's builder made and records
// what it posts. Tests call the processor directly through event(), so no server has to send
// anything.
class ZuMapApiUpdateProcessorTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Set ahead of the log-on, so that the app is built with them. "DEMO" comes back later as the
    // organisation code of a pushed document.
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", ZuValue::Array{"EN", "DE", "FR"});
    show(std::make_shared<UIViewController>());
    ASSERT_TRUE(logOnAnonymously());
    // The app's own processor, already registered and given its neighbours, so the tests cover
    // that wiring too.
    processor_ = std::dynamic_pointer_cast<ZuLokariBuilder>(ZuStatic::lokari())->mapApiUpdateProcessor();
    ASSERT_TRUE(processor_);
    EXPECT_EQ(processor_->mapLibraryManager(), library());
    EXPECT_EQ(processor_->narrowCastManager(), ZuStatic::lokari()->getNarrowcastManager());
    // English (1) and German (2) are active, French (3) is not.
    auto languages = ZuStatic::lokari()->getLokariManager();
    // All three languages are set outright, so that the language cases do not depend on what is
    // active after a log-on.
    for (const char* code : {"EN", "DE"}) languages->setLanguageWithCodeLanguageActive(code, true);
    languages->setLanguageWithCodeLanguageActive("FR", false);
    auto center = NSNotificationCenter::defaultCenter();
    for (const char* name : {"OnOpenFolderDocument", "OnOpenPushedDocument", "RefreshInboxOutboxDrafts"}) {
      // Registered after the log-on, so requests posted while signing in are not among the
      // recorded lines.
      center->addObserverSelectorNameObject(posted_, &ZuPostedRequests::heard, name);
    }
  }

  // The state is static and outlives the fixture. Without going back to 0, which means in the app,
  // a test that sets 1 or 2 would change the next one.
  void TearDown() override { ZuVariables::setApplicationStateUponReceivingNotification(0); }

  void event(const std::string& module, const std::string& code, const std::optional<std::string>& data,
             seconds age = seconds(0)) {
    // The age is taken off the same clock the processor measures with, so 7200 s arrives as 7200
    // s. A negative age gives an event from the future.
    processor_->onRemoteNotificationAtModuleCodeEventCodeEventData(NSRunLoop::mainRunLoop()->wallNow() - age, module,
                                                                   code, data);
  }

  // The inbox's file ids, in order.
  std::vector<std::string> inbox() const {
    // A document's entry reads {D1}, that of one of its records {D1}.{R1}.
    return ZuStatic::lokari()->getDocumentManager()->getInboxFolderDocumentIds();
  }

  std::shared_ptr<ZuMapApiUpdateProcessor> processor_;
  std::shared_ptr<ZuPostedRequests> posted_ = std::make_shared<ZuPostedRequests>();
};

TEST_F(ZuMapApiUpdateProcessorTest, LibraryTracesReachTheDeviceLogAndFailedRequestsBecomeTraces) {
  EXPECT_EQ(processor_->logManager(), ZuStatic::lokari()->getLogManager());
  processor_->onTraceLogWithCodeSourceTextType("GW1", "Gateways", "No gateway answered", 2);
  auto logs = ZuStatic::lokari()->getLogManager()->getLogs();
  ASSERT_FALSE(logs.empty());
  // The newest trace stands at the front; after the second one below, the front entry is that
  // later one.
  EXPECT_EQ(logs.front()->code(), "GW1");
  EXPECT_EQ(logs.front()->text(), "No gateway answered");

  // A failed request: a trace of the library, which the processor mirrors back.
  env_.fastForwardBy(seconds(2));
  // The two seconds before this give the trace a later time than the first, so the order of the
  // two is not in doubt.
  processor_->onErrorWithException("queryMessages", ZuException("CommunicationError", "The server did not answer"));
  // Lets the library's trace make its way back to the processor before the log is read.
  env_.runUntilIdle();
  logs = ZuStatic::lokari()->getLogManager()->getLogs();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.front()->code(), "queryMessages");
  // The source is the name of the exception, not its reason.
  EXPECT_EQ(logs.front()->source(), "CommunicationError");
}

TEST_F(ZuMapApiUpdateProcessorTest, APublishedDocumentIsOpenedWhileAtMostTwoHoursOld) {
  // Without a "FolderId" the folder counts are left alone and only the open request is under test.
  const std::string data = eventData({{"FolderDocumentId", "{D1}"}, {"DocumentName", "Opening hours"}});
  struct Case {
    const char* name;
    seconds age;
    std::int32_t state;  // the application state when the last notification arrived
    std::vector<std::string> posted;
  };
  // Both sides of the inclusive limit, then a negative age, which is below it. The last case has a
  // state other than 0, which adds ShowNotification=NO but does not hold the request back.
  const std::vector<Case> cases{
      {"7200 s old", seconds(7200), 0, {"OnOpenFolderDocument FolderDocumentId={D1} FolderDocumentName=Opening hours"}},
      {"7201 s old", seconds(7201), 0, {}},
      {"from the future",
       seconds(-60),
       0,
       {"OnOpenFolderDocument FolderDocumentId={D1} FolderDocumentName=Opening hours"}},
      {"in the background",
       seconds(0),
       1,
       {"OnOpenFolderDocument FolderDocumentId={D1} FolderDocumentName=Opening hours ShowNotification=NO"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one recorder; without this the dropped 7201 s case would still see the line
    // of the case before it.
    posted_->lines.clear();
    ZuVariables::setApplicationStateUponReceivingNotification(c.state);
    event("DocumentSupport", "DocumentPublished", data, c.age);
    EXPECT_EQ(posted_->lines, c.posted);
  }
}

TEST_F(ZuMapApiUpdateProcessorTest, APushedDocumentComesIntoTheInboxOrLeavesIt) {
  const std::string pushed = "DocumentPushed";
  // Sends only an id and a name: no action means add, no language passes the language check, and
  // no version becomes 1.
  event("DocumentSupport", pushed, eventData({{"FolderDocumentId", "{D1}"}, {"DocumentName", "Rota"}}));
  ASSERT_EQ(inbox(), (std::vector<std::string>{"{D1}"}));
  auto added = ZuStatic::lokari()->getDocumentManager()->getInboxDocuments().front();
  EXPECT_EQ(added->documentVersionNumber(), 1) << "no version sent";
  EXPECT_EQ(added->documentName(), "Rota");
  EXPECT_EQ(added->documentOrganisationCode(), "DEMO");
  // The order counts: the inbox refresh is heard before the open request.
  EXPECT_EQ(posted_->lines, (std::vector<std::string>{"RefreshInboxOutboxDrafts",
                                                      "OnOpenPushedDocument FolderDocumentId={D1} "
                                                      "FolderDocumentName=Rota"}));
  // The beacon handling keeps it as a message, so a beacon never brings it again.
  auto messages = ZuStatic::lokari()->getBeaconManager()->getBeaconLocationMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front()->locationMessageCode(), "PushedLocationMessage_{D1}");
  EXPECT_EQ(messages.front()->folderDocumentId(), "{D1}");
  // A record notification, the action last sent winning; then a second document.
  event("DocumentObjectSupport", "DocumentObjectNotification",
        eventData({{"FolderDocumentObjectEventAction", "1"},
                   {"FolderDocumentId", "{D1}"},
                   {"FolderDocumentObjectId", "{R1}"},
                   {"DocumentVersionNumber", "4"},
                   {"FolderDocumentEventAction", "0"}}));
  // This pair leads to the same handler as a push. Sent without a name, the document still enters
  // the inbox.
  event("DocumentSupport", "DocumentNotification", eventData({{"FolderDocumentId", "{D2}"}}));
  // The record event carries object action 1 first and document action 0 last. Read from the back,
  // 0 is met first, so {R1} is added and not removed, as an entry of its own beside {D1}.
  ASSERT_EQ(inbox(), (std::vector<std::string>{"{D1}", "{D1}.{R1}", "{D2}"}));

  // Action 1 without a record id takes every entry of the document.
  posted_->lines.clear();
  // The missing record id reaches the document store as empty text, and both {D1} and {D1}.{R1} go
  // while {D2} stays.
  event("DocumentSupport", pushed, eventData({{"FolderDocumentId", "{D1}"}, {"FolderDocumentEventAction", "1"}}));
  EXPECT_EQ(inbox(), (std::vector<std::string>{"{D2}"}));
  // A removal returns right after the refresh, so no open request follows.
  EXPECT_EQ(posted_->lines, (std::vector<std::string>{"RefreshInboxOutboxDrafts"}));
}

TEST_F(ZuMapApiUpdateProcessorTest, EventsOfAnInactiveLanguageOrOfNoRowAreDropped) {
  struct Case {
    const char* name;
    std::string module;
    std::string code;
    std::optional<std::string> data;
    // A running total, as the inbox is not emptied between cases.
    std::size_t inboxAfter;
  };
  // The order matters: the dropped events have to leave the inbox at 0 before {D3} makes it 1 and
  // {D4} makes it 2. The dropped cases fail at different points: the language check, the dispatch
  // by exact codes, and the reading of the data.
  const std::vector<Case> cases{
      {"language 3 while 1 and 2 are active", "DocumentSupport", "DocumentPushed",
       eventData({{"FolderDocumentId", "{D1}"}, {"DocumentLanguage", "3"}}), 0},
      {"a published one in language 3", "DocumentSupport", "DocumentPublished",
       eventData({{"FolderDocumentId", "{D1}"}, {"DocumentLanguage", "3"}}), 0},
      {"no row for the pair", "DocumentObjectSupport", "DocumentPushed", eventData({{"FolderDocumentId", "{D1}"}}), 0},
      {"codes compared exactly", "documentsupport", "DocumentPushed", eventData({{"FolderDocumentId", "{D1}"}}), 0},
      {"no data", "DocumentSupport", "DocumentPushed", std::nullopt, 0},
      {"not XML", "DocumentSupport", "DocumentPushed", "<Xml><Class>", 0},
      {"another root", "DocumentSupport", "DocumentPushed",
       "<Class><Attribute Name=\"FolderDocumentId\">{D1}</Attribute></Class>", 0},
      {"no Class", "DocumentSupport", "DocumentPushed",
       "<Xml><Attribute Name=\"FolderDocumentId\">{D1}</Attribute></Xml>", 0},
      {"an external entity is not loaded: no id", "DocumentSupport", "DocumentPushed",
       "<!DOCTYPE Xml [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + eventData({{"FolderDocumentId", "&e;"}}), 0},
      {"an empty language is none", "DocumentSupport", "DocumentPushed",
       eventData({{"FolderDocumentId", "{D3}"}, {"DocumentLanguage", ""}}), 1},
      {"language 2 is active", "DocumentSupport", "DocumentPushed",
       eventData({{"FolderDocumentId", "{D4}"}, {"DocumentLanguage", "2"}}), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    event(c.module, c.code, c.data);
    EXPECT_EQ(inbox().size(), c.inboxAfter);
  }
}

TEST_F(ZuMapApiUpdateProcessorTest, InTheBackgroundAPushedDocumentSchedulesANotificationToOpenIt) {
  // Anything but 0 counts as outside the app; other tests use 1, this one 2.
  ZuVariables::setApplicationStateUponReceivingNotification(2);
  auto application = UIApplication::sharedApplication();
  // Clears earlier notifications, so that the count of 2 below comes from these two events alone.
  application->cancelAllLocalNotifications();
  event("DocumentSupport", "DocumentPushed", eventData({{"FolderDocumentId", "{D1}"}, {"DocumentName", "Rota"}}));
  event("DocumentSupport", "DocumentPushed",
        eventData({{"FolderDocumentId", "{D2}"}, {"FolderDocumentObjectId", "{R2}"}, {"DocumentName", "Task"}}));
  auto scheduled = application->scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0]->alertBody(), "Rota");
  // Compared as a whole, so an extra key would fail. The document's name is the alert text and is
  // not repeated here.
  EXPECT_EQ(scheduled[0]->userInfo(),
            (ZuValue::Dictionary{{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "{D1}"}}));
  // The record id is there only because the second event sent one; the first dictionary has no
  // such key.
  EXPECT_EQ(scheduled[1]->userInfo(), (ZuValue::Dictionary{{"NotificationType", "DocumentPushed"},
                                                           {"FolderDocumentId", "{D2}"},
                                                           {"FolderDocumentObjectId", "{R2}"}}));
  // Each push still refreshes the lists, but the local notification takes the place of the open
  // request.
  EXPECT_EQ(posted_->lines, (std::vector<std::string>{"RefreshInboxOutboxDrafts", "RefreshInboxOutboxDrafts"}))
      << "no open request";
}

TEST_F(ZuMapApiUpdateProcessorTest, ARuleEngineMessageDropsDownInTheAppAndIsANotificationOutsideIt) {
  // Counts the banners now in the key window. Nothing takes them away between the checks, so the
  // counts add up over the test: 0, then 2, then still 2.
  auto dropdowns = [] {
    std::size_t count = 0;
    for (const auto& view : UIApplication::sharedApplication()->keyWindow()->subviews()) {
      count += std::dynamic_pointer_cast<ZuDropdownNotification>(view) != nullptr;
    }
    return count;
  };
  const std::string code = "ApplicationNotification";
  // Data that is present but empty, which the handler turns away before it reads any XML.
  event("RuleEngine", code, "");
  EXPECT_EQ(dropdowns(), 0u) << "empty data";
  event("RuleEngine", code, eventData({{"EventText", "The gate closes at six."}}));
  // Has a "Class" but no "EventText", so the text is empty and a banner is still shown; this is
  // the second of the two counted.
  event("RuleEngine", code, eventData({{"Other", "x"}}));
  EXPECT_EQ(dropdowns(), 2u) << "without EventText an empty text";

  ZuVariables::setApplicationStateUponReceivingNotification(1);
  auto application = UIApplication::sharedApplication();
  application->cancelAllLocalNotifications();
  event("RuleEngine", code, eventData({{"EventText", "The gate closes at six."}}));
  ASSERT_EQ(application->scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(application->scheduledLocalNotifications()[0]->alertBody(), "The gate closes at six.");
  // Unlike a pushed document, the message has no document to lead to, so nothing travels with it.
  EXPECT_TRUE(application->scheduledLocalNotifications()[0]->userInfo().empty());
  // Unchanged from before: outside the app the message does not also drop down.
  EXPECT_EQ(dropdowns(), 2u);
}

// The root makes its notification manager when a screen first asks for it;
// from then on the server's notification events reach it.
TEST_F(ZuMapApiUpdateProcessorTest, NotificationEventsReachTheNotificationManagerOnceMade) {
  // A request for the list arriving at the demo server is the visible sign that the notification
  // manager acted.
  auto fetches = [this] { return demo_.receivedCount("ObtainNotificationUpdates"); };
  const auto before = fetches();
  event("GeographicNotification", "NotificationRefresh", std::nullopt);
  // Gives a request time to arrive, so that an unchanged count really means none was sent.
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(fetches(), before) << "no manager was asked for yet";

  // Asking for the manager is what makes it; from here on the processor can lock its weak pointer
  // to it.
  ASSERT_TRUE(ZuStatic::lokari()->getNotificationManager());
  // Each fetch is awaited before the next event is sent, so each has one cause: the making gives
  // before + 1, the refresh + 2 and the update + 3.
  EXPECT_TRUE(env_.runUntil([&] { return fetches() == before + 1; })) << "its making fetches the list";
  event("GeographicNotification", "NotificationRefresh", std::nullopt);
  EXPECT_TRUE(env_.runUntil([&] { return fetches() == before + 2; }));
  event("GeographicNotification", "NotificationUpdate", std::nullopt);
  EXPECT_TRUE(env_.runUntil([&] { return fetches() == before + 3; }));
}

// The demo's visit survey hangs on a beacon of the office, which the library
// is given beside the office's circle.
const char* const kSurveyBeaconUUID = "B9407F30-F5F8-466E-AFF9-25556B57FE6D";
// The UUID above followed by ".20.1". The geofence, the expected request and the entered region
// all use this one text, and codes are matched against it whole.
const char* const kSurveyBeacon = "B9407F30-F5F8-466E-AFF9-25556B57FE6D.20.1";
// Compared with whole alert texts, so it has to equal the app's reminder to the letter, accents
// included.
const char* const kSurveyReminder = "U heeft nog openstaande enquêtes.";

class ZuMapApiUpdateProcessorBeaconTest : public ZuMapApiUpdateProcessorTest {
 protected:
  void SetUp() override {
    // Two geofences: the office circle of type 0 with trigger mode 0, and the beacon of type 2
    // with trigger mode 1. The raw string is cut in two to insert the beacon's code, and the
    // std::string around the first half is what makes the + possible.
    demo_.setGeofences(std::string(R"(<Class Name="Geofences"><ClassList Name="Geofences">
      <Class Name="Geofences">
        <Attribute Name="GeofenceCode">OFFICE</Attribute><Attribute Name="GeofenceType">0</Attribute>
        <Attribute Name="GeofenceTriggerMode">0</Attribute>
        <Attribute Name="GeofenceCenterLatitude">52.3731</Attribute>
        <Attribute Name="GeofenceCenterLongitude">4.8922</Attribute>
        <Attribute Name="GeofenceCenterDistance">200</Attribute>
      </Class>
      <Class Name="Geofences">
        <Attribute Name="GeofenceCode">)") + kSurveyBeacon + R"(</Attribute>
        <Attribute Name="GeofenceType">2</Attribute><Attribute Name="GeofenceTriggerMode">1</Attribute>
      </Class></ClassList></Class>)");
    // Comes after the geofences are set, because the log-on happens in here and the library is to
    // find them from the start.
    ZuMapApiUpdateProcessorTest::SetUp();
  }

  // The beacon codes and trigger types of the last request for geofence messages.
  std::string lastGeofenceRequest() const {
    // Returns "none" when no such request has come in, which cannot be mistaken for a request with
    // an empty list.
    auto sent = demo_.lastReceived("ObtainLocationMessagesForGeofence");
    if (!sent) return "none";
    std::string asked;
    for (const auto& geofence : sent->list("Geofences")->items()) {
      // Each geofence adds "code/type" and a space, so a request for one beacon ends in "/1 " with
      // the space, and the expected text has it too.
      asked += std::string(geofence->attribute("GeofenceCode")->value()) + "/" +
               std::string(geofence->attribute("GeofenceTriggerType")->value()) + " ";
    }
    return asked;
  }

  std::vector<std::string> presentedReminders() const {
    std::vector<std::string> bodies;
    for (const auto& notice : UIApplication::sharedApplication()->deliveredLocalNotifications()) {
      // Only the reminder's own text counts, so other delivered notifications do not disturb the
      // result. The text is dereferenced only once it has matched.
      if (notice->alertBody() == kSurveyReminder) bodies.push_back(*notice->alertBody());
    }
    return bodies;
  }
};

TEST_F(ZuMapApiUpdateProcessorBeaconTest, AReloadAsksTheMessagesOfEveryBeaconAsEntered) {
  // Both geofences have to be in the library first, since a reload asks for the messages of those
  // it has.
  ASSERT_TRUE(env_.runUntil([&] { return library()->getGeofences().size() == 2; }));
  auto messages = ZuStatic::lokari()->getLocationMessageManager();
  ASSERT_TRUE(
      env_.runUntil([&] { return messages->getLocationMessageWithGeofenceCodeTriggerType(kSurveyBeacon, 1) != nullptr; }))
      << "asked once the library has its geofences";
  // Counted after the app's own first request has been answered, so that one more request can only
  // be due to the reload.
  const auto asked = demo_.receivedCount("ObtainLocationMessagesForGeofence");

  // The reload is answered with an empty list from here on; what is checked is the request and not
  // the messages.
  demo_.setLocationMessages(R"(<Class Name="Places"><ClassList Name="LocationMessages"/></Class>)");
  event("DeviceSupport", "ReloadLocationMessages", std::nullopt);
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ObtainLocationMessagesForGeofence") == asked + 1; }));
  // The request is compared whole: an entry for OFFICE would make the text longer and fail.
  EXPECT_EQ(lastGeofenceRequest(), std::string(kSurveyBeacon) + "/1 ") << "the beacon, not the office's circle";

  // Codes are compared exactly.
  event("devicesupport", "ReloadLocationMessages", std::nullopt);
  // The event before this differs in case, this one lacks the final "s". Neither matches a branch,
  // so after the loop has run dry the count is still asked + 1.
  event("DeviceSupport", "ReloadLocationMessage", std::nullopt);
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("ObtainLocationMessagesForGeofence"), asked + 1);
}

TEST_F(ZuMapApiUpdateProcessorBeaconTest, APendingSurveyOfABeaconIsRemindedOfOnce) {
  UIApplication::sharedApplication()->cancelAllLocalNotifications();
  event("DeviceSupport", "TriggerPendingSurveys", std::nullopt);
  env_.runUntilIdle();
  // The event did reach the beacon manager, but with no survey on hand it stays silent; this is
  // the counterpart to the last check.
  EXPECT_TRUE(presentedReminders().empty()) << "no beacon has brought a survey yet";

  // The beacon of the visitor desk brings the visit survey, a document the
  // person answers, which the document store then reports loaded.
  auto beacons = ZuStatic::lokari()->getBeaconManager();
  // Enters the region by hand, with the same code as the geofence. The wait that follows lets the
  // trigger be worked off before any document is reported loaded.
  beacons->onBeaconRegionEnteredBeacons(std::make_shared<MapBeaconRegion>(kSurveyBeaconUUID, 1, 20, kSurveyBeacon));
  ASSERT_TRUE(env_.runUntil([&] { return beacons->getTriggers().empty(); }));
  beacons->onLoadFolderDocuments(ZuLokariBeaconManager::Documents{std::make_shared<ZuDocument>(
      "{00000000-0000-0000-0020-000000000001}", "VISIT-SURVEY", "", "DEMO", "How was your visit?", "Survey", 1,
      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{}, 1)});
  // Visible once the moment of its arrival has passed.
  env_.fastForwardBy(seconds(1));
  // The documents may be absent or empty for a while, so both are ruled out before the first one
  // is looked at.
  ASSERT_TRUE(env_.runUntil([&] {
    auto documents = beacons->getBeaconDocuments();
    return documents && !documents->empty() && (*documents)[0]->documentTypeDirection() == 1;
  })) << "the survey of the beacon's message";
  EXPECT_EQ((*beacons->getBeaconDocuments())[0]->documentName(), "How was your visit?");

  // The same event as at the start; the only difference is that a survey is now waiting.
  event("DeviceSupport", "TriggerPendingSurveys", std::nullopt);
  env_.runUntilIdle();
  // The whole list is compared, so a second reminder for the one survey would fail just as a
  // missing one would.
  EXPECT_EQ(presentedReminders(), std::vector<std::string>{kSurveyReminder});
}

}  // namespace
