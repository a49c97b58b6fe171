/*
 * Drives the onboarding screen through its public handlers against a demo server and checks what
 * comes out: the alert shown, the screen on top, the requests the server received and the user
 * state kept. The base fixture logs on anonymously first and only then shows the screen, since the
 * handlers rely on managers built by that logon. Sign-in handlers finish asynchronously, so a test
 * calls one, waits for it to come to rest and then reads the results. A second fixture adds a
 * selected organisation with a root folder, into which tests put tour documents. Settings and
 * persisted answers live in shared stores, so the order of rows and steps within a test often
 * matters.
 */
#include "app/onboarding/ZuOnboardingViewController.h"

#include <optional>

#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/ZuOrganisationTour.h"
#include "library/MapUserProperty.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/ZuLokariBeaconManager.h"
#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Base fixture: holds one onboarding screen on display and turns the outcome of a handler into
// short texts that rows can compare, through answer() for the alert and sentAssociations() for the
// recorded identities.
class ZuOnboardingViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    // The screen opened after a completed onboarding is registered as an empty scene, so
    // topScreen() can report its identifier without the real organisation loading running.
    main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [] { return std::make_shared<Scene>(); });
    // The start logs on anonymously before onboarding ("LoginType" 3), so
    // the composition root has built its managers.
    ASSERT_TRUE(logOnAnonymously());
    // Built after the logon, and kept in a member so that handlers can still be called on it once
    // another screen covers it.
    screen_ = std::make_shared<ZuOnboardingViewController>();
    show(screen_);
  }

  // Runs until the sign-in has come to rest: onboarding finished or the
  // spinner gone with an alert.
  void settle() {
    // A hidden spinner alone does not count as rest, because it is also hidden before a sign-in
    // starts; it has to come together with an alert. The result of waitFor is not checked here, so
    // a sign-in that reaches neither end shows up in the caller's expectations.
    waitFor([this] {
      return topScreen() == "ZuLokariLoadOrganisationVC" ||
             (screen_->loadingView()->isHidden() && ZuUIDriver::presentedAlert() != nullptr);
    });
  }

  // The alert shown and closed, or "none".
  std::string answer() {
    // The text is read before the tap, as closing the alert removes it. The second that passes
    // after the tap lets the alert go away, so that a loop over rows does not read the previous
    // row's alert again.
    settle();
    std::string shown = alert();
    if (shown != "none") {
      EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
      env_.fastForwardBy(ZuClock::seconds(1));
    }
    return shown;
  }

  // The associations the last ModifyUserAssociations sent, "token:type" each.
  std::string sentAssociations() const {
    // Each matching request overwrites the one before, so the last sent wins. "none" means that no
    // such request arrived, whereas a request with an empty list gives an empty text. The items
    // keep their order in the list, so comparing the text also checks the order.
    std::shared_ptr<ZuClass> last;
    for (const auto& request : demo_.received()) {
      if (request.operation == "ModifyUserAssociations") last = request.message;
    }
    if (!last) return "none";
    std::string text;
    auto list = last->list("UserAssociations");
    for (std::size_t i = 0; i < list->count(); ++i) {
      auto item = list->itemAt(i);
      text += (text.empty() ? "" : " ") + std::string(item->attribute("UserAssociationToken")->value()) + ":" +
              std::string(item->attribute("UserAssociationType")->value());
    }
    return text;
  }

  // A document's answer kept as a configuration value under its code.
  static void persist(const std::string& code, const std::string& value) {
    // Writes straight to the user defaults under the bare code, which is where the choice of a
    // tour looks up the answer. With "Role" and "Planner", the key is "Role" and the value
    // "Planner".
    NSUserDefaults::standardUserDefaults()->setObjectForKey(value, code);
  }

  // Shared with the navigation stack; tests that need other settings at load time build a screen
  // of their own instead.
  std::shared_ptr<ZuOnboardingViewController> screen_;
};

// A missing setting counts as switched off. Once enabled, the result is exactly one pair of a code
// and the text of the link, which the document viewer receives as an insert property.
TEST_F(ZuOnboardingViewControllerTest, TheAnonymousPairShowsOnlyWhenEnabled) {
  EXPECT_TRUE(ZuOnboardingViewController::getInsertProperties().empty());
  bundle_.setObjectForInfoDictionaryKey("OnboardingAnonymousEnabled", true);
  EXPECT_EQ(ZuOnboardingViewController::getInsertProperties(),
            (ZuOnboardingViewController::InsertProperties{
                {"LogonAnonymous", "Wilt u zich niet registreren? Klik dan hier."}}));
}

