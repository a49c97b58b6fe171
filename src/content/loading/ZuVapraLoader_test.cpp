// The preloader over the demo organisation on loopback, with the loader
// queue and a document store that loads nothing and notes what it is asked.
#include "content/loading/ZuVapraLoader.h"

#include <gtest/gtest.h>

#include "api/requests/QuorvelConnection.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/testing/ZuRecordingDocumentStore.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

const char* const kKey = "demo key";

// Runs the preloader with real organisation and folder managers against the demo server; only the
// document store is a recorder. The configured code is DEMO, so that is what loads when no custom
// code is set.
class ZuVapraLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be running before its address is used for the connection, and the device
    // is activated before the managers share that connection.
    ASSERT_NE(demo_.start(), 0);
    auto connection =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kKey);
    ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection, "device-1"), "ok");
    ZuFolderDocumentManager::Library library{connection, "Demo", "device-1", [] { return 2; }};
    organisations_ = std::make_shared<ZuOrganisationManager>(library);
    loader_ = ZuLokariFolderDocumentManager::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
        nullptr, documents_, std::make_shared<ZuFolderDocumentManager>(library, std::nullopt), nullptr);
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    // Uses up the one-time wipe, so the tests start with none due. The wipe test makes it due
    // again by removing the stored mark.
    ZuStatic::clearCaches();
    preloader_ = std::make_shared<ZuVapraLoader>(organisations_, loader_);
  }

  // Puts DEMO on the device, so loadOrganisation finds it without asking the server; loaded
  // decides between a refresh and a full load.
  void storeDemo(bool loaded) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationFilesLoaded = loaded;
    organisations_->persistOrganisation(organisation);
  }

  // Both waiting flags as one text: "documents media" while both are awaited, "- -" when neither
  // is.
  std::string flags() const {
    return std::string(preloader_->documentsLoading() ? "documents" : "-") + " " +
           (preloader_->mediaLoading() ? "media" : "-");
  }

  // Counts the folder queries that reached the server, which shows that a refresh really ran even
  // when no flag changes.
  int treeLoads() const {
    return static_cast<int>(demo_.receivedCount("QueryFolders"));
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kKey};
  std::shared_ptr<ZuOrganisationManager> organisations_;
  std::shared_ptr<ZuLokariFolderDocumentManager> loader_;
  std::shared_ptr<ZuVapraLoader> preloader_;
  // Initialised with the fixture, before SetUp runs, so SetUp can hand it to the loader.
  std::shared_ptr<ZuRecordingDocumentStore> documents_ = std::make_shared<ZuRecordingDocumentStore>();
};

TEST_F(ZuVapraLoaderTest, ContentLoadedBeforeIsOnlyRefreshed) {
  storeDemo(true);
  preloader_->loadOrganisation();
  EXPECT_EQ(flags(), "- -");
  ASSERT_TRUE(env_.runUntil([&] { return treeLoads() == 1; }));
  // Runs whatever is still queued, so that a second folder query would show up in the count below.
  env_.runUntilIdle();
  EXPECT_EQ(treeLoads(), 1);
  EXPECT_FALSE(preloader_->newOrganisation());
  EXPECT_EQ(documents_->asked, "code:DEMO ");
}

TEST_F(ZuVapraLoaderTest, AFirstLoadWaitsForTheFoldersAndTheMedia) {
  storeDemo(false);
  preloader_->loadOrganisation();
  // The flags go up within the call itself, before any answer from the server.
  EXPECT_EQ(flags(), "documents media");
  ASSERT_TRUE(env_.runUntil([&] { return flags() == "- -"; }));
}

TEST_F(ZuVapraLoaderTest, AnUnknownOrganisationIsReadAndTheCustomCodeLastsUntilItDisappears) {
  // Not stored on the device, so this load goes to the server. The disappearing view then clears
  // the custom code, and the second load falls back to the configured DEMO, which is not stored
  // either and has to be read.
  preloader_->customOrganisationCode = "NOPE";
  preloader_->loadOrganisation();
  preloader_->viewWillDisappear();
  EXPECT_EQ(preloader_->customOrganisationCode, "");
  preloader_->loadOrganisation();
  EXPECT_TRUE(preloader_->newOrganisation());
  ASSERT_TRUE(env_.runUntil([&] { return preloader_->organisation() != nullptr; })) << "DEMO, read from the server";
  EXPECT_EQ(preloader_->organisation()->organisationCode, "DEMO");
  EXPECT_EQ(organisations_->getOrganisationWithCode("NOPE"), nullptr);
  EXPECT_EQ(documents_->asked, "code:DEMO ") << "none for the unknown code";
}

TEST_F(ZuVapraLoaderTest, TheFirstLoadAfterInstallationWipesTheDocumentStoreOnce) {
  // Without this mark the wipe is due again, undoing what SetUp used up.
  NSUserDefaults::standardUserDefaults()->removeObjectForKey("CLEARED_CACHES_0");
  storeDemo(true);
  preloader_->loadOrganisation();
  EXPECT_EQ(flags(), "documents media") << "loaded before, but wiped";
  // Loads once more with the wipe already used, so the record must still hold a single "clear",
  // after the code was set.
  preloader_->viewDidAppear();
  EXPECT_EQ(documents_->asked, "code:DEMO clear ") << "the wipe is due once";
}

}  // namespace
