/*
 * Tests the assembled app from the outside: the fixture runs the start-up steps, makes the
 * delegate by its class name and puts a navigation stack in the key window. The tests then post
 * notifications, ask the installed services for screens, or take scenes and segues from the
 * storyboards, and check the class and properties of what comes out. Work queued by a notification
 * or a tap is run with runUntilIdle before its result is read.
 */
#include "app/root/ZuAppAssembly.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ZuVariables.h"
#include "app/content/ZuLokariHome.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/onboarding/ZuRegisterViewController.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/signin/ZuLogin.h"
#include "app/signin/ZuLoginViewController.h"
#include "ui/TovelMinimalNotification.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/route/ZuDocumentKMLViewController.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/calvio/menu/KemCalvioRootTabBarController.h"
#include "maps/narrowcasts/ZuNarrowCasting.h"
#include "maps/overview/ZuMapOverview.h"
#include "navigation/KemSettingsViewController.h"
#include "organisations/ZuOrganisationProject.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "organisations/home/ZuOrganisationTabBarController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuViewController.h"

namespace {

// The assembled app, its delegate made by class name as the application
// main makes it, with a base screen in front of its window.
class ZuAppAssemblyTest : public ::testing::Test {
 protected:
  // The order matters: assemble() registers the delegate's class, so the delegate can be made by
  // name only afterwards. It then gets its window, and the window its root, before anything is
  // shown.
  void SetUp() override {
    ZuAppAssembly::assemble();
    auto app = UIApplication::sharedApplication();
    auto delegate = app->makeDelegateOfClassWithName("ZuAppDelegate");
    ASSERT_TRUE(delegate);
    app->setDelegate(delegate);
    navigation_ = std::make_shared<UINavigationController>(std::make_shared<ZuViewController>());
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    delegate->setWindow(window);
    window->setRootViewController(navigation_);
    window->makeKeyAndVisible();
    env_.runUntilIdle();
  }

  // The document screen on top, as "folder-document-id record-id"; "none"
  // when another screen is on top.
  std::string documentOnTop() const {
    // The cast fails for an empty stack as for another screen. An empty record id leaves a
    // trailing space, "{D1} ", and a screen without a style gives "{D1} -", so the two can be told
    // apart.
    auto screen = std::dynamic_pointer_cast<ZuDocumentViewController>(navigation_->topViewController());
    if (!screen) return "none";
    return screen->folderDocumentId() + " " + (screen->style() ? screen->style()->folderDocumentObjectId() : "-");
  }

  // Declared first, so it is made before the other members and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UINavigationController> navigation_;
};

// Each row is one notice with a record id and the document expected on top. The pushed notice
// hands the id on to the style; the folder notice with the same "{R1}" opens "{D1}" with an empty
// id.
TEST_F(ZuAppAssemblyTest, APushedOrPublishedDocumentOpensOnTheScreenInFront) {
  const struct {
    const char* notice;
    const char* objectId;
    const char* expected;
  } cases[] = {
      {"OnOpenPushedDocument", "{R1}", "{D1} {R1}"},
      {"OnOpenPushedDocument", "", "{D1} "},
      {"OnOpenFolderDocument", "{R1}", "{D1} "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.notice) + " " + row.objectId);
    // Back to the base screen, so that a document left by the row before can't pass for this row's
    // result.
    navigation_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
    ASSERT_EQ(documentOnTop(), "none");
    // ShowNotification false makes the document open without a banner step; the banner test below
    // leaves the key out.
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
        row.notice, nullptr,
        {{"FolderDocumentId", "{D1}"}, {"ShowNotification", false}, {"FolderDocumentObjectId", row.objectId}});
    env_.runUntilIdle();
    EXPECT_EQ(documentOnTop(), row.expected);
  }
}

// What a document's buttons open: the linked document with the style it
// hands over, and the sign-in screen with its way back.
TEST_F(ZuAppAssemblyTest, ADocumentsButtonsMakeTheLinkedDocumentAndTheSignInScreen) {
  auto services = ZuAppServices::installed();
  ASSERT_TRUE(services);
  ZuDocumentScreenRequest request;
  request.folderDocumentId = "{D2}";
  request.documentLinkName = "Opening hours";
  request.autoRefresh = false;
  // The request brings its own style, which the services must keep: the check below compares
  // pointers, not contents.
  request.style = ZuDocumentViewerStyle::defaultStyle();
  auto linked = std::dynamic_pointer_cast<ZuDocumentViewController>(services->makeDocumentScreen(request));
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->folderDocumentId(), "{D2}");
  EXPECT_EQ(linked->style(), request.style);
  auto login = std::dynamic_pointer_cast<ZuLoginViewController>(services->makeLoginScreen());
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->shouldShowBackButton());
}