// The area is taken as a whole or not at all. In the second row only MinLongitude is 0, yet the
// valid MinLatitude of 52.25 is dropped too and the default 51.279271 is sent.
TEST_F(ZuOnboardingViewControllerTest, TheAreaOfLocationMessagesIsMapAreaUnlessACornerIsZero) {
  struct Row {
    const char* name;
    // Empty for the row without a setting; the two expected corners after it belong to opposite
    // ends of the area, so a mix of configured and default values would be noticed.
    std::optional<ZuValue::Dictionary> mapArea;
    double minimumLatitude;
    double maximumLongitude;
  } rows[] = {
      {"configured", ZuValue::Dictionary{{"MinLatitude", 52.25}, {"MinLongitude", 4.5}, {"MaxLatitude", 52.5},
                                         {"MaxLongitude", 5}},
       52.25, 5},
      {"one corner 0", ZuValue::Dictionary{{"MinLatitude", 52.25}, {"MinLongitude", 0}, {"MaxLatitude", 52.5},
                                           {"MaxLongitude", 5}},
       51.279271, 7.437689},
      {"none", std::nullopt, 51.279271, 7.437689},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The bundle is shared by the rows, so the row without an area has to overwrite the dictionary
    // of the row before with an empty value.
    if (row.mapArea) bundle_.setObjectForInfoDictionaryKey("MapArea", *row.mapArea);
    else bundle_.setObjectForInfoDictionaryKey("MapArea", ZuValue());
    // Counting first makes the wait end on this row's request; otherwise lastReceived could still
    // return the one of the previous row.
    const std::size_t before = received({"ObtainLocationMessagesForArea"}).size();
    ZuOnboardingViewController::refreshLocationMessagesForArea();
    ASSERT_TRUE(waitFor([&] { return received({"ObtainLocationMessagesForArea"}).size() > before; }));
    auto area = demo_.lastReceived("ObtainLocationMessagesForArea")->class_("Area");
    // The corners travel as text, so they are parsed back and compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(std::stod(std::string(area->attribute("MinimumLatitude")->value())), row.minimumLatitude, 1e-5);
    EXPECT_NEAR(std::stod(std::string(area->attribute("MaximumLongitude")->value())), row.maximumLongitude, 1e-5);
  }
}

// The setting is a flat list in which a string names a configuration code and the pairs after it
// map that code's persisted value to a document code.
TEST_F(ZuOnboardingViewControllerTest, TheTourCodeFollowsThePersistedAnswer) {
  EXPECT_EQ(ZuOnboardingViewController::getTourDocumentCode(), "") << "no setting";
  // A pair before any configuration code never matches; the code's value
  // selects the second pair.
  bundle_.setObjectForInfoDictionaryKey(
      "TourDocumentCode", ZuValue::Array{ZuValue::Array{"", "TourNever"}, "Role", ZuValue::Array{"Driver", "TourA"},
                                         ZuValue::Array{"Planner", "TourB"}, ZuValue::Array{"Planner"}, 7});
  // Nothing is persisted under "Role" yet, so no pair matches, and the pair with an empty value at
  // the head of the list is not taken as a match either.
  EXPECT_EQ(ZuOnboardingViewController::getTourDocumentCode(), "");
  // "Planner" passes over the pair for "Driver" and gives "TourB". The later one-element list with
  // the same value and the number 7 are malformed entries that must not disturb the result.
  persist("Role", "Planner");
  EXPECT_EQ(ZuOnboardingViewController::getTourDocumentCode(), "TourB");
  persist("Role", "Driver");
  EXPECT_EQ(ZuOnboardingViewController::getTourDocumentCode(), "TourA");
  // The persisted answer is still "Driver" here, so the empty result comes from the type of the
  // setting alone: a plain string is not used as the document code.
  bundle_.setObjectForInfoDictionaryKey("TourDocumentCode", "TourA");
  EXPECT_EQ(ZuOnboardingViewController::getTourDocumentCode(), "") << "not a list";
}

// The first row breaks both rules, with different texts that are also too short, and so fixes the
// order of the checks. The second has equal passwords of 7 characters and fails on length. The
// third passes both and is stopped by the server, which already knows the address.
TEST_F(ZuOnboardingViewControllerTest, RegistrationReportsDifferingPasswordsBeforeTheirLength) {
  const struct {
    const char* password;
    const char* repeat;
    const char* alert;
  } rows[] = {
      {"short", "shorter", " / ErrorDescriptionNewPasswordsDontMatch"},
      {"seven77", "seven77", " / ErrorDescriptionNewPasswordTooShort"},
      {"demo@example.org", "demo@example.org", " / OBEmailAlreadyExists"},  // 8 characters go on
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.alert);
    screen_->onRegisterEmailAddress(
        {{"email", std::string("demo@example.org")}, {"password", row.password}, {"passwordRepeat", row.repeat}});
    EXPECT_EQ(answer(), row.alert);
    EXPECT_TRUE(screen_->loadingView()->isHidden());
  }
  // The count runs over all rows together, so a single request proves that the two local refusals
  // were decided without the server.
  EXPECT_EQ(received({"CheckUserAssociationToken"}).size(), 1u) << "only the last row reached the server";
  EXPECT_FALSE(receivedOperation("RegisterUser"));
}

