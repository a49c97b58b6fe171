// The advertisement store: its choice over the stored advertisements,
// rationed by frequency weight, and its load of the demo organisation's
// advertisements folder through the folder store, with a document store
// that answers each version with a document of the same folder document id.
#include "documents/ZuDocumentAdvertisementsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderDocumentVersion.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentFrequencyWeight.h"
#include "documents/ZuDocumentManager.h"
#include "documents/testing/ZuTestForms.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Used for both the demo organisation and the connection to it, so the two sides share one key.
const char* const kAdvertisementsKey = "demo key";
// The same name is activated at sign-in and given to the folder library, so the folder queries
// come from an activated device.
const char* const kAdvertisementsDevice = "device-1";
// The demo's News folder stands in for an advertisements folder.
const char* const kAdvertisementsFolder = "{00000000-0000-0000-0000-000000000002}";
// The folder's own two documents. Their ids sort before those of the notices, which puts them
// first in a listing by file name.
const char* const kAdvertisementsWelcome = "{00000000-0000-0000-0001-000000000001}";
const char* const kAdvertisementsOpeningHours = "{00000000-0000-0000-0001-000000000002}";

// An advertisement of the type with a full-screen topic holding the weight
// texts, in the language.
std::shared_ptr<ZuDocument> storedAdvertisement(const std::string& id, const std::string& type, std::int32_t language,
                                                const std::vector<std::string>& weights) {
  // The document code is the id with "code-" before it, so a test can tell which of the two a
  // store uses: advertisements are filed under "A", their weights under "code-A".
  return ZuTestForms::advertisement(id, "code-" + id, type, language, "FullScreen", weights);
}

// Answers every version with a document of its folder document id, or
// fails when told to.
class ZuAnsweringDocumentStore : public ZuDocumentManager {
 public:
  // The base gets no collaborators, because the override below answers without them.
  ZuAnsweringDocumentStore() : ZuDocumentManager(nullptr, nullptr, "") {}
  void loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      const Versions& versions, const FolderDocuments&, OnLoadFolderDocuments onLoadFolderDocuments) override {
    // Counted before the outcome is chosen, so a load that is told to fail counts too, while a
    // query that fails earlier leaves the count as it was.
    ++loads;
    Documents documents;
    for (const auto& version : versions) {
      documents.push_back(storedAdvertisement(version->folderDocumentId(), "AdStartup", ZuDocument::kNoLanguage, {}));
    }
    // Either way the callback runs before this method returns, so the manager has to cope with an
    // answer that comes within its own call.
    if (fail) {
      onLoadFolderDocuments({}, ZuException("Unavailable", "down"));
    } else {
      onLoadFolderDocuments(documents, std::nullopt);
    }
  }
  int loads = 0;
  bool fail = false;
};

// Works on real store files: advertisements are written straight into the folder the manager
// reads, so most choices can be tested without any load.
class ZuDocumentAdvertisementsManagerTest : public ::testing::Test {
 protected:
  // Without arguments the manager has neither document nor folder store, which is enough for tests
  // that read stored files. Language 1 is the one active language.
  std::shared_ptr<ZuDocumentAdvertisementsManager> makeStore(
      std::shared_ptr<ZuDocumentManager> documents = nullptr, std::shared_ptr<ZuFolderDocumentManager> folders = nullptr) {
    return ZuDocumentAdvertisementsManager::initWithDocumentManagerFolderDocumentManager(std::move(documents),
                                                                                         std::move(folders), {1});
  }

  // Files the advertisement as a load would, under its folder document id, so storing the same id
  // twice replaces the first.
  void store(const std::shared_ptr<ZuDocument>& advertisement) {
    ZuFiles("ADVERTISEMENTS", 1).archiveObjectToFile(advertisement, advertisement->folderDocumentId());
  }

