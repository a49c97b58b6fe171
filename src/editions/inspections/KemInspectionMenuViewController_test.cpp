// The Welmar and Merivo first screens: their three tabs, the dashboard of
// five tiles three to a row, and the screens the tiles open.

#include "editions/inspections/KemInspectionMenuViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuOutbox.h"
#include "editions/inspections/KemMerivoInspectionsViewController.h"
#include "editions/inspections/KemMerivoRootTabBarController.h"
#include "editions/inspections/KemWelmarDashboardItemView.h"
#include "editions/dashboard/KemEditionTabBarController.h"
#include "editions/inspections/KemWelmarRootTabBarController.h"
#include "files/screens/ZuSharingViewController.h"
#include "navigation/KemSettingsViewController.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITabBar.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"

namespace {

// A test first calls showTabs, which fills the three members below; tapTile and back work on what
// it left there.
class KemInspectionMenuViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "1d6e82");
    // The catalog holds single white pixels, as only names and identity are compared. Menu and
    // settings have an outline and a baseline image, the about tab one image for both states.
    auto catalog = std::make_shared<UIAssetCatalog>();
    for (const char* name : {"outline_widgets_black_24pt", "baseline_widgets_black_24pt",
                             "baseline_corporate_fare_black_24pt", "outline_settings_black_24pt",
                             "baseline_settings_black_24pt", "baseline_content_paste_black_24pt"}) {
      catalog->setImageNamed(name, UIImage(1, 1, Bytes(4, 0xff)));
    }
    // The main catalog is shared by the whole process, and it is set before showTabs so that the
    // tab bar finds its images while it is built.
    UIAssetCatalog::setMainCatalog(catalog);
    // A failed log-on here is fatal to SetUp, and the test's body is then not run.
    ASSERT_TRUE(logOnAnonymously());
  }

  template <typename Tabs>
  void showTabs() {
    tabs_ = std::make_shared<Tabs>();
    navigation_ = show(tabs_);
    // The menu has to be the first tab; the cast gives null for any other screen.
    menu_ = std::dynamic_pointer_cast<KemInspectionMenuViewController>(tabs_->viewControllers().front());
    // Places the tiles, whose frames are compared and whose buttons are tapped.
    UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  }

  // Taps the tile of that type; the screen on top afterwards.
  std::shared_ptr<UIViewController> tapTile(std::int64_t type) {
    // Finds the tile by its type and not by its place, so a change in the order of the tiles
    // doesn't touch the callers.
    for (const auto& view : menu_->dashboardViews()) {
      if (view->dashboardItem()->dashboardItemType != type) continue;
      // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns
      // a value.
      EXPECT_TRUE(ZuUIDriver::tap(view->dashboardItemButton()));
      env_.runUntilIdle();
      return navigation_->topViewController();
    }
    ADD_FAILURE() << "no tile " << type;
    // Null makes the caller's cast null too, so its expectation fails without a crash.
    return nullptr;
  }

  void back() {
    // Without animation, followed by an idle loop, so the menu is on top and the bar's state is
    // settled when this returns.
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }

  std::shared_ptr<KemOrganisationRootTabBarController> tabs_;
  std::shared_ptr<KemInspectionMenuViewController> menu_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemInspectionMenuViewControllerTest, BothMembersShowTheMenuTheAboutPageAndTheSettingsWithTheirOwnTitles) {
  struct Member {
    const char* name;
    std::function<void()> show;
    std::function<std::shared_ptr<UIColor>()> tint;
  };
  // Showing and tint are functions, run inside the loop: each member gets its own new tab bar,
  // which replaces the last one in tabs_, menu_ and navigation_.
  for (const auto& m : {Member{"Welmar", [this] { showTabs<KemWelmarRootTabBarController>(); },
                               &KemColor::blackTextColor},
                        Member{"Merivo", [this] { showTabs<KemMerivoRootTabBarController>(); },
                               &KemColor::appBackgroundColor}}) {
    SCOPED_TRACE(m.name);
    m.show();
    std::string titles;
    for (const auto& item : tabs_->tabBar()->items()) titles += (titles.empty() ? "" : " ") + item->title.value_or("");
    EXPECT_EQ(titles, "KEMWTabBarItemMenu SideMenuRowAboutUs KEMWTabBarItemSettings");
    const auto& screens = tabs_->viewControllers();
    ASSERT_EQ(screens.size(), 3u);
    auto home = std::dynamic_pointer_cast<ZuOrganisationHome>(screens[1]);
    ASSERT_TRUE(home);
    EXPECT_TRUE(std::dynamic_pointer_cast<KemSettingsViewController>(screens[2]));
    // Both colours are compared by value below, so neither pointer may be null.
    ASSERT_TRUE(tabs_->tabBar()->tintColor() && m.tint());
    EXPECT_EQ(*tabs_->tabBar()->tintColor(), *m.tint());
    ASSERT_TRUE(tabs_->tabBar()->unselectedItemTintColor());
    EXPECT_EQ(*tabs_->tabBar()->unselectedItemTintColor(), *KemEditionTabBarController::unselectedItemColor());
    EXPECT_FALSE(tabs_->tabBar()->isTranslucent());
    const auto& items = tabs_->tabBar()->items();
    EXPECT_EQ(items[1]->image, items[1]->selectedImage) << "the about tab keeps its image";
    EXPECT_EQ(items[1]->image->name(), "baseline_corporate_fare_black_24pt");
    // The menu tab hides the navigation bar and the other tabs show it. The steps below leave the
    // menu and come back to it, to see the bar and its title change both ways.
    EXPECT_TRUE(navigation_->isNavigationBarHidden());

    ASSERT_TRUE(ZuUIDriver::tapTab("KEMWTabBarItemSettings"));
    env_.runUntilIdle();
    // Settings has two keys, a short one on its tab and another in the navigation bar; the about
    // page uses one for both.
    EXPECT_EQ(tabs_->navigationItem()->title().value_or(""), "SideMenuRowSettings") << "not the tab's own key";
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
    ASSERT_TRUE(ZuUIDriver::tapTab("SideMenuRowAboutUs"));
    env_.runUntilIdle();
    EXPECT_EQ(tabs_->navigationItem()->title().value_or(""), "SideMenuRowAboutUs");
    ASSERT_TRUE(ZuUIDriver::tapTab("KEMWTabBarItemMenu"));
    env_.runUntilIdle();
    // Back on the menu, the title of the tab left behind must be gone too.
    EXPECT_EQ(tabs_->navigationItem()->title().value_or(""), "");
    EXPECT_TRUE(navigation_->isNavigationBarHidden());

    // The valid indexes are 0 to 2, so these are the nearest ones outside. They give an empty
    // title and no image.
    for (const std::int64_t index : {-1, 3}) {
      EXPECT_EQ(tabs_->getTabBarItemTitleWithIndex(index), "");
      EXPECT_FALSE(tabs_->getTabBarItemImageWithIndexIsSelected(index, true));
    }
  }
}