TEST_F(ZuAppAssemblyTest, ADocumentsRouteButtonOpensTheRouteMap) {
  const std::string kml =
      "<kml><Placemark><LineString><coordinates>4.9,52.3 5.0,52.4</coordinates></LineString>"
      "</Placemark></kml>";
  // Neither a document nor a style is needed to make the screen; the route text comes through
  // unchanged.
  auto route = std::dynamic_pointer_cast<ZuDocumentKMLViewController>(
      ZuAppServices::installed()->makeRouteScreen(kml, nullptr, nullptr));
  ASSERT_TRUE(route);
  EXPECT_EQ(route->kmlRoute(), kml);
}

TEST_F(ZuAppAssemblyTest, ANoticeWithItsBannerOpensTheDocumentWhenTheBannerIsTapped) {
  // Without the ShowNotification key and with a name, the notice brings up a banner and holds the
  // document back until the tap.
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
      "OnOpenPushedDocument", nullptr,
      {{"FolderDocumentId", "{D1}"}, {"FolderDocumentName", "Opening hours"}, {"FolderDocumentObjectId", "{R1}"}});
  env_.runUntilIdle();
  EXPECT_EQ(documentOnTop(), "none") << "the banner first";
  std::shared_ptr<TovelMinimalNotification> banner;
  // The test has no handle on the banner, so it looks through the window's direct subviews; were
  // there several, the last would be taken.
  for (const auto& view : UIApplication::sharedApplication()->delegate()->window()->subviews()) {
    if (auto found = std::dynamic_pointer_cast<TovelMinimalNotification>(view)) banner = found;
  }
  ASSERT_TRUE(banner);
  // 600 ms lets the banner finish sliding in, which leaves its top edge at 0. After the tap it is
  // at -64, above the window's edge.
  env_.fastForwardBy(std::chrono::milliseconds(600));
  EXPECT_EQ(banner->frame().origin.y, 0);
  ASSERT_TRUE(ZuUIDriver::tap(banner));
  env_.runUntilIdle();
  EXPECT_EQ(documentOnTop(), "{D1} {R1}");
  EXPECT_EQ(banner->frame().origin.y, -64) << "dismissed by the tap";
}

// The loading screen's route to the custom root folder: the overview of the
// folder the loader found, with the bundle's title and its six options.
TEST_F(ZuAppAssemblyTest, TheCustomRootFolderOpensWithTheBundlesSettings) {
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCustomRootFolderId = "{ROOT}";
  // Set before the scene is instantiated, as the overview's folder id "{ROOT}" comes from the
  // selected organisation.
  ZuVariables::setSelectedOrganisation(organisation);
  bundle_.setLocalizedString("RootTitle", "Our documents");
  // The display name is a key and not the title: "RootTitle" is looked up in the bundle's strings
  // and gives "Our documents". The other entries arrive with their own types: two numbers for the
  // sorting, a row limit, two flags and an array of tag ids.
  const ZuValue::Dictionary keys = {
      {"CustomRootFolderDisplayName", "RootTitle"}, {"CustomRootFolderSortDirection", 2},
      {"CustomRootFolderSortOrder", 3},           {"CustomRootFolderMaxRowCount", 5},
      {"CustomRootFolderHideFilters", true},      {"CustomRootFolderDisableLoadMore", true},
      {"CustomRootFolderDocumentTagIds", ZuValue::Array{"{T1}", "{T2}"}}};
  for (const auto& [key, value] : keys) bundle_.setObjectForInfoDictionaryKey(key, value);
  auto overview = std::dynamic_pointer_cast<ZuOrganisationNews>(
      UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("CustomRootFolder"));
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->folderId(), "{ROOT}");
  EXPECT_EQ(overview->overviewTitle(), "Our documents");
  EXPECT_EQ(overview->customDocumentSortDirection(), 2);
  EXPECT_EQ(overview->customDocumentSortOrder(), 3);
  EXPECT_EQ(overview->customMaxRowCount(), 5);
  EXPECT_TRUE(overview->hideFilters());
  EXPECT_TRUE(overview->disableLoadMore());
  EXPECT_EQ(overview->documentTagIds(), (std::vector<std::string>{"{T1}", "{T2}"}));
}