// Follows a registration from the form to the recorded identity. The new account is logged on in
// the same run, and the address is sent as an association only after that.
TEST_F(ZuOnboardingViewControllerTest, ANewAddressRegistersLogsOnAndIsRecordedWithTheUser) {
  // The first password contains a space and the repeat does not, yet they count as equal; the
  // password kept for the user afterwards is the one without the space.
  screen_->onRegisterEmailAddress({{"email", std::string("fresh@example.org")},
                                   {"password", std::string("fresh pass")},
                                   {"passwordRepeat", std::string("freshpass")}});
  ASSERT_EQ(answer(), "none");
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
  EXPECT_TRUE(ZuStatic::hasFinishedOnboarding());
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  const std::string code = ZuUser::getUserCode().value_or("");
  // Searching from position 0 only makes this a test for the prefix; the rest of the code is left
  // open.
  EXPECT_EQ(code.rfind("user-", 0), 0u) << code;
  EXPECT_EQ(ZuUser::getUserPassword(), "freshpass");
  // The order is part of the expectation: both checks of the address precede RegisterUser, and
  // ActivateUser, which carries the logon, comes last.
  EXPECT_EQ(received({"CheckUserAssociationToken", "CheckUserEMailAddress", "RegisterUser", "ActivateUser"}),
            (std::vector<std::string>{"CheckUserAssociationToken", "CheckUserEMailAddress", "RegisterUser",
                                      "ActivateUser"}));
  // The loading screen may already be on top before the association is sent, so this request is
  // waited for separately.
  ASSERT_TRUE(waitFor([this] { return receivedOperation("ModifyUserAssociations"); }));
  EXPECT_EQ(sentAssociations(), "fresh@example.org:0");
  EXPECT_FALSE(ZuVariables::getLoggingIn());
}

// Both attempts run on the same screen, which shows that a refused address leaves it usable for
// the next sign-in.
TEST_F(ZuOnboardingViewControllerTest, EmailSignInLogsOnAnAssociatedAddressAndRefusesAnUnknownOne) {
  screen_->onLogonWithEmailAddress({{"email", std::string("nobody@example.org")}, {"password", std::string("x")}});
  EXPECT_EQ(answer(), " / OBUnknownEmail");

  screen_->onLogonWithEmailAddress(
      {{"email", std::string("demo@example.org")}, {"password", std::string("demo-password")}});
  ASSERT_EQ(answer(), "none");
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(ZuUser::getUserCode(), "demo");
  // The login type matches the association types seen in these tests: 0 for e-mail, 1 for Facebook
  // and 2 for LinkedIn.
  EXPECT_EQ(library()->loginType(), 0);
  // The e-mail association keeps its place and gets the address; the
  // Facebook one goes on unchanged (each type's last, in reverse order).
  ASSERT_TRUE(waitFor([this] { return receivedOperation("ModifyUserAssociations"); }));
  EXPECT_EQ(sentAssociations(), "fb-1001:1 demo@example.org:0");
}

// A refusal of the credentials and a broken rule lead to different alerts. For the rule exception
// the persisted "UserType" decides: "0" gives the employer text, while "1" or no value gives the
// employee text.
TEST_F(ZuOnboardingViewControllerTest, ARefusedLogonNamesTheWayTheAccountSignsIn) {
  const struct {
    // None: the demo organisation refuses a wrong password itself.
    std::optional<ZuDevServer::Response> fault;
    const char* userType;
    const char* alert;
  } rows[] = {
      {std::nullopt, nullptr, " / OBAccountRegisteredWithEmailAddress"},
      {ZuDevServer::Response::fault("Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword", "Logon",
                                    "refused"),
       nullptr, " / OBAccountRegisteredWithEmailAddress"},
      // No "UserType" among the properties sent.
      {ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Logon", "0001"), nullptr,
       " / OBAccountIsEmployee"},
      // The onboarding document kept the user's type as a configuration value.
      {ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Logon", "0001"), "0",
       " / OBAccountIsEmployer"},
      {ZuDevServer::Response::fault("Tarvix.Rule.Generic.RuleException", "Logon", "0001"), "1",
       " / OBAccountIsEmployee"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.alert);
    // A persisted value stays for the following rows, so the row that needs no "UserType" has to
    // come before those that set it; the last row replaces "0" with "1".
    if (row.userType) {
      ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", row.userType);
    }
    // The logon goes out as ActivateUser, so the fault is placed there although its text names
    // "Logon".
    if (row.fault) demo_.failNext("ActivateUser", 1, *row.fault);
    // With a prepared fault the password is the right one, so the refusal can come only from the
    // fault; without one, the wrong password provokes it.
    screen_->onLogonWithEmailAddress({{"email", std::string("demo@example.org")},
                                      {"password", std::string(row.fault ? "demo-password" : "wrong")}});
    EXPECT_EQ(answer(), row.alert);
  }
  // The anonymous logon of the set-up is still what the library has, and a refused logon must not
  // record an identity.
  EXPECT_NE(library()->state(), MapLibraryManager::kAccount);
  EXPECT_FALSE(receivedOperation("ModifyUserAssociations"));
}