TEST_F(KemInspectionMenuViewControllerTest, FiveTilesThreeToARowAllOfOneWidthTheLastRowPinningTheContent) {
  showTabs<KemWelmarRootTabBarController>();
  std::string tiles;
  for (const auto& view : menu_->dashboardViews()) {
    const auto& item = *view->dashboardItem();
    // A star stands for the unread indicator, so one string checks the order, types, titles and
    // indicators at once.
    tiles += (tiles.empty() ? "" : " ") + std::to_string(item.dashboardItemType) + ":" + item.dashboardItemTitle +
             (item.showUnreadItemIndicator ? "*" : "");
    EXPECT_TRUE(std::dynamic_pointer_cast<KemWelmarDashboardItemView>(view));
  }
  EXPECT_EQ(tiles,
            "0:SideMenuRowInspections* 1:SideMenuRowMaintenance* 2:SideMenuRowFiles 3:SideMenuRowOutbox* "
            "4:SideMenuRowHistory");
  const auto& views = menu_->dashboardViews();
  ASSERT_EQ(views.size(), 5u);
  const CGFloat width = menu_->menuItemsView()->width();
  // Three columns take four gaps of 15, hence 60. At a width of 375 a tile is 105 wide.
  const CGFloat tile = (width - 60) / 3;
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(i);
    const CGRect frame = views[i]->frame();
    EXPECT_NEAR(frame.size.width, tile, 0.01);
    EXPECT_NEAR(frame.size.height, 90, 0.01);
    // The column is i % 3 and the row i / 3. For i = 4 at width 375 that is column 1 and row 1, so
    // x = 15 + 120 = 135 and y = 15 + 105 = 120, where 105 is a tile's height of 90 plus a gap.
    EXPECT_NEAR(frame.origin.x, 15 + static_cast<CGFloat>(i % 3) * (tile + 15), 0.01);
    EXPECT_NEAR(frame.origin.y, 15 + static_cast<CGFloat>(i / 3) * 105, 0.01);
  }
  // Tile 3 opens the second row. Its top at 120, its height and a last gap of 15 make the content
  // 225 high, although that row is not full.
  EXPECT_NEAR(menu_->menuItemsView()->height(), views[3]->frame().origin.y + 90 + 15, 0.01);
  ASSERT_TRUE(views[0]->dashboardItemTitleLabel()->textColor() && views[0]->dashboardItemImageView()->tintColor());
  EXPECT_EQ(*views[0]->dashboardItemTitleLabel()->textColor(), *KemColor::blackTextColor());
  EXPECT_EQ(*views[0]->dashboardItemImageView()->tintColor(), *KemColor::calvioMenuItemIconColor());
  EXPECT_EQ(*views[0]->dashboardItemBackgroundView()->backgroundColor(), *KemColor::defaultItemBackgroundColor());
}