TEST_F(ZuAppAssemblyTest, TheStoryboardTheBundleNamesSignsInAsMainDoesAndLeadsToItsEditionsFirstScreen) {
  EXPECT_EQ(UIStoryboard::mainStoryboard(), UIStoryboard::storyboardWithName("Main")) << "a bundle that names none";
  // mainStoryboard() follows the info key as it stands at the call: "Main" above without it,
  // "Calvio" from here on.
  bundle_.setObjectForInfoDictionaryKey("UIMainStoryboardFile", "Calvio");
  auto calvio = UIStoryboard::mainStoryboard();
  ASSERT_TRUE(calvio);
  EXPECT_EQ(calvio->name(), "Calvio");
  auto root = std::dynamic_pointer_cast<UINavigationController>(calvio->instantiateInitialViewController());
  ASSERT_TRUE(root);
  auto login = std::dynamic_pointer_cast<ZuLogin>(root->topViewController());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->storyboard(), calvio) << "the sign-in goes on along the edition's routes";

  struct Case {
    const char* storyboard;
    const char* route;
    bool toTabBar;
  };
  // The same route name "toOrganisation" leads to the Calvio tab bar from the Calvio storyboard
  // but to another screen from "Main"; in Calvio "toTabBar" leads there as well.
  for (const auto& c : {Case{"Calvio", "toOrganisation", true}, Case{"Calvio", "toTabBar", true},
                        Case{"Main", "toOrganisation", false}}) {
    SCOPED_TRACE(std::string(c.storyboard) + " " + c.route);
    auto board = UIStoryboard::storyboardWithName(c.storyboard);
    // A segue is asked for with its source controller, so each case makes a loader from its own
    // storyboard.
    auto loader = board->instantiateViewControllerWithIdentifier("ZuLokariLoadOrganisationVC");
    auto segue = board->segueWithIdentifierFromViewController(c.route, loader);
    EXPECT_EQ(std::dynamic_pointer_cast<KemCalvioRootTabBarController>(segue->destinationViewController()) != nullptr,
              c.toTabBar);
  }
  // The scenes the editions open by name, in "Main".
  auto main = UIStoryboard::storyboardWithName("Main");
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationNews>(main->instantiateViewControllerWithIdentifier("SBCustomFolder")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(
      main->instantiateViewControllerWithIdentifier("SBQueryByRule")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(
      main->instantiateViewControllerWithIdentifier("SBUserPropertySheet")));
  EXPECT_TRUE(std::dynamic_pointer_cast<KemSettingsViewController>(
      main->instantiateViewControllerWithIdentifier("SBDefaultSettings")));
  // The interface files the demo menu's rows name: the registration leads
  // back, and a found organisation opens its tab bar.
  auto registration = main->instantiateViewControllerWithIdentifier("ZuRegisterViewController");
  ASSERT_TRUE(std::dynamic_pointer_cast<ZuRegisterViewController>(registration));
  // The view is loaded first, so that whatever loading does to the back button is included in the
  // check.
  registration->loadViewIfNeeded();
  EXPECT_FALSE(registration->navigationItem()->hidesBackButton());
  auto search = main->instantiateViewControllerWithIdentifier("ZuLokariHome");
  ASSERT_TRUE(std::dynamic_pointer_cast<ZuLokariHome>(search));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationTabBarController>(
      main->segueWithIdentifierFromViewController("toOrganisation", search)->destinationViewController()));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(
      main->segueWithIdentifierFromViewController("toLoadOrganisation", search)->destinationViewController()));
}

// The side menu's rows of the organisation, the map and the messages open
// the screens their segues name, each as the first of its own stack.
TEST_F(ZuAppAssemblyTest, TheMenusSeguesLeadToTheOrganisationsTabBarTheMapAndTheMessages) {
  auto main = UIStoryboard::storyboardWithName("Main");
  auto menu = main->instantiateViewControllerWithIdentifier("ZuSideMenu");
  // Follows a route from the menu and gives the first screen of the stack it leads to. A
  // destination that is no navigation controller, or an empty stack, gives null, so that the check
  // fails and nothing is dereferenced.
  const auto first = [&](const char* route) -> std::shared_ptr<UIViewController> {
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(
        main->segueWithIdentifierFromViewController(route, menu)->destinationViewController());
    return navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : nullptr;
  };
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationTabBarController>(first("toOrganisation")))
      << "the Home row opens the organisation's own tab bar, not its folders";
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuMapOverview>(first("toMapOverview")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuNarrowCasting>(first("toMessages")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationHome>(first("toOrganisationDocument")));
  // This route and the next end in the same class; the check doesn't tell them apart.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationDocument>(first("toOrganisationDocumentType")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationDocument>(first("toCustomDocument")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOrganisationProject>(first("toOrganisationProject")));
}

}  // namespace