// The identity recorded is the Facebook id with type 1, not the e-mail address of the profile. The
// picture is fetched from the address the profile names and sent on as the user's picture.
TEST_F(ZuOnboardingViewControllerTest, AFacebookIdentityWithAnUnknownAddressRegistersWithoutPasswordAndIsRecorded) {
  auto social = ZuSocialNetworks::current();
  social->setFacebookAccounts({"device-account"});
  social->setFacebookProfile(
      R"({"id":"fb-2002","email":"face@example.org","first_name":"Fay","last_name":"Book",)"
      R"("picture":{"data":{"url":"https://pictures.example/fay.jpg"}}})",
      std::nullopt);
  // Stored under the same address as in the profile above; the upload expected at the end depends
  // on the two being equal.
  social->setPicture("https://pictures.example/fay.jpg", {0xff, 0xd8});
  screen_->onLoggedOnFacebook();
  ASSERT_EQ(answer(), "none");
  EXPECT_EQ(screen_->logonType(), ZuOnboardingViewController::kLogonTypeFacebook);
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(library()->loginType(), 1);
  ASSERT_TRUE(waitFor([this] { return receivedOperation("ModifyUserAssociations"); }));
  EXPECT_EQ(sentAssociations(), "fb-2002:1");
  EXPECT_TRUE(receivedOperation("ModifyUserPicture"));
}

