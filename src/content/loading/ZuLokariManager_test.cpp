// The languages over a fresh caches folder and the user-code check against
// the demo organisation on loopback, on the virtual clock.
#include "content/loading/ZuLokariManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "files/ZuFileManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "maps/ZuLocationMessageManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "library/MapAppConfig.h"
#include "library/MapGeofence.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

// Three fixtures build on one another to test the language store, the user-code check, and the
// folder walk with its counts and geofences. The base gives each test a task environment, a home
// and a bundle; since the manager chooses its active language in the constructor, bundle keys and
// locale must be set before makeManager. The two derived fixtures start a demo server and sign a
// library in to it, then judge the manager by the requests the server received, the callbacks
// heard and what was stored. Where something must not happen, they drain the environment with
// runUntilIdle before asserting.
class ZuLokariManagerTest : public ::testing::Test {
 protected:
  // Each call runs the constructor's language choice again over the same home, so a second call
  // within a test stands for the next start of the app.
  std::shared_ptr<ZuLokariManager> makeManager(std::shared_ptr<MapLibraryManager> library = nullptr) {
    return std::make_shared<ZuLokariManager>(std::move(library), std::make_shared<ZuLokariUpdateManager>(nullptr));
  }

  // Replaces the whole list. The order given here does not survive: the store answers by file
  // name, so NL, EN, DE is described as DE, EN, NL.
  void offer(const std::vector<std::string>& codes) {
    ZuValue::Array list(codes.begin(), codes.end());
    bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", list);
  }

  // "CODE name number +" per stored language, "+" when active.
  static std::string describe(const ZuLokariManager::Languages& languages) {
    std::string out;
    for (const auto& language : languages) {
      // The parentheses keep the separator choice apart from the concatenation, which binds
      // tighter. An empty name leaves two spaces in a row, as in "IT  3 -".
      out += (out.empty() ? "" : ", ") + language->languageCode() + " " + language->languageName() + " " +
             std::to_string(language->language()) + (language->languageActive() ? " +" : " -");
    }
    return out;
  }

  // Members are destroyed in reverse order, so the environment outlives the home and the bundle,
  // and whatever a derived fixture declares is gone before all three.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuLokariManagerTest, TheDeviceLanguageElseEnglishIsTheOnlyActiveOneAtStart) {
  struct Case {
    const char* locale;
    std::vector<std::string> available;
    const char* languages;
    std::vector<std::int32_t> active;
  };
  // The rows cover a device language on offer (the region of de_AT does not matter), the fallback
  // to English, neither of the two on offer, which leaves nothing active, and lower-case codes, of
  // which "it" is unknown and so gets no name and number 3.
  const Case cases[] = {
      {"de_AT", {"NL", "EN", "DE"}, "DE Deutsch 2 +, EN English 1 -, NL Nederlands 0 -", {2}},
      {"ja_JP", {"NL", "EN"}, "EN English 1 +, NL Nederlands 0 -", {1}},
      {"ja_JP", {"NL", "DE"}, "DE Deutsch 2 -, NL Nederlands 0 -", {}},
      {"nl_NL", {"it", "nl"}, "IT  3 -, NL Nederlands 0 +", {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale + std::string(" ") + std::to_string(c.available.size()));
    // Every row needs an empty store; languages stored by an earlier row would otherwise be listed
    // too and take part in the choice.
    ZuTestHome home;
    ZuTestLocale locale("UTC", c.locale);
    offer(c.available);
    auto manager = makeManager();
    // getLanguages stores a missing language as active, so each minus sign also shows that the
    // constructor had already stored that language as inactive.
    EXPECT_EQ(describe(manager->getLanguages()), c.languages);
    EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), c.active);
  }
}

