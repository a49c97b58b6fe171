/*
 * Runs the location message store against a demo server and checks what reaches its handlers and
 * what stays in its two caches. A test loads the server with XML items, sends a request, then
 * turns the task environment until the recorder has heard an answer, and compares that answer as
 * one line of text. Two tests stand apart: one builds a store with no library at all, the other
 * archives a single message and reads it back. Requests only start work, so an expectation on an
 * answer has to come after the loop has run.
 */
#include "maps/ZuLocationMessageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageGeofenceTrigger.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Messages = ZuLocationMessageUpdateHandler::Messages;

// What a handler heard, answer by answer: "area: CODE:type ..." or "area: none".
class ZuLocationMessageRecorder : public ZuLocationMessageUpdateHandler {
 public:
  void onObtainLocationMessagesForArea(const Messages& messages) override { heard.push_back("area:" + describe(messages)); }
  void onObtainLocationMessagesForGeofence(const Messages& messages) override {
    heard.push_back("geofence:" + describe(messages));
  }
  // Writes the trigger type next to each code, so one string comparison checks order, codes and
  // types together, as in " A:3 B:3".
  static std::string describe(const Messages& messages) {
    // A missing list reads " none" while an empty list adds nothing, so a failure ("area: none")
    // and an answer without messages ("area:") can be told apart.
    if (!messages) return " none";
    std::string text;
    for (const auto& m : *messages) text += " " + m->locationMessageCode() + ":" + std::to_string(m->triggerType());
    return text;
  }
  std::vector<std::string> heard;
};

// One LocationMessages item of the demo's form; `organisation` is its
// Organisation element, or empty for none.
std::string locationMessageXml(const std::string& code, const std::string& geofence, int trigger,
                               const std::string& organisation) {
  // The arguments are pasted in unescaped, so they must not hold characters special to XML. The
  // delay is deliberately too large for 32 bits; the first test expects it back as 2147483647.
  return R"(<Class Name="LocationMessages">
      <Attribute Name="LocationMessageCode">)" + code + R"(</Attribute>
      <Attribute Name="LocationMessageDescription">Text of )" + code + R"(</Attribute>
      <Attribute Name="LocationMessageDelayDuration">99999999999</Attribute>
      <Attribute Name="GeofenceCode">)" + geofence + R"(</Attribute>
      <Attribute Name="LocationMessageTriggerType">)" + std::to_string(trigger) + R"(</Attribute>)" +
         organisation + "</Class>";
}

// Has no postal code element; the first test relies on that to see an absent text read as empty.
const std::string kOrganisationXml = R"(<Class Name="Organisation">
      <Attribute Name="OrganisationCode">O</Attribute><Attribute Name="OrganisationName">Bakery</Attribute>
      <Attribute Name="OrganisationAddress">Dam 1</Attribute><Attribute Name="OrganisationAddressName">Shop</Attribute>
      <Attribute Name="OrganisationAddressLatitude">52.1</Attribute>
      <Attribute Name="OrganisationAddressLongitude">4.9</Attribute>
      <Attribute Name="OrganisationCity">Amsterdam</Attribute><Attribute Name="CategoryCode">Food</Attribute>
    </Class>)";

// Code and type are what the tests vary; the geofence kind is the beacon one throughout.
std::shared_ptr<ZuLocationMessageGeofenceTrigger> trigger(const std::string& code, int type) {
  return std::make_shared<ZuLocationMessageGeofenceTrigger>(code, type, ZuLocationMessageGeofenceTrigger::kBeacon);
}