// Failures a person is not told about still reach the log, with the reason.
TEST_F(ZuOnboardingViewControllerTest, FailuresOnlyForTheLogAreWrittenThere) {
  // Capturing starts before the first failing call and ends before the comparison, so the log
  // lines of all three failures land in one text.
  testing::internal::CaptureStderr();
  screen_->onLogonWithEmailAddress({{"email", std::string("demo@example.org")}, {"password", std::string("wrong")}});
  EXPECT_EQ(answer(), " / OBAccountRegisteredWithEmailAddress");
  auto social = ZuSocialNetworks::current();
  social->setLinkedInSession(true);
  // No profile, but error data and an error: this reply leads to the "Error data" line in the log.
  social->setLinkedInReply(std::nullopt, std::string("throttled"), NSError("LinkedIn", 429, "Too many requests"));
  screen_->onLoggedOnLinkedInWithAccessToken("token");
  // The reply has to be handled before the next handler is called, so that both failures are
  // logged.
  env_.runUntilIdle();
  screen_->onLoggedOnLinkedInWithUserInfo("{not json");
  const std::string log = testing::internal::GetCapturedStderr();
  for (const char* line : {"Logon failed with exception: Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword",
                           "[LinkedIn] Error data: throttled",
                           "[ZuOrganisationOnboarding] onLoggedOnLinkedInWithAccessToken exception: "}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // Work scheduled up to a second ahead gets to run before the fixture is taken down.
  env_.fastForwardBy(ZuClock::seconds(1));
}

// No Facebook account and no LinkedIn session are set up. Neither end that settle() waits for
// occurs in this case, so the loop is drained directly and the hidden spinner is checked after
// each handler.
TEST_F(ZuOnboardingViewControllerTest, SocialSignInStopsQuietlyWithoutAnAccountOrASession) {
  screen_->onLoggedOnFacebook();
  env_.runUntilIdle();
  EXPECT_TRUE(screen_->loadingView()->isHidden());
  screen_->onLoggedOnLinkedInWithAccessToken("token");
  env_.runUntilIdle();
  EXPECT_TRUE(screen_->loadingView()->isHidden());
  EXPECT_EQ(alert(), "none");
  EXPECT_TRUE(received({"CheckUserAssociationToken"}).empty());
}

TEST_F(ZuOnboardingViewControllerTest, ALinkedInProfileIsCheckedASecondLater) {
  auto social = ZuSocialNetworks::current();
  social->setLinkedInSession(true);
  // The list of pictures is present but empty, which must not stop the sign-in and must not lead
  // to an upload.
  social->setLinkedInReply(R"({"id":"li-7","emailAddress":"linked@example.org","firstName":"Lin",)"
                           R"("lastName":"Ked","pictureUrls":{"values":[]}})",
                           std::nullopt, std::nullopt);
  screen_->onLoggedOnLinkedInWithAccessToken("token");
  env_.runUntilIdle();
  EXPECT_EQ(social->requestedLinkedInPath(),
            "/v1/people/~:(id,firstName,lastName,emailAddress,picture-urls::(original))");
  env_.fastForwardBy(ZuClock::seconds(0.9));
  EXPECT_FALSE(receivedOperation("CheckUserAssociationToken"));
  env_.fastForwardBy(ZuClock::seconds(0.1));
  ASSERT_EQ(answer(), "none");
  EXPECT_EQ(library()->loginType(), 2);
  ASSERT_TRUE(waitFor([this] { return receivedOperation("ModifyUserAssociations"); }));
  EXPECT_EQ(sentAssociations(), "li-7:2");
  EXPECT_FALSE(receivedOperation("ModifyUserPicture")) << "the profile named no picture";
}

// The login type is 0 here, the same as after an e-mail sign-in, so the type alone does not tell
// the two apart; the absence of ObtainUserAssociations shows that no identity is being recorded.
TEST_F(ZuOnboardingViewControllerTest, TheAnonymousContinuationRecordsNoIdentity) {
  screen_->onLogonAnonymousPressed();
  env_.runUntilIdle();
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
  EXPECT_EQ(library()->loginType(), 0);
  EXPECT_FALSE(receivedOperation("ObtainUserAssociations"));
}

// The first alert says that a new password was sent by e-mail, the last that the reset went wrong
// and should be tried again later. The demo account has a Facebook association, so its owner is
// pointed to that way of signing in instead.
TEST_F(ZuOnboardingViewControllerTest, AForgottenPasswordIsSentOnlyForAnAccountWithoutSocialSignIn) {
  const struct {
    const char* email;
    const char* alert;
  } rows[] = {
      {"newcomer@example.org", " / Er is een nieuw wachtwoord verstuurd naar uw e-mailadres."},
      {"demo@example.org", " / OBAccountRegisteredWithFacebook"},
      {"nobody@example.org",
       " / Er is iets mis gegaan tijdens het resetten van uw wachtwoord. Probeer het later nogmaals."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.email);
    screen_->onResetUserPassword({{"email", std::string(row.email)}});
    EXPECT_EQ(answer(), row.alert);
  }
  // One request for three rows: the Facebook account and the unknown address are turned away
  // before a reset is asked for.
  EXPECT_EQ(received({"ResetUserPassword"}).size(), 1u);
}

// Two documents compete: one found by its type "Onboarding" in the advertisement folder and one
// found by its code "OnBoarding" in the organisation's root folder. The latter has type "Info", so
// only its code can select it.
TEST_F(ZuOnboardingViewControllerTest, CodeOnBoardingBeatsTypeOnboardingAndTheViewerGetsTheInsertProperties) {
  const std::string rootFolderId = "{00000000-0000-0000-0000-0000000000b1}";
  const std::string advertisementsFolderId = "{00000000-0000-0000-0000-0000000000b2}";
  // This code has to equal that of the organisation persisted below, because the root folder
  // searched for the document comes from there.
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
  auto root = ZuStatic::lokari();
  auto store = root->getDocumentManager();
  ASSERT_TRUE(store && root->getOrganisationManager());
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  organisation->organisationRootFolderId = rootFolderId;
  root->getOrganisationManager()->persistOrganisation(organisation);
  auto make = [](const std::string& id, const std::string& code, const std::string& folderId, const std::string& type) {
    return std::make_shared<ZuDocument>(id, code, folderId, "", code, type, 1, std::chrono::system_clock::time_point{},
                                        ZuDocument::Topics{}, 0, 2, ZuDocument::kNoLanguage, "", "", 0, "");
  };
  store->setAdvertisementFolderId(advertisementsFolderId);
  store->setDocumentFolderId(make("{00000000-0000-0000-0001-0000000000b3}", "WELCOME-TOUR", advertisementsFolderId,
                                  "Onboarding"),
                             advertisementsFolderId);
  // The store keeps the advertisements it read for the set-up's screen for an hour.
  env_.advanceClock(std::chrono::minutes(61));

  // One row per way of choosing and configuring the document; the last three fields are the
  // expected document code, number of insert properties and post type.
  struct Case {
    const char* name;
    bool codeDocument;
    bool anonymousEnabled;
    bool directSend;
    const char* shown;
    std::size_t insertProperties;
    std::int32_t postType;
  };
  const Case cases[] = {
      {"type only", false, false, false, "WELCOME-TOUR", 0, 0},
      {"code beats type", true, true, false, "OnBoarding", 1, 0},
      {"direct send", true, false, true, "OnBoarding", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A document once added stays in the store, so the row that relies on the type alone must run
    // first. Adding it again in the third row uses the same id and folder.
    if (c.codeDocument) {
      store->setDocumentFolderId(make("{00000000-0000-0000-0001-0000000000b4}", "OnBoarding", rootFolderId, "Info"),
                                 rootFolderId);
    }
    // Both switches are written for every row, false included, as the bundle still holds the
    // values of the row before.
    bundle_.setObjectForInfoDictionaryKey("OnboardingAnonymousEnabled", c.anonymousEnabled);
    bundle_.setObjectForInfoDictionaryKey("OnboardingDirectSend", c.directSend);
    // Starting each row from light text means that a style left by an earlier screen cannot
    // satisfy the check of the status bar below.
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    auto screen = std::make_shared<ZuOnboardingViewController>();
    show(screen);
    auto viewer = screen->documentViewer();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->superview());
    // The viewer lies in a container within the screen's view. The container carries the offset
    // for the status bar, and the viewer starts at its origin.
    EXPECT_EQ(viewer->superview()->superview(), screen->view());
    // The clock reads over the light document and stands above its heading.
    EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*delegate_->window_), "");
    EXPECT_EQ(viewer->superview()->frame(),
              (CGRect{0, UINavigationController::kStatusBarHeight, screen->view()->width(),
                      screen->view()->height() - UINavigationController::kStatusBarHeight}));
    EXPECT_EQ(viewer->frame().origin, CGPointZero);
    ASSERT_TRUE(viewer->activeRenderer());
    EXPECT_EQ(viewer->activeRenderer()->document()->documentCode(), c.shown);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(viewer->insertProperties().size(), c.insertProperties);
    if (c.insertProperties) {
      EXPECT_EQ(viewer->insertProperties()[0][0], ZuValue("LogonAnonymous"));
      EXPECT_EQ(viewer->insertProperties()[0][1], ZuValue("Wilt u zich niet registreren? Klik dan hier."));
    }
    EXPECT_EQ(viewer->documentPostType(), c.postType);
  }
  // Loaded while the start-up advertisement hides the status bar, the
  // document still stands below it: the clock comes back over the screen.
  UIApplication::sharedApplication()->setStatusBarHidden(true);
  auto screen = std::make_shared<ZuOnboardingViewController>();
  // The bar is hidden while the view loads, so an offset taken from its current state would be
  // zero; the fixed height is what the check asks for.
  show(screen);
  UIApplication::sharedApplication()->setStatusBarHidden(false);
  ASSERT_TRUE(screen->documentViewer());
  EXPECT_EQ(screen->documentViewer()->superview()->frame().origin.y, UINavigationController::kStatusBarHeight);
}

