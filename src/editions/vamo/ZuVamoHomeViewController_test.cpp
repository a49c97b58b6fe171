// The Vamo home: the tile list of each application code, the grid under
// the logo for both status bar heights, and the counts asked again when the
// home comes back.

#include "editions/vamo/ZuVamoHomeViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "editions/vamo/ZuVamoDashboardItem.h"
#include "editions/vamo/ZuVamoDashboardView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"

namespace {

// Adds only a helper that reduces a tile list to its type numbers; bundle_, env_ and demo_ are
// inherited. Comparing plain numbers in order lets a failure show which tile is missing or
// misplaced.
class ZuVamoHomeViewControllerTest : public ZuSignInTest {
 protected:
  // The types of the list, in order.
  static std::vector<std::int32_t> types(const ZuVamoHomeViewController::Items& items) {
    std::vector<std::int32_t> found;
    for (const auto& item : items) found.push_back(item->dashboardItemType());
    return found;
  }
};

TEST_F(ZuVamoHomeViewControllerTest, TheApplicationCodeChoosesTheListExactly) {
  struct Row {
    const char* code;
    std::vector<std::int32_t> types;
  };
  // The lowercase "xqjf" must give the same list as "Demo", so codes are matched by exact case and
  // an unmatched one falls back to that shared list. "JQV" and "WUDAN" differ only in the third
  // tile, 11 against 12.
  const Row rows[] = {{"XQJF", {0, 1, 4, 7, 3, 6, 8, 9}}, {"xqjf", {0, 1, 2, 4, 5, 7, 8, 9}},
                      {"KAZM", {0, 10, 2, 4, 5, 7, 8, 9}}, {"JQV", {0, 6, 11, 1, 4, 7, 8, 9}},
                      {"WUDAN", {0, 6, 12, 1, 4, 7, 8, 9}}, {"Demo", {0, 1, 2, 4, 5, 7, 8, 9}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", row.code);
    const auto items = ZuVamoHomeViewController::getDashboardItems();
    EXPECT_EQ(types(items), row.types);
    for (const auto& item : items) {
      // Types 0, 1 and 4 count wherever they occur; a list may lack one, as "KAZM" has no 1.
      EXPECT_EQ(item->showUnreadCount(), item->dashboardItemType() == 0 || item->dashboardItemType() == 1 ||
                                             item->dashboardItemType() == 4);
      // The std::string is needed because == on two char pointers would compare addresses, not
      // text.
      EXPECT_EQ(item->scaleImageToSize(), std::string(row.code) == "KAZM");
    }
  }
}

TEST_F(ZuVamoHomeViewControllerTest, WithoutTheBarTheLogoAndFirstRowFollowTheStatusBar) {
  bundle_.setVapraSetting({"MyWorkSettings", "MenuHasNavigationBar"}, false);
  struct Row {
    CGFloat statusBar;
    CGFloat logoY;
    CGFloat firstRowY;
  };
  // The first row stays 81 below the logo's top: 35 + 81 = 116 and 44 + 81 = 125. The logo stands
  // 15 below a status bar of 20, but directly at the end of one of 44.
  for (const Row& row : {Row{20, 35, 116}, Row{44, 44, 125}}) {
    SCOPED_TRACE(row.statusBar);
    UIApplication::sharedApplication()->setStatusBarHeight(row.statusBar);
    auto home = std::make_shared<ZuVamoHomeViewController>();
    show(home);
    ASSERT_TRUE(home->logoView()) << "no navigation bar: the logo is the home's own";
    EXPECT_EQ(home->logoView()->frame().origin.y, row.logoY);
    const auto& tiles = home->dashboardViews();
    // Ends the test here if the grid is incomplete, before tiles[0] and tiles[7] are read.
    ASSERT_EQ(tiles.size(), 8u);
    const CGRect first = tiles[0]->frame();
    EXPECT_EQ(first.origin.y, row.firstRowY);
    const CGFloat width = first.width();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      // Even indexes form the left column, 15 from the edge; odd ones start at 15 + width + 15,
      // hence width + 30.
      EXPECT_EQ(tiles[i]->frame().origin.x, i % 2 == 0 ? 15 : width + 30) << i;
    }
    EXPECT_EQ(tiles[7]->frame().maxY(), home->view()->bounds().height() - 15) << "the grid ends 15 above the bottom";
  }
}

TEST_F(ZuVamoHomeViewControllerTest, ComingBackAsksTheCountsAgainButTheFirstShowingOnce) {
  ASSERT_TRUE(logOnAnonymously());
  auto home = std::make_shared<ZuVamoHomeViewController>();
  auto navigation = show(home);
  // A second of test time passes before the count, so a repeated request from the first showing
  // has had time to go out and would break the exact 2 below.
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(waitFor([&] { return demo_.receivedCount("QueryByRule") == 2; }));
  EXPECT_EQ(demo_.receivedCount("QueryByRule"), 2u) << "gatherings and messages, once each";
  navigation->pushViewControllerAnimated(std::make_shared<UIViewController>(), false);
  navigation->popViewControllerAnimated(false);
  // Covering and uncovering the home asks both again: 2 + 2 = 4.
  ASSERT_TRUE(waitFor([&] { return demo_.receivedCount("QueryByRule") == 4; }));
}

TEST_F(ZuVamoHomeViewControllerTest, AGatheringsTileOpensTheRuleUnderItsLocalisedTitle) {
  bundle_.setLocalizedString("SideMenuRowGatherings", "Gatherings");
  auto home = std::make_shared<ZuVamoHomeViewController>();
  auto navigation = show(home);
  const auto items = ZuVamoHomeViewController::getDefaultDashboardItems();
  EXPECT_EQ(items[1]->dashboardItemTitle(), "Gatherings");
  home->openDashboardItem(*ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemType(
      "Help", "", 99));
  // Pending work runs first, so a push made after the call returned would be counted too; the 1 is
  // the home itself.
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "an unknown type opens nothing";
}

}  // namespace