TEST_F(ZuLokariManagerTest, AChoiceLastsUntilTheNextStartAndARenamedLanguageComesBackActive) {
  ZuTestLocale locale("UTC", "nl_NL");
  offer({"NL", "EN"});
  auto manager = makeManager();
  // The flag is static and may still be set from the constructor or another test, so it is cleared
  // to make the expectation below speak for this one call.
  ZuFolderDocumentManager::setHasFolderInfoChanges(false);
  manager->setLanguageWithCodeLanguageActive("EN", true);
  // The numbers follow the file names, not their own size: EN (1) comes before NL (0).
  EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{1, 0}));
  EXPECT_TRUE(ZuFolderDocumentManager::hasFolderInfoChanges());

  ZuFolderDocumentManager::setHasFolderInfoChanges(false);
  manager->setLanguageWithCodeLanguageActive("FR", true);
  EXPECT_EQ(describe(manager->getLanguages()), "EN English 1 +, NL Nederlands 0 +") << "no FR is stored";
  EXPECT_TRUE(ZuFolderDocumentManager::hasFolderInfoChanges()) << "the flag is set all the same";

  bundle_.setObjectForInfoDictionaryKey("StartupDisableLanguageCheck", true);
  EXPECT_EQ(makeManager()->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{1, 0}))
      << "a start without the check keeps the choice";
  // Takes the YES back before the next manager is built. With the device on nl_NL, that start
  // leaves only NL active, which drops the choice of EN made above.
  bundle_.setObjectForInfoDictionaryKey("StartupDisableLanguageCheck", ZuValue());
  manager = makeManager();
  EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{0})) << "the next start chooses again";

  // Writes EN behind the manager's back, inactive and under another name. getLanguages sees
  // "Engels" differ from "English" and stores the language anew as active, so EN ends with a plus
  // although the last start had chosen NL alone.
  ZuFiles("ZuLokariLanguages", 1)
      .archiveObjectToFile(std::make_shared<ZuLokariLanguage>("EN", "Engels", 1, false), "EN");
  EXPECT_EQ(describe(manager->getLanguages()), "EN English 1 +, NL Nederlands 0 +");
}

class ZuLokariManagerUserCodeTest : public ZuLokariManagerTest {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so no test goes on without a
  // server.
  void SetUp() override { ASSERT_NE(demo_.start(), 0); }

  // A library signed in as the demo user.
  std::shared_ptr<MapLibraryManager> signedIn() {
    auto library = MapLibraryManager::
        initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
            std::nullopt, "Demo", demo_.server().address(), "Services", std::nullopt, true, {{"Lokari.App", "Device"}},
            MapAppConfig::defaultConfig());
    // The callback writes to this local by reference, so the wait below has to see the logon
    // through before the function returns. A refused logon leaves it false and lets that wait
    // fail.
    bool done = false;
    library->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                 [&](bool ok, bool, const auto&) { done = ok; });
    // The profile must have arrived as well, because getCheckIntervalInMinutes reads it. This is
    // an EXPECT since a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(env_.runUntil([&] { return done && !library->config()->obtainProfileBusy(); }));
    return library;
  }

  // Counts requests received since the server started, whether or not they have been answered, so
  // a test that checks repeatedly has to compare with an earlier count.
  int checks() const {
    return static_cast<int>(demo_.receivedCount("CheckUserCode"));
  }

  // Empty until a check has been answered, which makes it the sign that the app, and not just the
  // server, is through with a check.
  static std::optional<ZuValue> checkDate() {
    return NSUserDefaults::standardUserDefaults()->objectForKey(ZuLokariManager::kUserCodeCheckDateKey);
  }

  // The count is the total since the server started and must match exactly.
  bool waitForChecks(int count) {
    return env_.runUntil([&] { return checks() == count; });
  }

  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
};

TEST_F(ZuLokariManagerUserCodeTest, StatesZeroAndThreeLogOffAndCleanUp) {
  for (const std::string state : {"0", "1", "2", "3"}) {
    SCOPED_TRACE("state \"" + state + "\"");
    ZuTestHome home;
    demo_.setUserCodeState("demo", state);
    auto library = signedIn();
    auto manager = makeManager(library);
    int cleanUps = 0;
    // As the app's log-off does.
    ZuFakeAppServices::install()->onLogoff = [&] {
      ++cleanUps;
      library->logoff();
    };
    // The server lives through all four passes and its count keeps growing, so each pass measures
    // from here.
    int before = checks();
    manager->checkUserCodeState();
    ASSERT_TRUE(waitForChecks(before + 1));
    const bool loggedOff = state == "0" || state == "3";
    // All four states are answers and store the date. The log-off is awaited only for "0" and "3";
    // for "1" and "2" waiting for it would never end well.
    ASSERT_TRUE(env_.runUntil([&] { return checkDate() && (!loggedOff || cleanUps == 1); }));
    // Lets any late work finish, so that an unwanted log-off, or a second one, shows in the counts
    // below.
    env_.runUntilIdle();
    EXPECT_EQ(library->state(), loggedOff ? 0 : 2);
    EXPECT_EQ(cleanUps, loggedOff ? 1 : 0);
  }
}