// Gives each test its own server, library and store, with one recorder already registered.
class ZuLocationMessageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
    // with a null library or store.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    store_ = std::make_shared<ZuLocationMessageManager>(library_);
    store_->registerUpdateHandler(recorder_);
  }

  // Replaces the demo's messages with `items`.
  void serve(const std::vector<std::string>& items) {
    // An empty `items` still yields a well-formed, empty list, which the store takes as a
    // successful answer with no messages, not as a failure.
    std::string xml = R"(<Class Name="Places"><ClassList Name="LocationMessages">)";
    for (const auto& item : items) xml += item;
    demo_.setLocationMessages(xml + "</ClassList></Class>");
  }

  // Waits for the next answer to reach the handlers.
  std::string nextAnswer() {
    // Counted after the request was made, which works because the store never answers within the
    // call. Call it straight after the request: an answer delivered by an earlier turn of the loop
    // would not count.
    const std::size_t before = recorder_->heard.size();
    env_.runUntil([&] { return recorder_->heard.size() > before; });
    // If the wait ends without a new entry the result is "nothing", so an older answer can't pass
    // for the expected one.
    return recorder_->heard.size() > before ? recorder_->heard.back() : "nothing";
  }

  // The corners are fixed at 52.0, 4.0 and 53.0, 5.0; the first test reads two of these numbers
  // back from the request the server received.
  std::string askArea() {
    store_->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(MapCoordinate(52.0, 4.0),
                                                                               MapCoordinate(53.0, 5.0));
    return nextAnswer();
  }

  static std::string codesOf(const ZuLocationMessageManager::Messages& messages) {
    std::string text;
    for (const auto& m : messages) text += (text.empty() ? "" : " ") + m->locationMessageCode();
    return text;
  }

  // Members are built in this order and destroyed in reverse, so the task environment and the test
  // home exist before the server and the store, and outlive them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuLocationMessageManager> store_;
  std::shared_ptr<ZuLocationMessageRecorder> recorder_ = std::make_shared<ZuLocationMessageRecorder>();
};