  // Joins the ids in the order given, so a comparison checks the order as well as the members: A
  // and C give "A,C", no documents give "".
  static std::string idsOf(const ZuDocumentAdvertisementsManager::Documents& documents) {
    std::string ids;
    for (const auto& document : documents) ids += (ids.empty() ? "" : ",") + document->folderDocumentId();
    return ids;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(ZuDocumentAdvertisementsManagerTest, TheChoiceIsRationedByTypeLanguageAndWeight) {
  ZuFixedRandom random;
  // A is for every language, B for language 3, which is inactive, and C is of another type in the
  // active language 1.
  store(storedAdvertisement("A", "AdList", ZuDocument::kNoLanguage, {"3"}));
  store(storedAdvertisement("B", "AdList", 3, {"9"}));
  store(storedAdvertisement("C", "AdStartup", 1, {}));
  auto ads = makeStore();

  EXPECT_EQ(idsOf(ads->getAdvertisementsWithTypeCode("ADLIST")), "A") << "B is in a language that is not active";
  EXPECT_EQ(idsOf(ads->getAdvertisementsWithTypeCode("adstartup")), "C");
  EXPECT_TRUE(ZuFiles("ADVERTISEMENTS_FREQUENCY_WEIGHTS", 1).contentsOfFolder()->empty())
      << "without weights nothing is counted";

  // Weight 3: three showings, then the weights start again.
  std::vector<std::int32_t> left;
  // A fourth showing goes one beyond the weight: 3 is spent to 2, 1 and 0, then reset to 3 and
  // spent to 2 again.
  for (int showing = 0; showing < 4; ++showing) {
    auto picked = ads->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", true);
    ASSERT_NE(picked, nullptr) << "showing " << showing;
    EXPECT_EQ(picked->folderDocumentId(), "A");
    EXPECT_TRUE(picked->documentIsAdvertisement());
    // Read after the choice, so the number already has this showing taken off.
    left.push_back(ads->getCurrentFrequencyWeightForDocument(picked)->frequencyWeight());
  }
  EXPECT_EQ(left, (std::vector<std::int32_t>{2, 1, 0, 2}));
  EXPECT_EQ(ads->getCurrentFrequencyWeights().front()->documentId(), "code-A");
}

TEST_F(ZuDocumentAdvertisementsManagerTest, AdvertisementsWithoutShowingsEndTheChoice) {
  ZuFixedRandom random;
  // A weight of 0 leaves nothing to show even after a reset, so the rationed choice ends with
  // null, while the unrationed one ignores the weight and still finds Z.
  store(storedAdvertisement("Z", "AdList", ZuDocument::kNoLanguage, {"0"}));
  auto ads = makeStore();
  EXPECT_EQ(ads->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", true), nullptr)
      << "one reset, then none: never a loop";
  EXPECT_EQ(ads->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", false)->folderDocumentId(), "Z");

  // Y has no weight texts and is picked each time, although Z beside it has no showings left.
  store(storedAdvertisement("Y", "AdList", ZuDocument::kNoLanguage, {}));
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE(showing);
    EXPECT_EQ(ads->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", true)->folderDocumentId(), "Y");
  }
}

TEST_F(ZuDocumentAdvertisementsManagerTest, TheFolderIdIsKeptInTheUserDefaults) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  store(storedAdvertisement("A", "AdList", ZuDocument::kNoLanguage, {}));
  auto ads = makeStore();
  ads->setAdvertisementsFolderId("{F}");
  EXPECT_EQ(defaults->stringForKey("ADVERTISEMENTS_FOLDER_ID"), "{F}");
  EXPECT_EQ(makeStore()->advertisementsFolderId(), "{F}") << "a later start takes it up";

  bool called = false;
  ads->setAdvertisementsFolderIdOnAdvertisementsLoaded("", [&] { called = true; });
  EXPECT_FALSE(defaults->stringForKey("ADVERTISEMENTS_FOLDER_ID"));
  EXPECT_FALSE(called) << "an empty id loads nothing";
  EXPECT_EQ(idsOf(ads->getAdvertisements()), "A") << "and keeps what is stored";
}

// Only the folder document ids the query lists keep their advertisements,
// compared exactly; an empty answer drops every one.
TEST_F(ZuDocumentAdvertisementsManagerTest, RemovingOldAdvertisementsKeepsThoseTheQueryLists) {
  auto ads = makeStore();
  auto queried = [](std::initializer_list<const char*> ids) {
    // The list starts with a null entry, so the removal must skip nulls. It also means that the
    // "empty" answer below holds one entry but names no id.
    ZuDocumentAdvertisementsManager::FolderDocuments documents{nullptr};
    for (const char* id : ids) {
      ZuFolderDocument::Fields fields;
      fields.folderDocumentId = id;
      documents.push_back(std::make_shared<ZuFolderDocument>(fields));
    }
    return documents;
  };
  for (const char* id : {"{A}", "{B}", "{C}", "{D}"}) store(storedAdvertisement(id, "AdList", 1, {}));
  // {A} is not listed and {C} differs from {c} in letter case, so both go. The repeated {D} and
  // the unknown {New} change nothing.
  ads->removeOldAdvertisementsWithQueriedFolderDocuments(queried({"{B}", "{c}", "{D}", "{D}", "{New}"}));
  EXPECT_EQ(idsOf(ads->getAdvertisements()), "{B},{D}");
  ads->removeOldAdvertisementsWithQueriedFolderDocuments(queried({}));
  EXPECT_EQ(idsOf(ads->getAdvertisements()), "");
}

// Loads the same folder three times: the query fails, then the document load fails, then both
// succeed. Each step starts from what the one before left in the store.
TEST_F(ZuDocumentAdvertisementsManagerTest, ALoadOfTheDemoFolderReplacesTheStoredAdvertisements) {
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO, kAdvertisementsKey};
  ASSERT_NE(demo.start(), 0);
  auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo.server().address(), "Services",
                                                                                  kAdvertisementsKey);
  ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection, kAdvertisementsDevice), "ok");
  auto folders = std::make_shared<ZuFolderDocumentManager>(
      ZuFolderDocumentManager::Library{connection, "Demo", kAdvertisementsDevice, [] { return 2; }}, std::nullopt);
  auto documents = std::make_shared<ZuAnsweringDocumentStore>();
  store(storedAdvertisement("{GONE}", "AdStartup", ZuDocument::kNoLanguage, {}));
  auto ads = makeStore(documents, folders);

  // The load ends on the main loop, so the loop is run until the completion is called. That
  // happens after failures as well, which lets the failing loads use this helper too.
  auto load = [&] {
    bool loaded = false;
    ads->setAdvertisementsFolderIdOnAdvertisementsLoaded(kAdvertisementsFolder, [&] { loaded = true; });
    ASSERT_TRUE(env_.runUntil([&] { return loaded; }));
  };
  // Fails one query, so the two later loads reach the folder.
  demo.failNext("QueryDocuments", 1, ZuDevServer::Response::httpStatus(503, "down"));
  load();
  EXPECT_EQ(idsOf(ads->getAdvertisements()), "{GONE}") << "a failed query drops nothing";
  // Documents are not asked for once the query has failed.
  EXPECT_EQ(documents->loads, 0);

  // Now the query succeeds and old advertisements are removed before the documents load, so {GONE}
  // disappears although nothing takes its place.
  documents->fail = true;
  load();
  EXPECT_EQ(idsOf(ads->getAdvertisements()), "") << "the folder no longer lists it; the failed load stores nothing";

  documents->fail = false;
  load();
  // Every document of the folder, by file name: its own two, then the 42 notices.
  const auto stored = ads->getAdvertisements();
  // 2 documents and 42 notices make 44.
  ASSERT_EQ(stored.size(), 44u);
  EXPECT_EQ(stored[0]->folderDocumentId() + "," + stored[1]->folderDocumentId(),
            std::string(kAdvertisementsWelcome) + "," + kAdvertisementsOpeningHours);
  // The answering store makes each document an "AdStartup" for every language, so the choice has
  // candidates whichever languages are active.
  EXPECT_NE(ads->getAdvertisementWithTypeCode("AdStartup"), nullptr);
}

}  // namespace