TEST_F(ZuLokariManagerUserCodeTest, TheForegroundCheckWaitsForTheIntervalSinceTheLastAnsweredCheck) {
  auto manager = makeManager(signedIn());
  EXPECT_EQ(manager->getCheckIntervalInMinutes(), 1440) << "the demo profile has no interval";
  manager->checkUserCodeStateWithIntervalCheck(true);
  ASSERT_TRUE(waitForChecks(1)) << "no check answered yet: ask";
  ASSERT_TRUE(env_.runUntil([&] { return checkDate().has_value(); }));

  env_.advanceClock(std::chrono::minutes(10));
  manager->checkUserCodeStateWithIntervalCheck(true);
  // 10 + 1431 = 1441 minutes since the first answered check, one past the interval of 1440. The
  // call at 10 minutes must therefore stay silent and the next one must ask.
  env_.advanceClock(std::chrono::minutes(1431));
  const auto first = checkDate();
  manager->checkUserCodeStateWithIntervalCheck(true);
  ASSERT_TRUE(waitForChecks(2)) << "only the check at +1441 min asks";
  // The server has the request before the app has its answer.
  ASSERT_TRUE(env_.runUntil([&] { return checkDate() != first; }));
  env_.runUntilIdle();
  EXPECT_EQ(checks(), 2);

  // Only the next check is answered with the error. The call after it goes without the interval
  // test, so it asks although the last answered check is recent.
  demo_.failNext("CheckUserCode", 1, ZuDevServer::Response::httpStatus(503, "down"));
  auto stored = checkDate();
  manager->checkUserCodeState();
  ASSERT_TRUE(waitForChecks(3));
  // A failed check leaves nothing to wait for, so the test runs until no work is left and then
  // compares the date.
  env_.runUntilIdle();
  EXPECT_EQ(checkDate(), stored) << "a failed check stores no date";
}

// The folder walk over the demo's file tree: the root lists its welcome
// document and the Reports folder, whose type preloads documents.
class ZuLokariManagerFolderWalkTest : public ZuLokariManagerTest {
 protected:
  // A count rather than a flag, so that a walk reported twice can be told from one reported once.
  struct FilesLoaded : ZuLokariUpdateHandler {
    void onLokariFilesLoaded() override { ++heard; }
    int heard = 0;
  };

  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    files_ = std::make_shared<ZuFileManager>(library_, "DEMO");
    documents_ = std::make_shared<ZuDocumentManager>(library_, files_, "DEMO");
    organisations_ = std::make_shared<ZuOrganisationManager>(
        ZuOrganisationManager::Library{nullptr, "Demo", "device-1", [] { return 1; }});
    // The manager gives folder flags and ids to the selected organisation, so one must be selected
    // before a root folder is answered.
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    ZuVariables::setSelectedOrganisation(organisation);
    // Built without a library, so no user-code check or geofence request mixes with the requests
    // that the walk tests count.
    manager_ = makeManager();
    manager_->registerUpdateHandler(loaded_);
    // The walk needs these stores, and from here on the manager hears their replies, so this has
    // to precede the first load.
    manager_->setDocumentManagerFileManagerOrganisationManager(documents_, files_, organisations_);
  }

  // Walks from the root until its handlers have heard the end `times` in all.
  void walk(int times) {
    manager_->loadOrganisationRootFolder();
    // The count runs over the whole test: the first walk waits for 1 and the second for 2.
    ASSERT_TRUE(env_.runUntil([&] { return loaded_->heard == times; }));
    // Gives a surplus report or request the time to appear before the caller counts.
    env_.runUntilIdle();
  }

  // Declared first and so destroyed last of these members: the handler, the manager and the stores
  // are released while the server still exists.
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> documents_;
  std::shared_ptr<ZuFileManager> files_;
  std::shared_ptr<ZuOrganisationManager> organisations_;
  std::shared_ptr<ZuLokariManager> manager_;
  std::shared_ptr<FilesLoaded> loaded_ = std::make_shared<FilesLoaded>();
};

