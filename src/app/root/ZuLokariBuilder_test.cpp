/*
 * Runs the real root against a demo organisation served on loopback and checks when each building
 * stage happens. The fixture installs an unstarted root, and a test starts it with its first
 * ZuStatic::lokari() call, so bundle values have to be changed before that call. Time moves by the
 * task environment's clock, which lets the retry be checked to the millisecond. The later tests
 * cover a logon kept from an earlier run, the onboarding flags and the search inside stored
 * documents.
 */
#include "app/root/ZuLokariBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ZuLog.h"
#include "app/ZuLogManager.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// The device log's entries as they are written.
struct ZuWrittenLogs : ZuLogUpdateHandler {
  void onLogUpdate(const std::shared_ptr<ZuLog>& log) override { logs.push_back(log); }
  std::vector<std::shared_ptr<ZuLog>> logs;
};

// Counts the "refreshMenu" notifications, which the root posts at each logon and log-off.
struct Counter {
  void count(const NSNotification&) { ++heard; }
  int heard = 0;
};

// The root of an edition of the demo organisation on loopback.
class ZuLokariBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be running before configure(), which writes its address into the bundle.
    ASSERT_NE(demo_.start(), 0);
    configure(bundle_);
    ZuLokariBuilder::install();
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(refreshMenu_, &Counter::count, "refreshMenu");
  }

  // Takes the bundle as a parameter so that a test can set up a second one for a simulated next
  // run.
  void configure(ZuTestBundle& bundle) {
    bundle.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
    bundle.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
  }

  void logOn(ZuLokari& root) {
    root.getMapLibraryManager()->logonAnonymous();
    // The folder document manager is built only in the second stage, so its presence shows that
    // the logon got through. A failed ASSERT leaves just this helper, and the calling test goes
    // on.
    ASSERT_TRUE(env_.runUntil([&] { return root.getFolderDocumentManager() != nullptr; }));
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, ZuVapraSettings::getServicesEncryptionKey()};
  std::shared_ptr<Counter> refreshMenu_ = std::make_shared<Counter>();
};

TEST_F(ZuLokariBuilderTest, TheLibraryIsTriedAgainEverySecondUntilItCanBeMade) {
  // An empty value takes away the application code that SetUp() configured, which makes creating
  // the library fail.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", ZuValue());
  // SetUp() has only installed the root; the call on the next line starts it.
  EXPECT_FALSE(ZuStatic::hasActiveLokari());
  auto root = ZuStatic::lokari();
  ASSERT_TRUE(root);
  EXPECT_TRUE(ZuStatic::hasActiveLokari());
  EXPECT_EQ(ZuStatic::lokari(), root);
  // These three do not depend on the library, so they are there even though its creation failed.
  EXPECT_TRUE(root->getInternetConnectionManager() && root->getLogManager() && root->getPopupManager());
  EXPECT_FALSE(root->getMapLibraryManager());

  env_.fastForwardBy(std::chrono::seconds(1));  // the second try fails as well
  EXPECT_FALSE(root->getMapLibraryManager());
  // Repairing the bundle triggers nothing by itself; the new values are read at the next scheduled
  // try.
  configure(bundle_);
  // The tries fall at 0, 1.0 and 2.0 s. This stops at 1.999 s, one millisecond before the third,
  // so the library has to be absent still.
  env_.fastForwardBy(std::chrono::milliseconds(999));
  EXPECT_FALSE(root->getMapLibraryManager());
  env_.fastForwardBy(std::chrono::milliseconds(1));  // t = 2.0 s
  ASSERT_TRUE(root->getMapLibraryManager());
  EXPECT_EQ(root->getMapLibraryManager()->state(), MapLibraryManager::kLoggedOff);
  // A fresh library is logged off, so having one is not enough to start the second stage.
  EXPECT_FALSE(root->getFolderDocumentManager());
}

