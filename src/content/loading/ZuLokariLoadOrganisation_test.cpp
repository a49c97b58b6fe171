// The organisation-loading screen in a window, over the demo organisation on
// loopback: the loader with a document store that loads nothing and notes
// what it is asked, a storyboard whose routes lead to plain screens named after their
// scenes.
#include "content/loading/ZuLokariLoadOrganisation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "api/requests/QuorvelConnection.h"
#include "app/ZuSideMenuItemsSource.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/testing/ZuRecordingDocumentStore.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/ZuLoadFailureView.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

const char* const kLokariLoadOrganisationKey = "demo key";
const char* const kLokariLoadOrganisationDevice = "device-1";
const char* const kLokariLoadOrganisationRoot = "{00000000-0000-0000-0000-000000000001}";

class ZuLokariLoadOrganisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    auto connection =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kLokariLoadOrganisationKey);
    ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection, kLokariLoadOrganisationDevice), "ok");
    ZuFolderDocumentManager::Library library{connection, "Demo", kLokariLoadOrganisationDevice, [] { return 2; }};
    organisations_ = std::make_shared<ZuOrganisationManager>(library);
    auto store = std::make_shared<ZuFolderDocumentManager>(library, std::nullopt);
    loader_ = ZuLokariFolderDocumentManager::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
        nullptr, documents_, store, nullptr);
    loader_->setOrganisationManager(organisations_);
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    ZuStatic::clearCaches();  // the one wipe after installation is behind us

    auto main = std::make_shared<UIStoryboard>("Main");
    main->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [this] {
      return std::make_shared<ZuLokariLoadOrganisation>(organisations_, loader_);
    });
    for (const char* scene : {"Start", "Organisation", "CustomRootFolder", "TabBar", "ZuSlidingMenu"}) {
      main->addSceneWithIdentifier(scene, [] { return std::make_shared<UIViewController>(); });
    }
    main->addSegue("ZuLokariLoadOrganisationVC", "toOrganisation", "Organisation", UIStoryboardSegueKind::Show);
    main->addSegue("ZuLokariLoadOrganisationVC", "toCustomRootFolder", "CustomRootFolder", UIStoryboardSegueKind::Show);
    main->addSegue("ZuLokariLoadOrganisationVC", "toTabBar", "TabBar", UIStoryboardSegueKind::Show);
    UIStoryboard::registerStoryboard(main);
    navigation_ = std::make_shared<UINavigationController>(main->instantiateViewControllerWithIdentifier("Start"));
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  void storeDemo(bool loaded) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationFilesLoaded = loaded;
    organisations_->persistOrganisation(organisation);
  }

  void open() {
    auto screen =
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuLokariLoadOrganisationVC");
    navigation_->pushViewControllerAnimated(screen, false);
    env_.runUntilIdle();
  }

  // The scenes of the navigation stack, "-" for a screen of none.
  std::string stack() const {
    std::string out;
    for (const auto& screen : navigation_->viewControllers()) {
      out += (out.empty() ? "" : " > ") + (screen->sceneIdentifier().empty() ? "-" : screen->sceneIdentifier());
    }
    return out;
  }

  int treeLoads() const {
    return static_cast<int>(demo_.receivedCount("QueryFolders"));
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kLokariLoadOrganisationKey};
  std::shared_ptr<ZuOrganisationManager> organisations_;
  std::shared_ptr<ZuLokariFolderDocumentManager> loader_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<ZuRecordingDocumentStore> documents_ = std::make_shared<ZuRecordingDocumentStore>();
};

TEST_F(ZuLokariLoadOrganisationTest, AnOrganisationLoadedBeforeRoutesAtOnceAndRefreshesASecondLater) {
  storeDemo(true);
  open();
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC > Organisation");
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "DEMO");
  EXPECT_EQ(documents_->asked, "code:DEMO ");
  env_.fastForwardBy(std::chrono::milliseconds(999));
  EXPECT_EQ(treeLoads(), 0);
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_TRUE(env_.runUntil([&] { return treeLoads() == 1; })) << "the loader refreshes in the background";

  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_EQ(stack(), "Start") << "back on it, the loading screen leaves the stack";
}