// The tour follows the close or a logon when the selected organisation's
// root folder holds one; with several, the persisted answer names it.
class ZuOnboardingTourTest : public ZuOnboardingViewControllerTest {
 protected:
  // Used both for the selected organisation and for the documents added by addTour(), so that the
  // search for a tour finds them.
  static constexpr const char* kRootFolder = "{00000000-0000-0000-0000-0000000000c1}";

  void SetUp() override {
    ZuOnboardingViewControllerTest::SetUp();
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationRootFolderId = kRootFolder;
    // The tour is looked up through the selected organisation, whereas the onboarding document is
    // found through the "OrganisationCode" setting; tests that need both set up two organisations.
    ZuVariables::setSelectedOrganisation(organisation);
  }

  // The type decides whether a document counts as a tour, so passing another one, such as "News",
  // adds a document that the search has to skip.
  void addTour(const std::string& id, const std::string& code, const std::string& type = "Tour") {
    auto store = ZuStatic::lokari()->getDocumentManager();
    store->setDocumentFolderId(std::make_shared<ZuDocument>(id, code, kRootFolder, "", code, type, 1,
                                                            std::chrono::system_clock::time_point{},
                                                            ZuDocument::Topics{}, 0, 2, ZuDocument::kNoLanguage, "",
                                                            "", 0, ""),
                               kRootFolder);
  }

  // Null when another screen is on top, so tests assert on it before using the result.
  std::shared_ptr<ZuOrganisationTour> tour() const {
    return std::dynamic_pointer_cast<ZuOrganisationTour>(screen_->navigationController()->topViewController());
  }
};

// A document in the root folder is not enough, since its type is "News". With no tour to show, the
// tour is marked finished together with the onboarding.
TEST_F(ZuOnboardingTourTest, WithoutATourTheCloseFinishesBoth) {
  addTour("{00000000-0000-0000-0001-0000000000c2}", "NEWS", "News");
  screen_->onCloseDocument();
  env_.runUntilIdle();
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
  EXPECT_TRUE(ZuStatic::hasFinishedOnboarding());
  EXPECT_TRUE(ZuStatic::hasFinishedTour());
}

