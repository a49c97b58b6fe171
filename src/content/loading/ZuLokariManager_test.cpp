// The languages over a fresh caches folder and the user-code check against
// the demo organisation on loopback, on the virtual clock.
#include "content/loading/ZuLokariManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapAppConfig.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

class ZuLokariManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<ZuLokariManager> makeManager(std::shared_ptr<MapLibraryManager> library = nullptr) {
    return std::make_shared<ZuLokariManager>(std::move(library), std::make_shared<ZuLokariUpdateManager>(nullptr));
  }

  void offer(const std::vector<std::string>& codes) {
    ZuValue::Array list(codes.begin(), codes.end());
    bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", list);
  }

  // "CODE name number +" per stored language, "+" when active.
  static std::string describe(const ZuLokariManager::Languages& languages) {
    std::string out;
    for (const auto& language : languages) {
      out += (out.empty() ? "" : ", ") + language->languageCode() + " " + language->languageName() + " " +
             std::to_string(language->language()) + (language->languageActive() ? " +" : " -");
    }
    return out;
  }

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
  const Case cases[] = {
      {"de_AT", {"NL", "EN", "DE"}, "DE Deutsch 2 +, EN English 1 -, NL Nederlands 0 -", {2}},
      {"ja_JP", {"NL", "EN"}, "EN English 1 +, NL Nederlands 0 -", {1}},
      {"ja_JP", {"NL", "DE"}, "DE Deutsch 2 -, NL Nederlands 0 -", {}},
      {"nl_NL", {"it", "nl"}, "IT  3 -, NL Nederlands 0 +", {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale + std::string(" ") + std::to_string(c.available.size()));
    ZuTestHome home;
    ZuTestLocale locale("UTC", c.locale);
    offer(c.available);
    auto manager = makeManager();
    EXPECT_EQ(describe(manager->getLanguages()), c.languages);
    EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), c.active);
  }
}

TEST_F(ZuLokariManagerTest, AChoiceLastsUntilTheNextStartAndARenamedLanguageComesBackActive) {
  ZuTestLocale locale("UTC", "nl_NL");
  offer({"NL", "EN"});
  auto manager = makeManager();
  ZuFolderDocumentManager::setHasFolderInfoChanges(false);
  manager->setLanguageWithCodeLanguageActive("EN", true);
  EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{1, 0}));
  EXPECT_TRUE(ZuFolderDocumentManager::hasFolderInfoChanges());

  ZuFolderDocumentManager::setHasFolderInfoChanges(false);
  manager->setLanguageWithCodeLanguageActive("FR", true);
  EXPECT_EQ(describe(manager->getLanguages()), "EN English 1 +, NL Nederlands 0 +") << "no FR is stored";
  EXPECT_TRUE(ZuFolderDocumentManager::hasFolderInfoChanges()) << "the flag is set all the same";

  bundle_.setObjectForInfoDictionaryKey("StartupDisableLanguageCheck", true);
  EXPECT_EQ(makeManager()->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{1, 0}))
      << "a start without the check keeps the choice";
  bundle_.setObjectForInfoDictionaryKey("StartupDisableLanguageCheck", ZuValue());
  manager = makeManager();
  EXPECT_EQ(manager->getActiveLanguagesAsNumbers(), (std::vector<std::int32_t>{0})) << "the next start chooses again";

  ZuFiles("ZuLokariLanguages", 1)
      .archiveObjectToFile(std::make_shared<ZuLokariLanguage>("EN", "Engels", 1, false), "EN");
  EXPECT_EQ(describe(manager->getLanguages()), "EN English 1 +, NL Nederlands 0 +");
}

class ZuLokariManagerUserCodeTest : public ZuLokariManagerTest {
 protected:
  void SetUp() override { ASSERT_NE(demo_.start(), 0); }

  // A library signed in as the demo user.
  std::shared_ptr<MapLibraryManager> signedIn() {
    auto library = MapLibraryManager::
        initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
            std::nullopt, "Demo", demo_.server().address(), "Services", std::nullopt, true, {{"Lokari.App", "Device"}},
            MapAppConfig::defaultConfig());
    bool done = false;
    library->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                 [&](bool ok, bool, const auto&) { done = ok; });
    EXPECT_TRUE(env_.runUntil([&] { return done && !library->config()->obtainProfileBusy(); }));
    return library;
  }

  int checks() const {
    return static_cast<int>(demo_.receivedCount("CheckUserCode"));
  }

  static std::optional<ZuValue> checkDate() {
    return NSUserDefaults::standardUserDefaults()->objectForKey(ZuLokariManager::kUserCodeCheckDateKey);
  }

  bool waitForChecks(int count) {
    return env_.runUntil([&] { return checks() == count; });
  }

  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
};

TEST_F(ZuLokariManagerUserCodeTest, StatesZeroAndThreeLogOffAndCleanUp) {
  for (int state : {0, 1, 2, 3}) {
    SCOPED_TRACE("state " + std::to_string(state));
    ZuTestHome home;
    demo_.setUserCodeState("demo", state);
    auto library = signedIn();
    auto manager = makeManager(library);
    int cleanUps = 0;
    // As the app's log-off does.
    manager->onInvalidUserCode = [&] {
      ++cleanUps;
      library->logoff();
    };
    int before = checks();
    manager->checkUserCodeState();
    ASSERT_TRUE(waitForChecks(before + 1));
    bool loggedOff = state == 0 || state == 3;
    ASSERT_TRUE(env_.runUntil([&] { return checkDate() && (!loggedOff || cleanUps == 1); }));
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
  env_.advanceClock(std::chrono::minutes(1431));
  const auto first = checkDate();
  manager->checkUserCodeStateWithIntervalCheck(true);
  ASSERT_TRUE(waitForChecks(2)) << "only the check at +1441 min asks";
  // The server has the request before the app has its answer.
  ASSERT_TRUE(env_.runUntil([&] { return checkDate() != first; }));
  env_.runUntilIdle();
  EXPECT_EQ(checks(), 2);

  demo_.failNext("CheckUserCode", 1, ZuDevServer::Response::httpStatus(503, "down"));
  auto stored = checkDate();
  manager->checkUserCodeState();
  ASSERT_TRUE(waitForChecks(3));
  env_.runUntilIdle();
  EXPECT_EQ(checkDate(), stored) << "a failed check stores no date";
}

}  // namespace