TEST_F(ZuLocationMessageManagerTest, AnswersSkipItemsWithoutTheirOrganisationAndAnAreaAnswerReplacesTheAreaCache) {
  // The middle item has no Organisation element, so both answers below must go from A straight to
  // B.
  serve({locationMessageXml("A", "G", 1, kOrganisationXml), locationMessageXml("NO-ORGANISATION", "G", 1, ""),
         locationMessageXml("B", "G", 1, kOrganisationXml)});
  store_->obtainLocationMessagesForGeofenceWithGeofenceCodes({"G"});
  EXPECT_EQ(nextAnswer(), "geofence: A:3 B:3") << "an item without its organisation is skipped";
  EXPECT_EQ(askArea(), "area: A:3 B:3") << "an area's messages always carry type 3";
  auto sent = demo_.lastReceived("ObtainLocationMessagesForArea");
  ASSERT_TRUE(sent);
  // Compared as numbers, so the way the request writes 52.0 as text doesn't matter.
  EXPECT_EQ(std::stod(std::string(sent->class_("Area")->attribute("MinimumLatitude")->value())), 52.0);
  EXPECT_EQ(std::stod(std::string(sent->class_("Area")->attribute("MaximumLongitude")->value())), 5.0);
  EXPECT_EQ(sent->attribute("DeviceCode")->value(), library_->deviceIdentifier().value_or(""));

  auto a = store_->getLocationMessageWithCode("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->organisation()->organisationCity(), "Amsterdam");
  EXPECT_EQ(a->organisation()->organisationPostalCode(), "") << "absent postal code reads empty";
  EXPECT_EQ(a->locationMessageDelay(), 2147483647) << "a delay beyond 32 bits is held at the largest";

  serve({locationMessageXml("C", "G", 1, kOrganisationXml)});
  EXPECT_EQ(askArea(), "area: C:3");
  EXPECT_EQ(codesOf(store_->getLocationMessagesForArea()), "C");

  // A failure hands none and keeps the cache.
  demo_.failNext("ObtainLocationMessagesForArea", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  EXPECT_EQ(askArea(), "area: none");
  EXPECT_EQ(codesOf(store_->getLocationMessagesForArea()), "C");
  serve({});
  // An empty list is a success: the handlers get a list without entries, and the area cache, which
  // held C, is emptied.
  EXPECT_EQ(askArea(), "area:");
  EXPECT_EQ(codesOf(store_->getLocationMessagesForArea()), "");
}

TEST_F(ZuLocationMessageManagerTest, UnsafeCodesAreDeliveredButNeverBecomeFileNames) {
  serve({locationMessageXml("", "G", 1, kOrganisationXml), locationMessageXml("..", "G", 1, kOrganisationXml),
         locationMessageXml("../escape", "G", 1, kOrganisationXml), locationMessageXml("ok", "G", 1, kOrganisationXml)});
  // Each of the four messages is delivered with its code unchanged; the empty code leaves nothing
  // before its colon, hence ":3".
  EXPECT_EQ(askArea(), "area: :3 ..:3 ../escape:3 ok:3");
  EXPECT_EQ(codesOf(store_->getLocationMessagesForArea()), "ok");
  EXPECT_FALSE(store_->getLocationMessageWithCode("../escape"));
}

TEST_F(ZuLocationMessageManagerTest, TriggerTypesAreTakenByPositionAndTypeNoneIsSentAsNull) {
  serve({locationMessageXml("M1", "A", 1, kOrganisationXml), locationMessageXml("M2", "B", 2, kOrganisationXml),
         locationMessageXml("M3", "B", 2, kOrganisationXml)});
  store_->obtainLocationMessagesForGeofenceWithGeofenceTriggers({trigger("A", 1), trigger("B", 2)});
  // Two triggers meet three messages: M1 takes the first trigger's 1, M2 the second's 2, and M3,
  // beyond the last trigger, takes 2 again.
  EXPECT_EQ(nextAnswer(), "geofence: M1:1 M2:2 M3:2");

  store_->obtainLocationMessagesForGeofenceWithGeofenceTriggers({trigger("B", 3)});
  // The server returns M2 and M3 with their own type 2, and the trigger's 3 takes its place.
  EXPECT_EQ(nextAnswer(), "geofence: M2:3 M3:3");
  auto sent = demo_.lastReceived("ObtainLocationMessagesForGeofence");
  ASSERT_TRUE(sent);
  auto geofence = sent->list("Geofences")->itemAt(0);
  EXPECT_EQ(geofence->attribute("GeofenceCode")->value(), "B");
  // Type 3 may be left out of the request or sent as null; both forms are accepted here.
  EXPECT_TRUE(!geofence->hasElement("GeofenceTriggerType") || geofence->attribute("GeofenceTriggerType")->isNull());

  store_->obtainLocationMessagesForGeofenceWithGeofenceCodes({"A"});
  EXPECT_EQ(nextAnswer(), "geofence: M1:3") << "codes go as entered but carry no triggers back";
  sent = demo_.lastReceived("ObtainLocationMessagesForGeofence");
  // The request says 1, entered, although the answer's message was handed out with type 3.
  EXPECT_EQ(sent->list("Geofences")->itemAt(0)->attribute("GeofenceTriggerType")->value(), "1");

  // The geofence cache keeps every answer: M1 last came with type 3.
  EXPECT_EQ(codesOf(store_->getLocationMessagesForGeofence()), "M1 M2 M3");
  EXPECT_EQ(store_->getLocationMessageWithGeofenceCodeTriggerType("B", 3)->locationMessageCode(), "M2");
  // M1 was first cached with type 1, but the later answer by code replaced that file with type 3,
  // so nothing matches entry at A any more.
  EXPECT_FALSE(store_->getLocationMessageWithGeofenceCodeTriggerType("A", 1));
}

TEST_F(ZuLocationMessageManagerTest, AFailedTriggerQueryIsAnsweredFromTheCaches) {
  serve({locationMessageXml("M1", "A", 1, kOrganisationXml), locationMessageXml("M2", "B", 2, kOrganisationXml)});
  store_->obtainLocationMessagesForGeofenceWithGeofenceTriggers({trigger("A", 1), trigger("B", 2)});
  EXPECT_EQ(nextAnswer(), "geofence: M1:1 M2:2");
  askArea();  // the area cache holds M1 and M2 with type 3

  // Each row fails one request and expects an answer made from the caches. Two equal triggers for
  // A give M1 twice. The area cache's copies carry type 3 and so match no trigger here. Triggers
  // without a match give an empty list, whereas no triggers at all give none.
  struct Row {
    const char* name;
    ZuLocationMessageManager::Triggers triggers;
    const char* expected;
  } rows[] = {
      {"one match per trigger", {trigger("A", 1), trigger("A", 1), trigger("B", 2)}, "geofence: M1:1 M1:1 M2:2"},
      {"no match", {trigger("A", 2)}, "geofence:"},
      {"no triggers", {}, "geofence: none"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Set again for each row, since one armed failure serves one request.
    demo_.failNext("ObtainLocationMessagesForGeofence", 1, ZuDevServer::Response::httpStatus(503, "busy"));
    store_->obtainLocationMessagesForGeofenceWithGeofenceTriggers(row.triggers);
    EXPECT_EQ(nextAnswer(), row.expected);
  }
  demo_.failNext("ObtainLocationMessagesForGeofence", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  store_->obtainLocationMessagesForGeofenceWithGeofenceCodes({"A"});
  // A request by codes has no triggers to match with, so its failure gives none even though M1 is
  // in both caches.
  EXPECT_EQ(nextAnswer(), "geofence: none");
  // M1 has type 1 in the geofence cache and type 3 in the area cache, so the 3 shows which one was
  // read.
  EXPECT_EQ(store_->getLocationMessageWithCode("M1")->triggerType(), 3) << "the area cache comes first";
}

TEST_F(ZuLocationMessageManagerTest, WithoutAConnectionTheFailureComesOnALaterTurn) {
  auto offline = std::make_shared<ZuLocationMessageManager>(nullptr);
  auto heard = std::make_shared<ZuLocationMessageRecorder>();
  offline->registerUpdateHandler(heard);
  offline->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(MapCoordinate(52, 4), MapCoordinate(53, 5));
  offline->obtainLocationMessagesForGeofenceWithGeofenceTriggers({trigger("A", 1)});
  offline->obtainLocationMessagesForGeofenceWithGeofenceCodes({"A"});
  // Checked before the loop turns: three requests have been made and none may have answered within
  // its call.
  EXPECT_TRUE(heard->heard.empty());
  env_.runUntilIdle();
  // The failures arrive in the order of the requests. The one with a trigger is answered from
  // caches that hold nothing, which gives an empty list instead of none.
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"area: none", "geofence:", "geofence: none"}));
}

TEST_F(ZuLocationMessageManagerTest, HandlersAreCalledOnceEachAndARaisingHandlerEndsTheFanOut) {
  // The override is private here, yet it is still called, because the call goes through the public
  // method of the base class.
  class Raising : public ZuLocationMessageUpdateHandler {
    void onObtainLocationMessagesForArea(const Messages&) override { throw ZuException("Broken", "handler"); }
  };
  auto late = std::make_shared<ZuLocationMessageRecorder>();
  // The recorder was registered in SetUp already; this second registration must not make it hear
  // the answer twice.
  store_->registerUpdateHandler(recorder_);
  store_->registerUpdateHandler(std::make_shared<Raising>());
  store_->registerUpdateHandler(late);
  EXPECT_THROW(store_->registerUpdateHandler(nullptr), ZuException);
  serve({});
  askArea();
  EXPECT_EQ(recorder_->heard.size(), 1u);
  // `late` stands behind the raising handler in the list, so the answer never gets to it, while
  // the recorder ahead of it has its one entry.
  EXPECT_TRUE(late->heard.empty());
}

TEST_F(ZuLocationMessageManagerTest, AMessageArchivesWithItsOrganisationAndTimestamp) {
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("O", "Bakery", "Dam 1", "Shop", 52.25, 4.75,
                                                                      "1012 AB", "Amsterdam", "https://x", "Food");
  // The 3, "F", "D" and the organisation's "O" are the parts that come back below as the file name
  // "3|F|D.O".
  ZuLocationMessage message("LM", "Text", "Name", "MAP", 5, "Pin", "FD", "D", 3, "F", "G", 1, organisation);
  // The constructor takes no timestamp, so it is set apart; being whole seconds, it can be
  // compared exactly after the round trip.
  message.setLocationMessageTimestamp(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<ZuLocationMessage>(message)))
                  .objectOfClass<ZuLocationMessage>();
  ASSERT_TRUE(back && back->organisation());
  EXPECT_EQ(back->documentFileName(), "3|F|D.O");
  EXPECT_EQ(back->locationMessageTimestamp(), message.locationMessageTimestamp());
  // 4.75 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(back->organisation()->organisationAddressLongitude(), 4.75);
  EXPECT_EQ(back->documentTypeMapMarkerCode(), "Pin");
  EXPECT_EQ(back->triggerType(), 1);
}

}  // namespace
