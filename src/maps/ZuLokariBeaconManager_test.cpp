/*
 * Drives the beacon manager through a demo organisation's server, from an entry or exit to the
 * query, the answer, the inbox entry and the notice. The fixture builds the stores and each test
 * builds the manager itself, because onboarding settings have to be in place before the manager is
 * made. Canned messages must be set before the entry that asks for them. Application notices, the
 * main bundle and the onboarding flags are global state that the tests set and read back, and time
 * is moved by hand through the task environment.
 */
#include "maps/ZuLokariBeaconManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ZuStatic.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "ui/TovelMinimalNotification.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageGeofenceTrigger.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/AudioServices.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

using std::chrono::minutes;

// Serves both as the entered location's code and as the GeofenceCode in the canned reply. The two
// must be identical, since an answer consumes only triggers of its own geofence code and type.
const char* const kBeacon = "B9407F30-F5F8-466E-AFF9-25556B57FE6D.1.*";
const char* const kWelcome = "{00000000-0000-0000-0001-000000000001}";

// Supplies the window into which the manager puts its banners; tests compare a banner's superview
// with this same object.
class ZuBeaconTestAppDelegate : public UIApplicationDelegate {
 public:
  std::shared_ptr<UIWindow> window() const override { return window_; }
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>();
};

// The demo's form of a message of the beacon with a text and a delay.
std::string beaconMessageXml(const std::string& code, const std::string& text, long long delay) {
  // The arguments go into the XML unescaped, so they must not contain markup characters. The
  // document id derives from the code: "LM-LATER" gives "{FD-LM-LATER}". Trigger type 1 matches an
  // entry, so a stored exit is never answered by this message. An empty text gives a message that
  // the manager does not handle.
  return R"(<Class Name="Places"><ClassList Name="LocationMessages"><Class Name="LocationMessages">
      <Attribute Name="LocationMessageCode">)" + code + R"(</Attribute>
      <Attribute Name="LocationMessageDescription">)" + text + R"(</Attribute>
      <Attribute Name="LocationMessageName">Name of )" + code + R"(</Attribute>
      <Attribute Name="LocationMessageDelayDuration">)" + std::to_string(delay) + R"(</Attribute>
      <Attribute Name="FolderDocumentId">{FD-)" + code + R"(}</Attribute>
      <Attribute Name="DocumentCode">D</Attribute><Attribute Name="DocumentVersionNumber">3</Attribute>
      <Attribute Name="FolderId">F</Attribute>
      <Attribute Name="GeofenceCode">)" + kBeacon + R"(</Attribute>
      <Attribute Name="LocationMessageTriggerType">1</Attribute>
      <Class Name="Organisation">
        <Attribute Name="OrganisationCode">O</Attribute><Attribute Name="OrganisationName">Bakery</Attribute>
        <Attribute Name="OrganisationAddress">Dam 1</Attribute><Attribute Name="OrganisationAddressName">Shop</Attribute>
        <Attribute Name="OrganisationAddressLatitude">52.1</Attribute>
        <Attribute Name="OrganisationAddressLongitude">4.9</Attribute>
        <Attribute Name="OrganisationCity">Amsterdam</Attribute><Attribute Name="CategoryCode">Food</Attribute>
      </Class></Class></ClassList></Class>)";
}

class ZuLokariBeaconManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion in SetUp keeps the test body from running, so no test goes on without its
    // server.
    ASSERT_NE(demo_.start(), 0);
    UIApplication::sharedApplication()->setDelegate(appDelegate_);
    library_ = MapDemoLibrary::on(demo_.server().address());
    store_ = std::make_shared<ZuLocationMessageManager>(library_);
    documents_ = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
    // These flags are static and outlive a test, so both are set each time instead of relying on
    // what the previous test left. With both finished, notices are scheduled rather than parked.
    ZuStatic::setHasFinishedOnboarding(true);
    ZuStatic::setHasFinishedTour(true);
  }

  // Kept out of SetUp because creating the manager already schedules parked notices when
  // onboarding allows it. Call it after changing flags or the bundle, and before enterBeacon,
  // which dereferences the result.
  void build() {
    beacons_ = ZuLokariBeaconManager::initWithMapLibraryManagerLocationMessageManagerDocumentManager(library_, store_,
                                                                                                  documents_);
  }

  // Replaces the whole main bundle with one that holds just this key. Enabling alone parks
  // nothing; one of the two finished flags must also be false.
  void setOnboardingEnabled(bool enabled) {
    NSBundle::setMainBundle(std::make_shared<NSBundle>(ZuValue::Dictionary{{"OnboardingEnabled", enabled}}));
  }

  // Enters the demo's beacon group and waits until the answer is handled.
  void enterBeacon() {
    beacons_->onBeaconLocationEntered(std::make_shared<MapBeaconLocation>(kBeacon));
    // An empty trigger store stands for a handled answer. That works only when the reply has a
    // text for this beacon and no other trigger is stored; otherwise a trigger stays and the
    // condition is never met.
    env_.runUntil([&] { return beacons_->getTriggers().empty(); });
  }

  // Covers notices still waiting, not delivered ones. A notice without a body counts as an empty
  // string, so the size of the result is still the number of notices.
  std::vector<std::string> scheduledBodies() const {
    std::vector<std::string> bodies;
    for (const auto& n : UIApplication::sharedApplication()->scheduledLocalNotifications()) {
      bodies.push_back(n->alertBody().value_or(""));
    }
    return bodies;
  }

  // Reads the run loop's clock, which the environment moves, not the machine's. Exact comparisons
  // such as now() + minutes(10) depend on that.
  std::chrono::system_clock::time_point now() const { return NSRunLoop::mainRunLoop()->wallNow(); }

  // Declared first, so it is constructed before the other members and destroyed after them; their
  // work on the run loop stays within its lifetime.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<ZuBeaconTestAppDelegate> appDelegate_ = std::make_shared<ZuBeaconTestAppDelegate>();
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuLocationMessageManager> store_;
  std::shared_ptr<ZuDocumentManager> documents_;
  std::shared_ptr<ZuLokariBeaconManager> beacons_;
};

TEST_F(ZuLokariBeaconManagerTest, AnEnteredBeaconPutsAPlaceholderInTheInboxAndNotifiesAtOnce) {
  build();
  enterBeacon();
  auto sent = demo_.lastReceived("ObtainLocationMessagesForGeofence");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->list("Geofences")->itemAt(0)->attribute("GeofenceTriggerType")->value(), "1");
  EXPECT_TRUE(beacons_->getTriggers().empty()) << "the answered trigger goes";

  auto inbox = documents_->getInboxDocuments();
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_EQ(inbox[0]->folderDocumentId(), kWelcome);
  EXPECT_EQ(inbox[0]->documentName(), "Welcome to the demo office: read the welcome letter");
  // Pending survey notices look for direction 1, so a placeholder with 2 is not announced as a
  // survey.
  EXPECT_EQ(inbox[0]->documentTypeDirection(), 2);
  EXPECT_EQ(inbox[0]->documentLanguage(), 99999);
  ASSERT_EQ(beacons_->getBeaconLocationMessages().size(), 1u);
  EXPECT_TRUE(beacons_->getBeaconLocationMessages()[0]->locationMessageTimestamp());

  // Delay 0: the notice fires on the next turn.
  env_.runUntilIdle();
  const auto& delivered = UIApplication::sharedApplication()->deliveredLocalNotifications();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]->soundName(), "Default");
  EXPECT_EQ(delivered[0]->userInfo().at("NotificationType").description(), "BeaconLocationMessage");
  EXPECT_EQ(delivered[0]->userInfo().at("LocationMessageCode").description(), "LM-WELCOME");
  EXPECT_EQ(delivered[0]->userInfo().at("FolderDocumentId").description(), kWelcome);

  // The loaded document takes the placeholder's place and visible-from date.
  auto loaded = std::make_shared<ZuDocument>(kWelcome, "WELCOME", "{00000000-0000-0000-0000-000000000002}", "DEMO",
                                             "Welcome", "News", 1, now(), ZuDocument::Topics{}, 0);
  // Handed in directly, as the document store would after a load. By the manager's naming scheme
  // this document's file is "1|{00000000-0000-0000-0000-000000000002}|WELCOME.DEMO".
  beacons_->onLoadFolderDocuments(ZuLokariBeaconManager::Documents{loaded});
  // With delay 0 the visible-from date is the moment of entry. A date equal to now is not yet
  // past, so the document stays hidden until the clock moves on a second.
  EXPECT_FALSE(beacons_->getBeaconDocuments()) << "visible only once its moment has passed";
  env_.advanceClock(std::chrono::seconds(1));
  auto visible = beacons_->getBeaconDocuments();
  ASSERT_TRUE(visible);
  ASSERT_EQ(visible->size(), 1u);
  EXPECT_EQ((*visible)[0]->documentName(), "Welcome");
  EXPECT_TRUE((*visible)[0]->documentCreateDate());
}