TEST_F(KemInspectionMenuViewControllerTest, EachTileOpensItsScreenOnceAndATileOfNoTypeOpensNothing) {
  // The inspections screen gets an answer without records, as only its opening matters here.
  demo_.setRule("<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">AppObtainInspectionTree</Attribute>"
                "<Attribute Name=\"IsReadOnly\">false</Attribute><ClassList Name=\"FolderDocumentObjects\"/></Class>");
  showTabs<KemMerivoRootTabBarController>();
  const auto stack = navigation_->viewControllers().size();
  // Two quick taps: the second comes before the first screen is shown.
  const auto inspections = menu_->dashboardViews().front()->dashboardItem();
  // Calls the menu directly, with no turn of the loop in between, so the second call finds the
  // first still under way.
  menu_->didSelectDashboardItem(inspections);
  menu_->didSelectDashboardItem(inspections);
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KemMerivoInspectionsViewController>(navigation_->topViewController()));
  EXPECT_EQ(navigation_->viewControllers().size(), stack + 1) << "the second tap is held";
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  // Each screen is popped before the next tile is tapped, because the tiles lie on the menu below
  // it.
  back();
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuSharingViewController>(tapTile(2)));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOutbox>(tapTile(3)));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentHistoricTableViewController>(tapTile(4)));
  back();

  // Type 7 belongs to no tile, so the item is handed to the menu directly instead of through
  // tapTile. It ends in the switch's default.
  menu_->didSelectDashboardItem(KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
      NSString::createGUID(), "Other", "", 7));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->viewControllers().size(), stack);
  EXPECT_FALSE(menu_->hasSelectedDashboardItem()) << "ready for the next tap";
  // A real tile after the unknown one shows that the menu still opens screens.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuOutbox>(tapTile(3)));
}

}  // namespace