TEST_F(ZuLokariLoadOrganisationTest, UnfinishedOnboardingIsShownAndTheStartupAdvertisementAskedForOnce) {
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
  ZuStatic::setHasFinishedOnboarding(false);
  int advertisements = 0;
  auto services = ZuFakeAppServices::install();
  services->onMakeOrganisationOnboardingScreen = [] {
    auto onboarding = std::make_shared<UIViewController>();
    onboarding->setTitle("Onboarding");
    return onboarding;
  };
  services->onShowAdvertisement = [&] {
    ++advertisements;
    ZuVariables::setShowStartupAdvertisement(false);
  };
  ZuVariables::setShowStartupAdvertisement(true);
  storeDemo(true);
  open();
  ASSERT_EQ(navigation_->viewControllers().size(), 3u);
  EXPECT_EQ(navigation_->topViewController()->title(), "Onboarding");
  EXPECT_EQ(advertisements, 1);
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "DEMO") << "selected before it is asked";
}

TEST_F(ZuLokariLoadOrganisationTest, TheFirstMatchingRouteWins) {
  struct Case {
    const char* name;
    std::function<void(ZuTestBundle&)> configure;
    const char* top;
  };
  const Case cases[] = {
      {"nothing configured", [](ZuTestBundle&) {}, "Organisation"},
      {"custom root folder and project folder",
       [](ZuTestBundle& b) {
         b.setObjectForInfoDictionaryKey("CustomRootFolderName", "Forms");
         b.setObjectForInfoDictionaryKey("UseProjectFolder", true);
       },
       "CustomRootFolder"},
      {"a name part the organisation has no folder for",
       [](ZuTestBundle& b) {
         b.setObjectForInfoDictionaryKey("CustomRootFolderNameContaining", "forms");
         b.setObjectForInfoDictionaryKey("UseProjectFolder", true);
       },
       "ZuSlidingMenu"},
      {"a tab bar", [](ZuTestBundle& b) { b.setVapraSetting({"TabBarItems"}, ZuValue::Array{}); }, "TabBar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZuTestHome home;
    ZuTestBundle bundle;
    bundle.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
    c.configure(bundle);
    ZuStatic::clearCaches();
    navigation_->popToRootViewControllerAnimated(false);
    storeDemo(true);
    open();
    EXPECT_EQ(stack(), std::string("Start > ZuLokariLoadOrganisationVC > ") + c.top);
  }
}

// A live side menu with one row, as the app registers its menu.
class ZuOneRowSideMenu : public UIViewController, public ZuSideMenuItemsSource {
 public:
  std::optional<ZuValue::Array> getSideMenuItems() const override {
    return ZuValue::Array(1, ZuValue::Array(1, ZuValue::Array{"Home", "", "toOrganisation"}));
  }
};

TEST_F(ZuLokariLoadOrganisationTest, InsideALiveSideMenuTheOrganisationDocumentOrTheConfiguredSegueShows) {
  auto main = UIStoryboard::storyboardWithName("Main");
  for (const char* scene : {"OrganisationDocument", "Custom"}) {
    main->addSceneWithIdentifier(scene, [] { return std::make_shared<UIViewController>(); });
  }
  main->addSegue("ZuLokariLoadOrganisationVC", "toOrganisationDocument", "OrganisationDocument",
                 UIStoryboardSegueKind::Show);
  main->addSegue("ZuLokariLoadOrganisationVC", "toCustom", "Custom", UIStoryboardSegueKind::Show);
  auto menu = std::make_shared<ZuOneRowSideMenu>();
  ZuStatic::setSideMenu(menu);
  storeDemo(true);
  open();
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC > OrganisationDocument");

  bundle_.setObjectForInfoDictionaryKey("OrganisationLoadedCustomSegueIdentifier", "toCustom");
  navigation_->popToRootViewControllerAnimated(false);
  open();
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC > Custom");

  menu.reset();
  navigation_->popToRootViewControllerAnimated(false);
  open();
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC > Organisation") << "the menu gone, the menu's container opens";
}

TEST_F(ZuLokariLoadOrganisationTest, AFirstLoadRecordsTheFoldersAndRoutesWhenTheLoaderIsDone) {
  storeDemo(false);
  // Held, so that the screen is seen loading however fast the server answers.
  demo_.holdReplies();
  open();
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC") << "loading";
  demo_.releaseReplies();
  ASSERT_TRUE(env_.runUntil([&] { return navigation_->viewControllers().size() == 3; }));
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC > Organisation");
  auto stored = organisations_->getOrganisationWithCode("DEMO");
  EXPECT_TRUE(stored->organisationFilesLoaded);
  env_.runUntilIdle();
  EXPECT_EQ(organisations_->getOrganisationWithCode("DEMO")->organisationRootFolderId, kLokariLoadOrganisationRoot)
      << "the loader recorded the root folder";
}

// What went wrong stays on the screen with a button to check again; only a
// server that cannot be reached or answers with an error status is asked
// again by itself, after a growing delay.
TEST_F(ZuLokariLoadOrganisationTest, AFailedCheckSaysWhatWentWrongAndRetriesOnlyWhatMayMend) {
  const auto http500 = ZuDevServer::Response::httpStatus(500, "broken");
  const auto dropped = ZuDevServer::Response::drop();
  const auto refused = ZuDevServer::Response::fault("InvalidOrganisationCode", "Server", "refused");
  struct Case {
    const char* name;
    std::optional<ZuValue> code;
    const char* operation;  // fails on every try, when set
    const ZuDevServer::Response* response;
    const char* says;
    std::size_t checksInAMinute;
  };
  const Case cases[] = {
      {"server error", ZuValue("DEMO"), "ValidateOrganisationCode", &http500, "could not be reached", 4},
      {"dropped connection", ZuValue("DEMO"), "ValidateOrganisationCode", &dropped, "could not be reached", 4},
      {"read fails", ZuValue("DEMO"), "ReadOrganisation", &http500, "could not be reached", 4},
      {"refused", ZuValue("DEMO"), "ValidateOrganisationCode", &refused, "refused", 1},
      {"not valid", ZuValue("NOPE"), nullptr, nullptr, "does not know the organisation code \"NOPE\"", 1},
      {"missing", std::nullopt, nullptr, nullptr, "no organisation set up", 0},
      {"empty", ZuValue(""), nullptr, nullptr, "no organisation set up", 0},
      {"integer", ZuValue(std::int64_t{12345}), nullptr, nullptr, "no organisation set up", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
    const std::size_t checksBefore = demo_.receivedCount("ValidateOrganisationCode");
    if (c.code) {
      bundle_.setObjectForInfoDictionaryKey("OrganisationCode", *c.code);
    } else {
      auto info = NSBundle::mainBundle()->infoDictionary();
      info.erase("OrganisationCode");
      NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info)));
    }
    if (c.operation) demo_.failNext(c.operation, 1000, *c.response);
    open();
    auto screen = std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(navigation_->topViewController());
    ASSERT_NE(screen, nullptr);
    auto failureShown = [&] { return screen->failureView() && screen->failureView()->superview(); };
    ASSERT_TRUE(env_.runUntil(failureShown));
    EXPECT_NE(screen->failureView()->messageLabel()->text().find(c.says), std::string::npos)
        << screen->failureView()->messageLabel()->text();
    // A minute passes, each try's reply awaited.
    const ZuTimePoint end = env_.now() + std::chrono::seconds(60);
    for (ZuDuration next; (next = env_.nextPendingTaskDelay()) != ZuDuration::max() && env_.now() + next <= end;) {
      env_.fastForwardBy(next);
      ASSERT_TRUE(env_.runUntil(failureShown));
    }
    EXPECT_EQ(demo_.receivedCount("ValidateOrganisationCode") - checksBefore, c.checksInAMinute);
    EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC") << "the screen stays";
    EXPECT_EQ(ZuVariables::getSelectedOrganisation(), nullptr);
    if (c.operation) demo_.failNext(c.operation, 0, *c.response);
  }

  // The setting mended, the person's tap checks again and loads.
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
  auto screen = std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(navigation_->topViewController());
  ASSERT_TRUE(ZuUIDriver::tap(screen->failureView()->retryButton()));
  ASSERT_TRUE(env_.runUntil([&] { return navigation_->viewControllers().size() == 3; }));
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationName, "Demo Organisation");
}

TEST_F(ZuLokariLoadOrganisationTest, TheFirstStartAfterInstallationWipesTheDocumentStoreOnceAndLoadsAgain) {
  NSUserDefaults::standardUserDefaults()->removeObjectForKey("CLEARED_CACHES_0");
  storeDemo(true);
  demo_.holdReplies();
  open();
  EXPECT_EQ(documents_->asked, "clear code:DEMO ");
  EXPECT_EQ(stack(), "Start > ZuLokariLoadOrganisationVC") << "loaded before, but wiped: the full load runs";
  demo_.releaseReplies();
  ASSERT_TRUE(env_.runUntil([&] { return navigation_->viewControllers().size() == 3; }));
  EXPECT_EQ(documents_->asked, "clear code:DEMO ");
}

}  // namespace