TEST_F(ZuLokariBeaconManagerTest, WhileTheTourIsUnfinishedTheNoticeIsParkedUntilItCloses) {
  setOnboardingEnabled(true);
  ZuStatic::setHasFinishedTour(false);
  demo_.setLocationMessages(beaconMessageXml("LM-LATER", "Later today", 30));
  build();
  enterBeacon();
  EXPECT_EQ(documents_->getInboxDocuments().size(), 1u) << "the inbox entry is made at once";
  // Twice the message's delay of 30, so a notice scheduled at entry instead of parked would have
  // been delivered by now.
  env_.fastForwardBy(minutes(60));
  EXPECT_TRUE(UIApplication::sharedApplication()->deliveredLocalNotifications().empty());
  EXPECT_TRUE(scheduledBodies().empty());

  beacons_->checkBeaconTriggeredLocationMessages();
  EXPECT_TRUE(scheduledBodies().empty()) << "still parked";
  ZuStatic::setHasFinishedTour(true);
  // The delay starts here, 60 minutes after the entry: the notice is due at minute 90, so nothing
  // has fired at 89 and one has at 90.
  beacons_->checkBeaconTriggeredLocationMessages();
  EXPECT_EQ(scheduledBodies(), std::vector<std::string>{"Later today"});
  env_.fastForwardBy(minutes(29));
  EXPECT_TRUE(UIApplication::sharedApplication()->deliveredLocalNotifications().empty()) << "the delay counts from now";
  env_.fastForwardBy(minutes(1));
  EXPECT_EQ(UIApplication::sharedApplication()->deliveredLocalNotifications().size(), 1u);
  beacons_->checkBeaconTriggeredLocationMessages();
  EXPECT_TRUE(scheduledBodies().empty()) << "a parked notice is sent once";
}

// The largest delay a reply can carry waits the longest delay there is; it
// never wraps round to a moment already past.
TEST_F(ZuLokariBeaconManagerTest, AHugeDelayWaitsInsteadOfOverflowingIntoThePast) {
  // The largest signed 64-bit value. The delay counts minutes, so turning it into clock ticks
  // without a limit would overflow.
  demo_.setLocationMessages(beaconMessageXml("LM-NEVER", "Much later", 9223372036854775807LL));
  build();
  enterBeacon();
  auto inbox = documents_->getInboxDocuments();
  ASSERT_EQ(inbox.size(), 1u);
  ASSERT_TRUE(inbox[0]->documentVisibleFromDate());
  // A loose bound of about fifty years: it shows the date did not wrap without fixing the exact
  // limit.
  EXPECT_GT(*inbox[0]->documentVisibleFromDate(), now() + std::chrono::hours(24 * 365 * 50));
  env_.fastForwardBy(minutes(60));
  EXPECT_TRUE(UIApplication::sharedApplication()->deliveredLocalNotifications().empty());
  // The notice must still be scheduled; an empty delivered list alone would also fit one that was
  // dropped.
  EXPECT_EQ(scheduledBodies(), std::vector<std::string>{"Much later"});
}