TEST_F(ZuLokariManagerFolderWalkTest, AWalkAsksEveryFolderLoadsTheRootsDocumentsAndEndsOnce) {
  walk(1);
  EXPECT_EQ(demo_.receivedCount("Query"), 2u) << "the root and its Reports folder";
  EXPECT_EQ(demo_.receivedCount("LoadDocuments"), 1u) << "the root's welcome document";
  EXPECT_TRUE(manager_->queriedFolderIds().empty());
  EXPECT_EQ(manager_->getTotalDocumentUnreadCountForFolderWithId(""), 1) << "the welcome document is not opened";

  // Every document current: the store sends nothing, and the walk still ends.
  walk(2);
  // The count is cumulative, so an unchanged 1 means that the second walk asked for no document
  // again.
  EXPECT_EQ(demo_.receivedCount("LoadDocuments"), 1u);
  EXPECT_EQ(loaded_->heard, 2);

  // A folder that never answers keeps the walk waiting.
  demo_.failNext("Query", 1, ZuDevServer::Response::fault("Down", "Demo", "down"));
  manager_->loadFolderWithFolderId("{00000000-0000-0000-0007-000000000010}");
  // Two walks of two folders each make 4 queries, and the failing one is the fifth.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Query") == 5u; }));
  env_.runUntilIdle();
  // A failed reply leaves its id in the queue, and the end of a walk is reported only when that
  // queue is empty, hence still 2 reports.
  EXPECT_EQ(manager_->queriedFolderIds(), (std::vector<std::string>{"{00000000-0000-0000-0007-000000000010}"}));
  EXPECT_EQ(loaded_->heard, 2);
}

TEST_F(ZuLokariManagerFolderWalkTest, TheOrganisationsOwnFolderLoadsItsMediaByFolder) {
  struct MediaHeard : ZuDocumentUpdateHandler {
    // Both ways of reporting media are recorded, so the test can tell a download asked for by
    // folder from one given a list of documents.
    void onLoadMediaReadyWithFolderId(bool, const std::string& folderId) override { folders.push_back(folderId); }
    void onLoadMediaReadyWithFolderDocuments(bool, const Documents&) override { ++lists; }
    std::vector<std::string> folders;
    int lists = 0;
  };
  auto heard = std::make_shared<MediaHeard>();
  documents_->registerUpdateHandler(heard);
  walk(1);
  // The end of a walk does not depend on media downloads, so their report gets a wait of its own.
  ASSERT_TRUE(env_.runUntil([&] { return !heard->folders.empty(); }));
  EXPECT_EQ(heard->folders, std::vector<std::string>{""}) << "the root, whose welcome document was loaded";
  EXPECT_EQ(heard->lists, 0) << "no list of documents is handed over";
}

