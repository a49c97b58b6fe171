/*
 * Checks the Quenta home inside a navigation controller: where its tiles lie, what they open, and
 * the guard that lets one screen open at a time. The fixture signs in and registers the scenes
 * before any home exists. The tests that open screens then choose an item, run the loop until idle
 * and read the navigation stack, where a size of two means the home plus one opened screen.
 */
#include "editions/timebooking/KemQuentaHomeViewController.h"

#include <gtest/gtest.h>

#include "app/ZuVariables.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

class KemQuentaHomeViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A failed sign-in ends SetUp here, and GoogleTest then skips the test body.
    ASSERT_TRUE(logOnAnonymously());
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("SBUserPropertySheet",
                                 [] { return std::make_shared<ZuUserPropertySheetViewController>(); });
    // A bare controller is enough for the settings, since the tests only need to tell that screen
    // from the property sheet.
    main->addSceneWithIdentifier("SBDefaultSettings", [] { return std::make_shared<ZuViewController>(); });
    main->addSceneWithIdentifier("SBCustomFolder", [] { return std::make_shared<ZuOrganisationNews>(); });
  }
};

TEST_F(KemQuentaHomeViewControllerTest, FourTilesFormOneBlockOverlappingTheHeader) {
  auto home = std::make_shared<KemQuentaHomeViewController>();
  auto navigation = show(home);
  // Frames are read below, so the layout has to run first.
  home->view()->layoutIfNeeded();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(home->navigationItem()->hidesBackButton());
  const auto& tiles = home->tileViews();
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(home->dashboardViews().size(), 4u);
  std::string titles;
  for (const auto& tile : tiles) titles += (titles.empty() ? "" : " ") + tile->dashboardItem()->dashboardItemTitle;
  EXPECT_EQ(titles, "QVXMenuTime QVXMenuCost QVXMenuBookingOverview QVXMenuSettings");
  const CGFloat width = home->view()->bounds().size.width;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    const CGRect frame = tiles[i]->convertRectToView(tiles[i]->bounds(), home->view().get());
    // The header ends at 220 and the tiles start 26 higher, so their tops lie at 194, 246, 298 and
    // 350. Each is 15 in from both sides: a view 375 wide gives tiles of 345.
    EXPECT_EQ(frame, (CGRect{15, 220 - 26 + static_cast<CGFloat>(i) * 52, width - 30, 52}));
    // Only the outer tiles have rounded corners, with a different value for the first and the
    // last; the two between have 0, which makes the four read as one block.
    EXPECT_EQ(tiles[i]->roundedCorners(), i == 0 ? 1 : i == 3 ? 2 : 0);
  }
  EXPECT_EQ(home->headerView()->frame().maxY() - tiles[0]->convertRectToView(tiles[0]->bounds(), home->view().get()).origin.y,
            26);
  // Four tiles of 52 make 208, and the 15 below them brings the content to 223.
  EXPECT_EQ(home->scrollView()->contentSize().height, 4 * 52 + 15.0) << "15 of content below the last tile";
  EXPECT_EQ(home->settingsButton()->frame(), (CGRect{width - 52, 30, 52, 52}));
}

TEST_F(KemQuentaHomeViewControllerTest, TilesOpenOneScreenAtATimeWithDarkGreyLists) {
  auto home = std::make_shared<KemQuentaHomeViewController>();
  auto navigation = show(home);
  const auto& tiles = home->tileViews();
  ASSERT_EQ(tiles.size(), 4u);

  // Two quick taps: the time bookings only.
  tiles[0]->onSelect();
  // The loop has not run since the first tap, so this one meets the guard that the first has set.
  tiles[3]->onSelect();
  env_.runUntilIdle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto list = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->config()->configItems[0]->ruleCode, "AppQueryTimeBookings");
  // A colour on this secondary line shows that the home passed its grey on to the lists; without
  // one the row would keep its own.
  EXPECT_TRUE(list->config()->configItems[0]->cellConfig->configItems[2]->foregroundColor);
  // Going back to the home is what releases the guard, and the next tap depends on it.
  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(home->isTransitioningToDashboardItem());

  // The fourth tile opens the profile, the header's button the settings.
  tiles[3]->onSelect();
  env_.runUntilIdle();
  auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(navigation->topViewController());
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hideMenuButton());
  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  home->view()->layoutIfNeeded();
  ASSERT_TRUE(ZuUIDriver::tap(home->settingsButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  // The stack size alone could not tell the two screens apart, so this rules out the sheet that
  // the fourth tile opens.
  EXPECT_FALSE(std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(navigation->topViewController()));
}

TEST_F(KemQuentaHomeViewControllerTest, TheFaqActionOpensTheCustomFolderOrFreesTheGuard) {
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  ZuVariables::setSelectedOrganisation(organisation);
  // The home has no FAQ tile, so the item is made by hand; its type 3 has to reach the questions
  // case of openDashboardItem.
  auto faq = KemDashboardMenuViewController::dashboardItems({{3, "FAQ", ""}}).front();

  // An organisation without a FAQ folder: nothing opens, the next tap goes.
  auto home = std::make_shared<KemQuentaHomeViewController>();
  auto navigation = show(home);
  home->didSelectDashboardItem(faq);
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // With no screen opened there is no return to the home that could release the guard, so it must
  // be free already, or later taps would be ignored.
  EXPECT_FALSE(home->isTransitioningToDashboardItem());

  // The folder is added to the organisation already selected, so the same item now finds {F-FAQ}
  // without a new selection.
  organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{{"FAQ", "{F-FAQ}"}};
  home->didSelectDashboardItem(faq);
  env_.runUntilIdle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto folder = std::dynamic_pointer_cast<ZuOrganisationNews>(navigation->topViewController());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->folderId(), "{F-FAQ}");
  EXPECT_TRUE(home->isTransitioningToDashboardItem()) << "until the home shows again";
}

}  // namespace
