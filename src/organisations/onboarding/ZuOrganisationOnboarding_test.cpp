/*
 * Checks the organisation's choice of onboarding document, then drives the onboarding screen
 * through sign-in, refusal and password reset. The fixture logs on anonymously and stores an
 * organisation DEMO whose root folder receives the documents a test adds. Sign-in tests call the
 * screen's entry points directly, let the loop run until the organisation-loading scene is on top
 * or an alert is up, and then compare the alert's text, the library's state and the operations
 * that the server received.
 */
#include "organisations/onboarding/ZuOrganisationOnboarding.h"

#include <optional>

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/social/ZuSocialNetworks.h"

namespace {

// Tests start from an anonymous logon, so a library state of kAccount afterwards comes from the
// sign-in under test.
class ZuOrganisationOnboardingTest : public ZuSignInTest {
 protected:
  // Serves both as the organisation's root folder and as the folder of each added document; the
  // two must agree, or the lookup in the root folder finds nothing.
  static constexpr const char* kRootFolder = "{00000000-0000-0000-0000-0000000000d1}";

  void SetUp() override {
    ZuSignInTest::SetUp();
    // A completed sign-in ends on this scene; answer() recognises it by the same identifier, so
    // the two texts must stay equal.
    UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier("ZuLokariLoadOrganisationVC",
                                                                    [] { return std::make_shared<Scene>(); });
    ASSERT_TRUE(logOnAnonymously());
    // The bundle's code and the code of the organisation persisted below must match, as the
    // document lookup needs the build's organisation in the store.
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationRootFolderId = kRootFolder;
    ZuStatic::lokari()->getOrganisationManager()->persistOrganisation(organisation);
  }

  // The code goes in twice, as the second and the fifth constructor argument; tests tell the
  // documents apart by documentCode().
  void addRootDocument(const std::string& id, const std::string& code, const std::string& type,
                       std::int32_t language) {
    ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(
        std::make_shared<ZuDocument>(id, code, kRootFolder, "DEMO", code, type, 1,
                                     std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 2, language, "",
                                     "", 0, ""),
        kRootFolder);
  }

  std::shared_ptr<ZuOrganisationOnboarding> showScreen() {
    auto screen = std::make_shared<ZuOrganisationOnboarding>();
    show(screen);
    return screen;
  }

  // The alert shown once the sign-in has come to rest, closed; or "none".
  std::string answer(const std::shared_ptr<ZuOrganisationOnboarding>& screen) {
    // An alert counts only once the loading view is hidden, so a sign-in that never takes that
    // view away does not pass as answered.
    waitFor([&] {
      return topScreen() == "ZuLokariLoadOrganisationVC" ||
             (screen->loadingView()->isHidden() && ZuUIDriver::presentedAlert() != nullptr);
    });
    // The text is read before the tap on OK, which takes the alert away.
    std::string shown = alert();
    if (shown != "none") {
      EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
      // Gives the closing of the alert time to finish, so that a next sign-in on the same screen
      // does not meet the old alert.
      env_.fastForwardBy(ZuClock::seconds(1));
    }
    return shown;
  }
};

// The third document has the code "OnBoarding" but the type "Info", so it must lose while
// documents of the onboarding type exist. The two types are spelled "OnBoarding" and "onboarding",
// which shows that case does not matter. With DE active, ENGLISH (language 1) does not fit and
// EVERYONE is chosen; with EN active ENGLISH wins; with EN stored but switched off it is EVERYONE
// again.
TEST_F(ZuOrganisationOnboardingTest, TheDocumentIsTheOnboardingOfTheFirstActiveLanguageElseOfEveryLanguage) {
  struct Row {
    const char* name;
    // Each row must give a value, as the loop dereferences it without a check.
    std::optional<const char*> availableLanguage;  // active once stored
    bool deactivate;
    const char* shown;
  } rows[] = {
      {"language 2 active: neither is its own", "DE", false, "EVERYONE"},
      {"language 1 active", "EN", false, "ENGLISH"},
      {"no language active", "EN", true, "EVERYONE"},
  };
  addRootDocument("{00000000-0000-0000-0001-0000000000d2}", "ENGLISH", "OnBoarding", 1);
  addRootDocument("{00000000-0000-0000-0001-0000000000d3}", "EVERYONE", "onboarding", ZuDocument::kNoLanguage);
  addRootDocument("{00000000-0000-0000-0001-0000000000d4}", "OnBoarding", "Info", 1);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", ZuValue::Array(1, ZuValue(*row.availableLanguage)));
    auto languages = ZuStatic::lokari()->getLokariManager();
    // The result is dropped; the call is there for its effect on the stored languages, before
    // their active flags are set.
    languages->getLanguages();
    // The rows share one store, so both languages are switched off first. Otherwise DE, active
    // since the first row, could still be the first active language in the second.
    for (const char* code : {"DE", "EN"}) languages->setLanguageWithCodeLanguageActive(code, false);
    languages->setLanguageWithCodeLanguageActive(*row.availableLanguage, !row.deactivate);
    auto document = ZuOrganisationOnboarding::findOrganisationOnboardingDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentCode(), row.shown);
  }
}