TEST_F(ZuLokariBuilderTest, TheSecondStageWaitsForTheFirstLogonAndRunsOnce) {
  auto root = ZuStatic::lokari();
  EXPECT_FALSE(root->getFolderDocumentManager());
  EXPECT_FALSE(root->getDocumentManager());
  EXPECT_FALSE(root->checkForUpdates());
  EXPECT_FALSE(root->getNotificationManager()) << "nothing to fetch with before the logon";
  EXPECT_EQ(refreshMenu_->heard, 0);
  // The device log keeps one entry per type and second, so what was written
  // is heard as it is stored.
  auto written = std::make_shared<ZuWrittenLogs>();
  // Registered before the logon, because the second stage writes its entry while it runs.
  root->getLogManager()->registerUpdateHandler(written);

  logOn(*root);
  // The notification is posted after the managers are built, so the remaining work has to finish
  // before it is counted.
  env_.runUntilIdle();
  EXPECT_EQ(refreshMenu_->heard, 1);
  auto store = root->getFolderDocumentManager();
  EXPECT_TRUE(root->getNarrowcastManager());
  EXPECT_TRUE(root->getLocationMessageManager());
  EXPECT_TRUE(root->getBeaconManager());
  EXPECT_TRUE(root->getDocumentManager());
  EXPECT_TRUE(root->getThreadManager());
  EXPECT_EQ(root->getDocumentManager()->organisationCode(), "");
  // The notification manager is made on the first ask, once.
  auto notifications = root->getNotificationManager();
  EXPECT_TRUE(notifications);
  EXPECT_EQ(root->getNotificationManager(), notifications);
  // What the app does not have yet stays absent, and the device log says so.
  auto& logs = written->logs;
  auto absent = std::find_if(logs.begin(), logs.end(), [](const auto& log) { return log->code() == "ManagersAbsent"; });
  ASSERT_NE(absent, logs.end());
  // The library's traces reach the device log too, through the event processor.
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const auto& log) { return log->source() != "ZuLokari"; }));
  // A manager that was built must not be named in the entry, so finding its name anywhere in the
  // text would be a failure.
  EXPECT_EQ((*absent)->text().find("ZuDocumentManager"), std::string::npos);
  EXPECT_EQ((*absent)->text().find("ZuSharingManager"), std::string::npos);
  EXPECT_EQ((*absent)->text().find("ZuMapApiUpdateProcessor"), std::string::npos);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuLokariBuilder>(root)->mapApiUpdateProcessor());
  EXPECT_TRUE(root->getSharingManager());
  EXPECT_TRUE(root->getFileManager());
  EXPECT_TRUE(root->getDocumentAdvertisementsManager());
  EXPECT_EQ((*absent)->text().find("ZuFileManager"), std::string::npos);

  // A later logon builds nothing again but tells the menus again.
  std::dynamic_pointer_cast<ZuLokariBuilder>(root)->onLogon();
  // Comparing with the pointer kept from the first logon shows that the manager was not replaced.
  EXPECT_EQ(root->getFolderDocumentManager(), store);
  EXPECT_EQ(refreshMenu_->heard, 2);
}

TEST_F(ZuLokariBuilderTest, ALogonSurvivingFromTheLastRunBuildsEverythingAtCreation) {
  logOn(*ZuStatic::lokari());

  // The next run of the process, on the same home.
  ZuTaskEnvironment nextRun;
  // The home is shared with the first run and keeps the logon, but the bundle is new and has to be
  // configured again.
  ZuTestBundle bundle;
  configure(bundle);
  ZuLokariBuilder::install();
  auto root = ZuStatic::lokari();
  ASSERT_TRUE(root->getMapLibraryManager());
  // Nobody logs on in this run: the anonymous state comes from the home. Being other than
  // kLoggedOff, it makes the first stage run the second directly, so the managers are checked
  // without waiting.
  EXPECT_EQ(root->getMapLibraryManager()->state(), MapLibraryManager::kAnonymous);
  EXPECT_TRUE(root->getFolderDocumentManager());
}

TEST_F(ZuLokariBuilderTest, OnboardingIsShownAgainUntilAnAccountSignsIn) {
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
  bundle_.setObjectForInfoDictionaryKey("LoginRequired", true);
  // Both flags start as true, so that finding them false afterwards proves the reset.
  ZuStatic::setHasFinishedOnboarding(true);
  ZuStatic::setHasFinishedTour(true);
  // Starting the root is enough: the library of a fresh home holds no account, which together with
  // the two bundle values meets the condition for the reset.
  ZuStatic::lokari();
  EXPECT_FALSE(ZuStatic::hasFinishedOnboarding());
  EXPECT_FALSE(ZuStatic::hasFinishedTour());
}

TEST_F(ZuLokariBuilderTest, TheLoaderSearchesInsideTheDocumentsTheStoreHolds) {
  auto root = ZuStatic::lokari();
  logOn(*root);
  const std::string news = "{00000000-0000-0000-0000-000000000002}";
  // The searchable text sits three levels down: a "Text" property in an element, in a topic, in
  // the document.
  auto text = std::make_shared<ZuDocumentElement>(
      1, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyValue = "Closed on Mondays"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto topic = std::make_shared<ZuDocumentTopic>("Opening hours", "", 0, "", ZuDocumentTopic::Elements{text},
                                                 ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto document = std::make_shared<ZuDocument>("{D1}", "Hours", news, "", "Hours", "News", 1,
                                               std::chrono::system_clock::time_point{}, ZuDocument::Topics{topic}, 2);
  // Only {D1} is put in the store, which makes {D2} below the case of a listed document without
  // stored content.
  root->getDocumentManager()->setDocumentFolderId(document, news);
  // A list entry with just an id and a name, so a match on the words below has to come from the
  // stored document with that id.
  auto listed = [](const std::string& id) {
    ZuFolderDocument::Fields fields;
    fields.folderDocumentId = id;
    fields.documentName = "Hours";
    return std::make_shared<ZuFolderDocument>(fields);
  };
  auto loader = root->getLokariFolderDocumentManager();
  // "MONDAYS" matches "Closed on Mondays" in the element's text, so case is ignored; "opening" on
  // the next line matches the topic's title "Opening hours".
  EXPECT_TRUE(loader->hasSearchValueInDocumentSearchValue(listed("{D1}"), "MONDAYS"));
  EXPECT_TRUE(loader->hasSearchValueInDocumentSearchValue(listed("{D1}"), "opening"));
  EXPECT_FALSE(loader->hasSearchValueInDocumentSearchValue(listed("{D1}"), "sundays"));
  // The word does occur in {D1}, but {D2} has nothing stored, so the search finds nothing and must
  // not borrow from another document.
  EXPECT_FALSE(loader->hasSearchValueInDocumentSearchValue(listed("{D2}"), "mondays"));
}

}  // namespace
