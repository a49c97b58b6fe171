/*
 * Tests the tab bar from configuration to finished tabs. Most cases write items into the test
 * bundle, load the controller's view and inspect the screens, titles and folder ids that result;
 * others call the delegate methods directly or tap through a real window. The document case signs
 * in to the demo account first, because its tabs depend on documents and user records that arrive
 * later.
 */
#include "navigation/ZuTabBarController.h"

#include <gtest/gtest.h>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "library/MapLibraryManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "ui/ZuViewController.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// Holds just the two keys the items here share; tests add folder or document codes to the returned
// dictionary as their action needs.
ZuValue::Dictionary tabItem(std::int32_t action, const std::string& title) {
  return ZuValue::Dictionary{{"TabBarItemAction", action}, {"TabBarItemTitle", title}};
}

class ZuTabBarControllerTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuTabBarControllerTest, FolderIdsFollowTheCodesAndTakeTheFirstFolderWithAnId) {
  auto organisation = std::make_shared<ZuOrganisation>();
  // Covers the awkward entries: a folder of type A with an empty id before two usable ones, and an
  // entry with no id at all. B comes first here but second in the query, so the expected order can
  // only come from the codes.
  organisation->organisationCustomFolders =
      ZuOrganisation::CustomFolders{{"B", "{B1}"}, {"A", ""}, {"A", "{A1}"}, {"A", "{A2}"}, {"Short"}};
  ZuVariables::setSelectedOrganisation(organisation);
  auto tabs = std::make_shared<ZuTabBarController>();
  tabs->loadViewIfNeeded();
  // A skips its empty id and takes {A1}, not {A2}; B gives {B1}; "Unmatched" and "Short" add
  // nothing.
  EXPECT_EQ(tabs->getFolderIdsWithFolderTypeCodes({"A", "Unmatched", "B", "Short"}),
            (std::vector<std::string>{"{A1}", "{B1}"}));
}

TEST_F(ZuTabBarControllerTest, ASearchTabNeverSwitchesTabsAndOnlyItemsWithAScreenGetATab) {
  auto overview = tabItem(0, "News");
  overview["FolderTypeCodes"] = ZuValue::Array{"News"};
  auto document = tabItem(2, "Profile");
  document["FolderTypeCode"] = "Root";
  // Five items, of which only the two search items can get a screen. They sit first and last, so
  // the dropped ones lie between them.
  bundle_.setVapraSetting({"TabBarItems"},
                          ZuValue::Array{tabItem(3, "First"), overview, document, tabItem(7, "Odd"), tabItem(3, "Search")});
  auto tabs = std::make_shared<ZuTabBarController>();
  tabs->loadViewIfNeeded();
  // Checked without running the task loop, so the document lookup has to answer while the view
  // loads.
  ASSERT_EQ(tabs->viewControllers().size(), 2u) << "no organisation: no folder or document tab; 7 is no action";
  // Tab 1 comes from the fifth configured item. A title taken by the position in the configuration
  // would be "News" instead.
  EXPECT_EQ(tabs->tabBar()->items()[1]->title, "Search");
  // The current tab is a search placeholder itself and has no search to toggle, so the tap is
  // refused and nothing else happens.
  EXPECT_FALSE(tabs->tabBarControllerShouldSelectViewController(*tabs, tabs->viewControllers()[1]));
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_TRUE(tabs->navigationItem()->hidesBackButton());
}

TEST_F(ZuTabBarControllerTest, FolderTabsAreContentOverviewsOfTheirFolders) {
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{{"News", "{N1}"}, {"Archive", "{A1}"}};
  ZuVariables::setSelectedOrganisation(organisation);
  auto types = tabItem(0, "Both");
  // The codes are listed in the opposite order to the organisation's folders, with an unknown one
  // in between, so the check on both ids proves order and skipping together.
  types["FolderTypeCodes"] = ZuValue::Array{"Archive", "Missing", "News"};
  auto one = tabItem(1, "News");
  one["FolderTypeCode"] = "News";
  bundle_.setVapraSetting({"TabBarItems"}, ZuValue::Array{types, one});
  auto tabs = std::make_shared<ZuTabBarController>();
  tabs->loadViewIfNeeded();
  ASSERT_EQ(tabs->viewControllers().size(), 2u);
  auto both = std::dynamic_pointer_cast<ZuOrganisationNews>(tabs->viewControllers()[0]);
  auto news = std::dynamic_pointer_cast<ZuOrganisationNews>(tabs->viewControllers()[1]);
  ASSERT_TRUE(both && news);
  EXPECT_EQ(both->folderIds(), (std::vector<std::string>{"{A1}", "{N1}"}));
  EXPECT_EQ(news->folderId(), "{N1}");
  EXPECT_EQ(news->overviewTitle(), "News");
  EXPECT_EQ(tabs->navigationItem()->title().value_or(""), "Both") << "the bar names the tab shown";
  // Called directly to test the title alone, as the tab bar would after a switch; the controller
  // finds the index from the screen it is given.
  tabs->tabBarControllerDidSelectViewController(*tabs, news);
  EXPECT_EQ(tabs->navigationItem()->title().value_or(""), "News");
}