// The only document has the type "Info", so nothing but its code can select it. The anonymous
// setting is made before the screen is built, and shows up as the single inserted property row
// beginning with "LogonAnonymous".
TEST_F(ZuOrganisationOnboardingTest, WithoutAnOnboardingTypeTheCodeOnBoardingShowsWithTheAnonymousContinuation) {
  addRootDocument("{00000000-0000-0000-0001-0000000000d5}", "OnBoarding", "Info", ZuDocument::kNoLanguage);
  bundle_.setObjectForInfoDictionaryKey("OnboardingAnonymousEnabled", true);
  auto screen = showScreen();
  // These assertions stop the test before the pointer chain below is followed through a null.
  ASSERT_TRUE(screen->documentViewer());
  ASSERT_TRUE(screen->documentViewer()->activeRenderer());
  EXPECT_EQ(screen->documentViewer()->activeRenderer()->document()->documentCode(), "OnBoarding");
  ASSERT_EQ(screen->documentViewer()->insertProperties().size(), 1u);
  EXPECT_EQ(screen->documentViewer()->insertProperties()[0][0], ZuValue("LogonAnonymous"));
  EXPECT_TRUE(screen->loadingView()->isHidden()) << "no pictures to wait for";
}

TEST_F(ZuOrganisationOnboardingTest, SignInRefusalsSayWhy) {
  auto screen = showScreen();
  const struct {
    const char* name;
    // Without a fault the refusal has to come from the screen's own checks: "seven77" has seven
    // characters and is turned down as too short.
    std::optional<ZuDevServer::Response> fault;
    const char* userType;
    ZuValue::Dictionary values;
    bool registration;
    const char* alert;
  } rows[] = {
      {"seven characters", std::nullopt, nullptr,
       {{"email", std::string("fresh@example.org")}, {"password", std::string("seven77")},
        {"passwordRepeat", std::string("seven77")}},
       true, " / ErrorDescriptionNewPasswordTooShort"},
      {"employer", ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Logon", "0001"), "0",
       {{"email", std::string("demo@example.org")}, {"password", std::string("demo-password")}}, false,
       " / OBAccountIsEmployer"},
      {"another refusal shows the server's reason",
       ZuDevServer::Response::fault("Tarvix.Application.Locked", "Logon", "Het account is geblokkeerd."), nullptr,
       {{"userCode", std::string("demo")}, {"password", std::string("demo-password")}}, false,
       " / Het account is geblokkeerd."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A row without a user type leaves the stored one alone, so the last row still runs with "0"
    // from the employer row and shows that the server's reason wins there.
    if (row.userType) {
      ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", row.userType);
    }
    // The fault must be in place before the sign-in below sends its request.
    if (row.fault) demo_.failNext("ActivateUser", 1, *row.fault);
    if (row.registration) {
      screen->onRegisterEmailAddress(row.values);
    } else {
      screen->onLogonWithEmailAddress(row.values);
    }
    EXPECT_EQ(answer(screen), row.alert);
    EXPECT_TRUE(screen->loadingView()->isHidden());
  }
  // None of the three refusals may leave the library logged on to an account.
  EXPECT_NE(library()->state(), MapLibraryManager::kAccount);
}

TEST_F(ZuOrganisationOnboardingTest, AUserCodeLogsOnAtOnceStoringTheUserCodeOnly) {
  auto screen = showScreen();
  screen->onLogonWithEmailAddress({{"userCode", std::string("demo")}, {"password", std::string("demo-password")}});
  // "none" means that the wait ended on the organisation-loading scene without an alert.
  ASSERT_EQ(answer(screen), "none");
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(ZuUser::getUserCode(), "demo");
  EXPECT_FALSE(receivedOperation("CheckUserAssociationToken")) << "no lookup for a known user code";
  EXPECT_EQ(ZuUser::getUserPassword(), std::nullopt);
}

TEST_F(ZuOrganisationOnboardingTest, FacebookSignsInWithTheProfileOfTheLoginsAccessToken) {
  auto screen = showScreen();
  auto social = ZuSocialNetworks::current();
  // The device account is there to be ignored: with no access token yet, the first attempt must
  // fail and send no association check. The second attempt differs only in the token, and
  // succeeds.
  social->setFacebookAccounts({"device-account"});
  social->setFacebookProfile(R"({"id":"fb-3003","email":"token@example.org","first_name":"Tok","last_name":"En"})",
                             std::nullopt);
  screen->onLoggedOnFacebook();
  EXPECT_EQ(answer(screen), " / OBSomethingWentWrong") << "no login has given a token; the device's account is not asked";
  EXPECT_TRUE(received({"CheckUserAssociationToken"}).empty());

  social->setCurrentFacebookAccessToken("token-3003");
  screen->onLoggedOnFacebook();
  ASSERT_EQ(answer(screen), "none");
  EXPECT_EQ(social->requestedFacebookProfileToken(), "token-3003");
  EXPECT_EQ(screen->logonType(), ZuOnboardingViewController::kLogonTypeFacebook);
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(library()->loginType(), 1);
}

// The Dutch alert says that the e-mail address given does not exist. The refusal comes before any
// reset is asked of the server.
TEST_F(ZuOrganisationOnboardingTest, AResetForAnAddressWithoutAccountSaysItDoesNotExist) {
  auto screen = showScreen();
  screen->onResetUserPassword({{"email", std::string("nobody@example.org")}});
  EXPECT_EQ(answer(screen), " / Het door u opgegeven e-mailadres bestaat niet.");
  EXPECT_FALSE(receivedOperation("ResetUserPassword"));
}

}  // namespace