TEST_F(ZuLokariBeaconManagerTest, LogOffForgetsTheUsersBeaconRecordsAndNotices) {
  demo_.setLocationMessages(beaconMessageXml("LM-LATER", "Later today", 30));
  build();
  enterBeacon();
  // enterBeacon has already used up its own trigger, so this exit leaves one for the removal to
  // clear.
  beacons_->onBeaconRegionExited(std::make_shared<MapBeaconRegion>("UUID", 2, 1, "UUID.1.2"));
  auto other = std::make_shared<UILocalNotification>();
  other->setFireDate(now() + minutes(30));
  UIApplication::sharedApplication()->scheduleLocalNotification(other);
  // The beacon's notice plus the unrelated one, which has no body and counts as an empty string.
  ASSERT_EQ(scheduledBodies().size(), 2u);
  ASSERT_EQ(beacons_->getBeaconLocationMessages().size(), 1u);

  // The manager stays alive across this static call, so the checks below also show that it reads
  // the emptied folders and not copies of its own.
  ZuLokariBeaconManager::removeBeaconStores();
  EXPECT_TRUE(beacons_->getTriggers().empty());
  EXPECT_TRUE(beacons_->getBeaconLocationMessages().empty());
  EXPECT_FALSE(beacons_->getBeaconDocuments());
  // Shared pointers compare by address, so the survivor must be the very notice scheduled above.
  EXPECT_EQ(UIApplication::sharedApplication()->scheduledLocalNotifications(),
            std::vector<std::shared_ptr<UILocalNotification>>{other}) << "only the beacon's notice goes";
}

TEST_F(ZuLokariBeaconManagerTest, AMessageWithoutTextLeavesItsTriggerForTheNextCheck) {
  demo_.setLocationMessages(beaconMessageXml("LM-SILENT", "", 0));
  build();
  // enterBeacon would not do here: it waits for the triggers to be gone, and a message without a
  // text leaves them.
  beacons_->onBeaconLocationEntered(std::make_shared<MapBeaconLocation>(kBeacon));
  beacons_->onBeaconRegionExited(std::make_shared<MapBeaconRegion>("UUID", 2, 1, "UUID.1.2"));
  // Waits until the server has seen the exit's code, then lets the remaining work run out, so that
  // the count of two is taken after the queries and not before them.
  env_.runUntil([&] { return demo_.receivedText().find("UUID.1.2") != std::string::npos; });
  env_.runUntilIdle();
  ASSERT_EQ(beacons_->getTriggers().size(), 2u);
  EXPECT_TRUE(documents_->getInboxDocuments().empty());

  demo_.setLocationMessages(beaconMessageXml("LM-SPOKEN", "Now with a text", 0));
  // Both stored triggers go out in one query, but the reply names only the entered beacon with
  // type 1. The count therefore falls from two to one, not to zero.
  beacons_->checkTriggers();
  env_.runUntil([&] { return beacons_->getTriggers().size() == 1; });
  EXPECT_EQ(beacons_->getTriggers()[0]->geofenceCode(), "UUID.1.2") << "the exit has no message and stays";
  EXPECT_EQ(documents_->getInboxDocuments().size(), 1u);
}

TEST_F(ZuLokariBeaconManagerTest, ADocumentOnTheDeviceKeepsItsVisibleFromDateOnlyWhenItWasCreatedBefore) {
  build();
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("O", "", "", "", 0, 0, "", "", "", "");
  // The order matters: both documents map to the same beacon file, so the one created before must
  // come second to be the one that is kept.
  for (bool created : {false, true}) {
    SCOPED_TRACE(created ? "created before" : "new");
    const std::string id = created ? "{FD-CREATED}" : "{FD-NEW}";
    auto document = std::make_shared<ZuDocument>(id, "D", "F", "O", "Doc", "News", 3, now(), ZuDocument::Topics{}, 0);
    const auto earlier = now() - minutes(5);
    if (created) {
      document->setDocumentCreateDate(earlier);
      document->setDocumentVisibleFromDate(earlier);
    }
    documents_->setFolderDocument(document);
    auto message = std::make_shared<ZuLocationMessage>(created ? "C" : "N", "Text", "Name", "", 10, "", id, "D", 3,
                                                       "F", "G", 1, organisation);
    // Called directly, without an entry or a stored trigger, so only the work for one message is
    // tested.
    beacons_->createNotificationForLocationMessageGeofenceCodeGeofenceType(message, "G", "Beacon");
    auto stored = documents_->getDocumentWithFolderDocumentId(id);
    ASSERT_TRUE(stored);
    // The message's delay is 10. The new document becomes visible ten minutes from now, while the
    // one created before keeps its date of five minutes ago.
    EXPECT_EQ(stored->documentVisibleFromDate(), created ? earlier : now() + minutes(10));
  }
  // Both share the file "3|F|D.O"; the one kept is visible now.
  auto visible = beacons_->getBeaconDocumentsWithMaxCount(2);
  ASSERT_TRUE(visible);
  EXPECT_EQ((*visible)[0]->folderDocumentId(), "{FD-CREATED}");
  // Messages are filed by code, and "N" and "C" also differ in document id, so neither counts as a
  // duplicate although their documents share a file.
  EXPECT_EQ(beacons_->getBeaconLocationMessages().size(), 2u);
}