TEST_F(ZuOnboardingTourTest, TheCloseOpensTheTourOnceAndTheTourClosesToTheLoadingScreen) {
  addTour("{00000000-0000-0000-0001-0000000000c3}", "TOUR");
  screen_->onCloseDocument();
  env_.runUntilIdle();
  ASSERT_TRUE(tour());
  EXPECT_EQ(tour()->folderDocumentId(), "{00000000-0000-0000-0001-0000000000c3}");
  EXPECT_TRUE(tour()->navigationItem()->hidesBackButton());
  ASSERT_TRUE(tour()->documentViewer());
  ASSERT_EQ(tour()->documentViewer()->insertProperties().size(), 1u);
  EXPECT_EQ(tour()->documentViewer()->insertProperties()[0], (ZuValue::Array{"OnBoarding", "true"}));
  // The onboarding counts as finished as soon as the tour opens, while the tour stays open until
  // its own close. A start in between therefore finds exactly the state in which the tour is shown
  // again.
  EXPECT_TRUE(ZuStatic::hasFinishedOnboarding());
  EXPECT_FALSE(ZuStatic::hasFinishedTour());

  // A second close or a logon completion pushes no second tour.
  auto first = tour();
  screen_->onCloseDocument();
  screen_->onLogonAnonymousPressed();
  env_.runUntilIdle();
  EXPECT_EQ(tour(), first);
  // Two controllers, the onboarding screen and one tour; comparing the top alone would not reveal
  // an extra one beneath it.
  EXPECT_EQ(screen_->navigationController()->viewControllers().size(), 2u);

  // A beacon's notice meanwhile waits for the tour to close.
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
  auto beacons = ZuStatic::lokari()->getBeaconManager();
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("DEMO", "", "", "", 0, 0, "", "", "", "");
  beacons->createNotificationForLocationMessageGeofenceCodeGeofenceType(
      std::make_shared<ZuLocationMessage>("LM", "Welcome at the office", "", "", 0, "", "{FD}", "D", 1, "F", "G", 1,
                                          organisation),
      "G", "Beacon");
  EXPECT_TRUE(UIApplication::sharedApplication()->scheduledLocalNotifications().empty());

  first->onCloseDocument();
  // Checked before the loop runs: the notice held back is released within the close itself, not by
  // a later task.
  EXPECT_EQ(UIApplication::sharedApplication()->scheduledLocalNotifications().size(), 1u);
  env_.runUntilIdle();
  EXPECT_TRUE(ZuStatic::hasFinishedTour());
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
}

// Two tours in the folder make the choice ambiguous, so the setting and the persisted "Role" have
// to name one.
TEST_F(ZuOnboardingTourTest, AmongSeveralToursThePersistedAnswerChooses) {
  addTour("{00000000-0000-0000-0001-0000000000c4}", "TourDriver");
  addTour("{00000000-0000-0000-0001-0000000000c5}", "TourPlanner");
  bundle_.setObjectForInfoDictionaryKey("TourDocumentCode",
                                        ZuValue::Array{"Role", ZuValue::Array{"Driver", "TourDriver"},
                                                       ZuValue::Array{"Planner", "TourPlanner"}});
  // An empty result is not kept, so the same screen finds a tour once the answer is there. A found
  // tour is kept: changing "Role" to "Driver" afterwards still gives "TourPlanner".
  EXPECT_FALSE(screen_->getTourDocument()) << "no answer yet";
  persist("Role", "Planner");
  ASSERT_TRUE(screen_->getTourDocument());
  EXPECT_EQ(screen_->getTourDocument()->documentCode(), "TourPlanner");
  persist("Role", "Driver");
  EXPECT_EQ(screen_->getTourDocument()->documentCode(), "TourPlanner") << "kept once chosen";
}

TEST_F(ZuOnboardingTourTest, AFinishedOnboardingWithAnUnfinishedTourOpensTheTourOnAppearing) {
  addTour("{00000000-0000-0000-0001-0000000000c6}", "TOUR");
  // Set before the screen is built, as the screen looks at it when it appears; the tour is still
  // unfinished, so it opens without a call to any handler.
  ZuStatic::setHasFinishedOnboarding(true);
  auto screen = std::make_shared<ZuOnboardingViewController>();
  show(screen);
  ASSERT_TRUE(std::dynamic_pointer_cast<ZuOrganisationTour>(screen->navigationController()->topViewController()));
}