TEST_F(ZuLokariManagerFolderWalkTest, TheRootsSubFoldersGiveTheOrganisationItsFolders) {
  auto subFolder = [](const std::string& code, const std::string& type, const std::string& name) {
    ZuFile::Fields fields;
    fields.fileCode = code;
    fields.fileType = ZuFile::kSubFolder;
    fields.fileTypeCode = type;
    fields.fileName = name;
    return std::make_shared<ZuFile>(fields);
  };
  bundle_.setObjectForInfoDictionaryKey("CustomRootFolderName", "Projects");
  // Three entries share the type "News" and only the name tells them apart. "Other" comes after
  // the two valid ones, so taking it by type alone would overwrite {N} or {A} with {X}. "Projects"
  // counts only because the bundle names it as the custom type.
  auto root = std::make_shared<ZuFolder>(
      "", "", 0, false, 0,
      ZuFolder::Files{subFolder("{N}", "News", "News"), subFolder("{A}", "News", "Ads"),
                      subFolder("{X}", "News", "Other"), subFolder("{O}", "Organisation", "Us"),
                      subFolder("{S}", "Shared", "Shared"), subFolder("{B}", "Blogs", "Blogs"),
                      subFolder("{Y}", "Youtube", "Videos"), subFolder("{G}", "Background", "Backs"),
                      subFolder("{P}", "Projects", "Projects")},
      false, false);
  struct Menus {
    void onNotification(const NSNotification&) { ++heard; }
    int heard = 0;
  };
  auto menus = std::make_shared<Menus>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(menus, &Menus::onNotification, "refreshMenu");

  // Another folder than the root changes nothing.
  manager_->checkAuthorizationForFoldersWithFolder(
      ZuFolder("{F}", "", 0, false, 0, root->folderFiles(), false, false));
  // That folder had the same entries as the root and differed in its id, so the id alone decides
  // whether they count.
  EXPECT_FALSE(ZuVariables::getSelectedOrganisation()->organisationHasNews);
  EXPECT_EQ(menus->heard, 0);

  manager_->checkAuthorizationForFoldersWithFolder(*root);
  // Read back from the organisation store instead of the selected organisation, which proves that
  // the change was stored and not just made in memory.
  const auto stored = organisations_->getOrganisationWithCode("DEMO");
  ASSERT_NE(stored, nullptr) << "the organisation is stored";
  const struct {
    const char* kind;
    bool has;
    std::optional<std::string> id;
    std::string expected;
  } rows[] = {
      {"news", stored->organisationHasNews, stored->organisationNewsFolderId, "{N}"},
      {"ads", stored->organisationHasAds, stored->organisationAdsFolderId, "{A}"},
      {"organisation", stored->organisationHasOrganisation, stored->organisationOrganisationFolderId, "{O}"},
      {"shared", stored->organisationHasShared, stored->organisationSharedFolderId, "{S}"},
      {"blogs", stored->organisationHasBlogs, stored->organisationBlogsFolderId, "{B}"},
      {"videos", stored->organisationHasYouTube, stored->organisationYouTubeFolderId, "{Y}"},
      {"backgrounds", stored->organisationHasBackgrounds, stored->organisationBackgroundsFolderId, "{G}"},
      {"custom root", stored->organisationHasCustomRootFolderId, stored->organisationCustomRootFolderId, "{P}"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_TRUE(row.has);
    // An id that was never set is an empty optional, which compares unequal to a string, so the
    // row fails without being dereferenced.
    EXPECT_EQ(row.id, row.expected);
  }
  // One notification for the whole root, not one for each kind of folder found.
  EXPECT_EQ(menus->heard, 1) << "the configured organisation's menus hear of it";
}

// A server tree that loops back on itself is counted once per folder.
TEST_F(ZuLokariManagerFolderWalkTest, UnreadCountsGoThroughEachFolderOnce) {
  auto entry = [](const std::string& code, std::int32_t type) {
    ZuFile::Fields fields;
    fields.fileCode = code;
    fields.fileType = type;
    return std::make_shared<ZuFile>(fields);
  };
  // Opens the folder store under the file manager's own store name, so the looping tree can be put
  // in place without a server reply.
  ZuFiles stored("ZuFileManagerFolders", 1, ZuFiles::Keeping::kCache);
  for (const auto& [id, files] :
       std::vector<std::pair<std::string, ZuFolder::Files>>{{"{A}", {entry("D1", ZuFile::kDocument), entry("{B}", ZuFile::kSubFolder)}},
                                                            {"{B}", {entry("D2", ZuFile::kDocument), entry("{A}", ZuFile::kSubFolder),
                                                                     entry("F1", ZuFile::kDownloadableFile)}}}) {
    // The key comes from the file manager itself, so the counting finds the folder under the same
    // file name.
    ASSERT_TRUE(stored.archiveObjectToFile(std::make_shared<ZuFolder>(id, "", 0, false, 0, files, false, false),
                                           files_->getFolderKeyForFolderWithId(id)));
  }
  EXPECT_EQ(manager_->getDocumentUnreadCountForFolderWithId("{A}"), 1);
  // {A} gives D1 and leads to {B}, which gives D2; {B} leads back to {A}, already counted, and F1
  // is no document. That makes 2, and without the record of counted folders the walk would not
  // end.
  EXPECT_EQ(manager_->getTotalDocumentUnreadCountForFolderWithId("{A}"), 2);
  EXPECT_EQ(manager_->getTotalDocumentUnreadCountForFolderWithId("{unknown}"), 0);
}

TEST_F(ZuLokariManagerFolderWalkTest, BeaconGeofencesAskForTheirLocationMessagesAsEntered) {
  // The fixture's manager has no library and so no geofences; this test needs one that does.
  auto lokari = makeManager(library_);
  lokari->setLocationMessageManager(std::make_shared<ZuLocationMessageManager>(library_));
  // Setting the store already asks for the library's own geofences, so any request from that has
  // to come out before the zero is checked.
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("ObtainLocationMessagesForGeofence"), 0u) << "the demo's only geofence is a circle";

  auto geofence = [](const char* code, std::int32_t type) {
    return std::make_shared<MapGeofence>(MapGeofence::Fields{.geofenceCode = code, .type = type});
  };
  lokari->onObtainedGeofences({geofence("OFFICE", MapGeofence::kCircle), geofence("B.1.2", MapGeofence::kBeacon),
                               geofence("BOX", MapGeofence::kRectangle),
                               geofence("B.1.*", MapGeofence::kBeaconLocation)});
  // Both beacon entries must travel in a single request, which is why the count waited for is 1
  // and the list inside it is read afterwards.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ObtainLocationMessagesForGeofence") == 1u; }));
  std::string asked;
  for (const auto& item : demo_.lastReceived("ObtainLocationMessagesForGeofence")->list("Geofences")->items()) {
    asked += (asked.empty() ? "" : ", ") + std::string(item->attribute("GeofenceCode")->value()) + " " +
             std::string(item->attribute("GeofenceTriggerType")->value());
  }
  EXPECT_EQ(asked, "B.1.2 1, B.1.* 1") << "each beacon and beacon group, entered";
}

}  // namespace