TEST_F(ZuTabBarControllerTest, TheLogoShowsTwentyTwoPointsHigh) {
  // One case for each path: 44 high is halved, 22 high is returned unchanged, and 11 high is
  // doubled, so a small logo is enlarged as well.
  for (const auto& [image, shown] : {std::pair{CGSize{100, 44}, CGSize{50, 22}}, std::pair{CGSize{80, 22}, CGSize{80, 22}},
                                     std::pair{CGSize{30, 11}, CGSize{60, 22}}}) {
    SCOPED_TRACE(image.width);
    EXPECT_EQ(ZuTabBarController::logoSizeForImageSize(image).width, shown.width);
    EXPECT_EQ(ZuTabBarController::logoSizeForImageSize(image).height, shown.height);
  }
}

TEST_F(ZuTabBarControllerTest, TheBarsSettingsButtonOpensTheStoryboardsSettingsWithoutItsMenuButton) {
  auto main = std::make_shared<UIStoryboard>("Main");
  // A ZuViewController is required, since showSettings pushes nothing when the scene is of another
  // type.
  main->addSceneWithIdentifier("SBDefaultSettings", [] { return std::make_shared<ZuViewController>(); });
  UIStoryboard::registerStoryboard(main);
  bundle_.setVapraSetting({"TabBarItems"}, ZuValue::Array{tabItem(3, "Search")});
  auto tabs = std::make_shared<ZuTabBarController>();
  // The navigation controller is needed as well: without one the settings button has nowhere to
  // push.
  auto navigation = std::make_shared<UINavigationController>(tabs);
  auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  env_.runUntilIdle();

  // Finds the button by its text, which here is expected to be the localisation key itself.
  ASSERT_TRUE(ZuUIDriver::tapText("SideMenuRowSettings"));
  env_.runUntilIdle();
  auto settings = std::dynamic_pointer_cast<ZuViewController>(navigation->topViewController());
  ASSERT_TRUE(settings) << "the settings, with the log-off, are a tap away";
  EXPECT_NE(navigation->topViewController(), tabs);
  // The flag is set by showSettings, not by the scene, which creates a plain controller.
  EXPECT_TRUE(settings->hideMenuButton());
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_EQ(navigation->topViewController(), tabs);

  // Choosing a tab clears only the right-hand buttons.
  EXPECT_FALSE(tabs->tabBarControllerShouldSelectViewController(*tabs, tabs->viewControllers()[0]));
  EXPECT_TRUE(tabs->navigationItem()->leftBarButtonItem());
}

// Document tabs against the demo organisation: the user's own record of a
// property sheet opens on its light grey, any other document on the
// viewer's own background and without a record.
class ZuTabBarControllerDocumentTest : public ZuSignInTest {};

TEST_F(ZuTabBarControllerDocumentTest, APropertySheetWithTheUsersRecordOpensItOnLightGrey) {
  ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
  library()->logonWithAccountUserPassword("demo", "demo-password");
  // The tabs are built only after the account state is reached, because the view reads documents
  // and records through the signed-in library.
  ASSERT_TRUE(waitFor([this] { return library()->state() == MapLibraryManager::kAccount; }));
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{
      {"Root", "{00000000-0000-0000-0000-000000000001}"}, {"News", "{00000000-0000-0000-0000-000000000002}"}};
  ZuVariables::setSelectedOrganisation(organisation);
  // This tab needs both loading stages, first the document and then the user's record. The welcome
  // tab needs only the first, but waits for the second, since the tabs are built together.
  auto profile = tabItem(2, "Profile");
  profile["FolderTypeCode"] = "Root";
  profile["DocumentCode"] = "UserPropertySheet";
  auto welcome = tabItem(2, "Welcome");
  welcome["FolderTypeCode"] = "News";
  welcome["DocumentCode"] = "WELCOME";
  bundle_.setVapraSetting({"TabBarItems"}, ZuValue::Array{profile, welcome});
  auto tabs = std::make_shared<ZuTabBarController>();
  tabs->loadViewIfNeeded();
  // Lookups may finish after the view has loaded, so the test waits. The screens are set in one
  // go, so a count of two means the records have been dealt with too.
  ASSERT_TRUE(waitFor([&] { return tabs->viewControllers().size() == 2; }));

  // Taken from a newly requested style after the tabs exist, as the background a viewer has when
  // no record changes it.
  const auto plain = ZuStatic::getDocumentViewerStyle()->backgroundColor();
  struct Case {
    const char* tab;
    bool record;
  } cases[] = {{"Profile", true}, {"Welcome", false}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].tab);
    auto viewer = std::dynamic_pointer_cast<ZuDocumentViewController>(tabs->viewControllers()[i]);
    ASSERT_TRUE(viewer);
    const auto& style = *viewer->style();
    // The id is empty exactly when the case expects no record, so one line checks both directions.
    EXPECT_EQ(style.folderDocumentObjectId().empty(), !cases[i].record);
    ASSERT_TRUE(style.backgroundColor());
    // Compares the colours by value. Two tabs with different expectations also show that the grey
    // of the first does not spread to the second.
    EXPECT_EQ(*style.backgroundColor(), cases[i].record ? *UIColor::colorFromHex("f4f4f4") : *plain);
  }
}

}  // namespace