TEST_F(ZuLokariBeaconManagerTest, TheBannerVibratesAndATapOpensTheDocument) {
  build();
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  std::vector<std::string> opened;
  // The fake records each request instead of preparing a real screen. The lambda holds a reference
  // to the local list, so it must not be called after this test ends.
  ZuFakeAppServices::install()->onPrepareDocumentScreen = [&opened](const ZuDocumentScreenRequest& request) {
    EXPECT_TRUE(request.byIdAlone);
    opened.push_back(request.folderDocumentId);
    return ZuAppServices::DocumentScreenMaker([] { return std::make_shared<UIViewController>(); });
  };
  beacons_->showNotificationWithLocationMessageCode("LM-UNKNOWN");
  EXPECT_FALSE(beacons_->notification()) << "a code no cache holds shows nothing";

  // Brings the demo's own message into the caches, from which the banner is then looked up by
  // code.
  enterBeacon();
  beacons_->showNotificationWithLocationMessageCode("LM-WELCOME");
  auto banner = beacons_->notification();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->superview(), appDelegate_->window_);
  // One entry for one banner: the unknown code above did not vibrate either.
  EXPECT_EQ(AudioServices::playedSystemSounds(), std::vector<AudioServices::SystemSoundID>{4095});
  banner->handleTap();
  EXPECT_TRUE(opened.empty()) << "without a navigation controller nothing opens";
  // The same banner works on its second tap, so the controller is looked up at the tap and not
  // when the banner is shown. The manager holds it weakly; the local variable keeps it alive.
  beacons_->setNavigationController(navigation);
  banner->handleTap();
  EXPECT_EQ(opened, std::vector<std::string>{kWelcome});
  // The root controller plus the pushed document screen; the first tap added nothing.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(ZuLokariBeaconManagerTest, ATitleAndDescriptionShowInTheBlueBannerThatATapDismisses) {
  build();
  beacons_->showNotificationWithTitleDescription("Welcome", "You are near the desk");
  auto banner = beacons_->notification();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->superview(), appDelegate_->window_);
  EXPECT_EQ(banner->currentStyle(), 0);
  EXPECT_EQ(banner->dismissalDelay(), 4.0);
  ASSERT_TRUE(banner->titleLabel() && banner->subTitleLabel());
  EXPECT_EQ(banner->titleLabel()->text(), "Welcome");
  EXPECT_EQ(banner->subTitleLabel()->text(), "You are near the desk");
  EXPECT_EQ(banner->titleLabel()->font()->fontName(), "STHeitiK-Light");
  EXPECT_EQ(banner->titleLabel()->font()->pointSize(), 22);
  EXPECT_EQ(banner->subTitleLabel()->font()->pointSize(), 16);
  EXPECT_EQ(AudioServices::playedSystemSounds(), std::vector<AudioServices::SystemSoundID>{4095});
  // Long enough for the banner to slide in to the top, yet well short of its dismissal delay of
  // 4.0, so it is the tap that sends it away.
  env_.fastForwardBy(std::chrono::milliseconds(600));
  EXPECT_EQ(banner->frame().origin.y, 0);
  banner->handleTap();
  // Read without moving the clock, so the banner's frame must already be above the window when
  // handleTap returns.
  EXPECT_EQ(banner->frame().origin.y, -85) << "a tap dismisses it";
}

}  // namespace