// The document's push and location buttons: the answers reach the document
// on screen, which applies its insert properties again (persisted switches
// included) or tells a refused location access.
TEST_F(ZuOnboardingTourTest, PushAndLocationAnswersReachTheDocument) {
  // A folder and organisation separate from those of the fixture keep the onboarding document out
  // of the folder searched for tours.
  const std::string rootFolderId = "{00000000-0000-0000-0000-0000000000d1}";
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "ONBOARD");
  auto root = ZuStatic::lokari();
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "ONBOARD";
  organisation->organisationRootFolderId = rootFolderId;
  root->getOrganisationManager()->persistOrganisation(organisation);
  root->getDocumentManager()->setDocumentFolderId(
      std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000d3}", "OnBoarding", rootFolderId, "",
                                   "OnBoarding", "Info", 1, std::chrono::system_clock::time_point{},
                                   ZuDocument::Topics{}, 0, 2, ZuDocument::kNoLanguage, "", "", 0, ""),
      rootFolderId);
  auto screen = std::make_shared<ZuOnboardingViewController>();
  show(screen);
  ASSERT_TRUE(screen->documentViewer() && screen->documentViewer()->activeRenderer());
  auto renderer = screen->documentViewer()->activeRenderer();
  // Reads the pairs from the renderer at each call, so the same question can be asked before and
  // after an answer arrives.
  auto shows = [&](const std::string& code) {
    for (const auto& pair : renderer->insertProperties()) {
      if (!pair.empty() && pair[0] == ZuValue(code)) return true;
    }
    return false;
  };

  // Persisting the switch changes nothing on screen by itself; the pair appears only when the
  // handler makes the document apply its properties again.
  root->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("PushAllowed", "true");
  EXPECT_FALSE(shows("PushAllowed"));
  screen->onRegisteredForPushNotifications();
  EXPECT_TRUE(shows("PushAllowed"));

  // Granted already: the library answers at once, and the screen stops
  // listening after the answer.
  auto services = CLLocationServices::current();
  services->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
  root->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("LocationAllowed", "true");
  screen->onRequestAuthorizationForLocationUpdates();
  env_.runUntilIdle();
  EXPECT_TRUE(shows("LocationAllowed"));
  // A refusal after the answer has been delivered must not raise an alert, which shows that the
  // screen no longer listens.
  services->setAuthorizationStatus(CLAuthorizationStatus::Denied);
  env_.runUntilIdle();
  EXPECT_EQ(alert(), "none");

  // Asked and refused.
  services->setAuthorizationStatus(CLAuthorizationStatus::NotDetermined);
  // The change to an undecided status is delivered before the request is made, so it cannot be
  // taken for the answer. The alert follows only when the status then becomes denied.
  env_.runUntilIdle();
  screen->onRequestAuthorizationForLocationUpdates();
  env_.runUntilIdle();
  services->setAuthorizationStatus(CLAuthorizationStatus::Denied);
  env_.runUntilIdle();
  EXPECT_EQ(alert(), " / DVLocationServicesAccessDenied");
}

// The onboarding document's own close button finishes the onboarding: the
// document screen hands the close to its host.
TEST_F(ZuOnboardingTourTest, TheDocumentsCloseButtonFinishesTheOnboarding) {
  const std::string rootFolderId = "{00000000-0000-0000-0000-0000000000e1}";
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "ONBOARD");
  auto root = ZuStatic::lokari();
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "ONBOARD";
  organisation->organisationRootFolderId = rootFolderId;
  root->getOrganisationManager()->persistOrganisation(organisation);
  // These become the single element of the page, the button that is looked up by its text "Get
  // started" further down.
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : {std::pair{"Name", "Get started"}, std::pair{"Action", "10"},
                                    std::pair{"BackgroundColor", "1924236"}}) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  auto page = std::make_shared<ZuDocumentTopic>(
      "Welcome", "", 0, "",
      ZuDocumentTopic::Elements{std::make_shared<ZuDocumentElement>(20, 1, std::move(properties), std::nullopt,
                                                                    ZuDocumentTopic::Expressions{})},
      ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  root->getDocumentManager()->setDocumentFolderId(
      std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000e3}", "OnBoarding", rootFolderId, "",
                                   "OnBoarding", "Info", 1, std::chrono::system_clock::time_point{},
                                   ZuDocument::Topics{page}, 0, 2, ZuDocument::kNoLanguage, "", "", 0, ""),
      rootFolderId);
  auto screen = std::make_shared<ZuOnboardingViewController>();
  show(screen);
  // The page starts under the navigation bar here, so the button is
  // pressed rather than tapped through the bar.
  auto title = ZuUIDriver::findViewWithText("Get started");
  ASSERT_TRUE(title);
  // The text found is a label two levels below the button, so this step depends on how the button
  // nests its views; a change there makes the cast give null and the assertion fail.
  auto button = std::dynamic_pointer_cast<UIButton>(title->superview()->superview());
  ASSERT_TRUE(button);
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The press is followed by a second of time, after which the close has passed from the document
  // to its host and the next screen stands on top.
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_TRUE(ZuStatic::hasFinishedOnboarding());
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC") << "without a tour the organisation loads";
}

}  // namespace
