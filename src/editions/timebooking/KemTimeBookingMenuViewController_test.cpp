/*
 * Drives the Pendra and Astrel menus as a user would and checks the screens that end up on the
 * navigation stack. Each test shows a menu, selects tiles, lets the event loop run idle and then
 * inspects the top screen. Popping that screen gives the menu back its tile guard, so the tests
 * pop before they select again. The last test also fills the folder and document managers to check
 * the lookup by type codes.
 */
#include "editions/timebooking/KemTimeBookingMenuViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/timebooking/KemAstrelMenuViewController.h"
#include "editions/timebooking/KemPendraMenuViewController.h"
#include "platform/uikit/UIScrollView.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

class KemTimeBookingMenuViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // session.
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    ZuVariables::setSelectedOrganisation(organisation);
  }
};

TEST_F(KemTimeBookingMenuViewControllerTest, BothEditionsShowFourTilesInTwoRowsAndOpenTheOverviewOnce) {
  const std::vector<std::shared_ptr<KemTimeBookingMenuViewController>> menus{
      std::make_shared<KemPendraMenuViewController>(), std::make_shared<KemAstrelMenuViewController>()};
  for (const auto& menu : menus) {
    // Both menus run the same checks; the cast only finds the name for the failure message.
    SCOPED_TRACE(std::dynamic_pointer_cast<KemPendraMenuViewController>(menu) ? "Pendra" : "Astrel");
    auto navigation = show(menu);
    menu->view()->layoutIfNeeded();
    std::string titles;
    for (const auto& view : menu->dashboardViews()) {
      const auto& item = *view->dashboardItem();
      titles += (titles.empty() ? "" : " ") + std::to_string(item.dashboardItemType) + ":" + item.dashboardItemTitle;
    }
    // Type and title of each tile in screen order. The titles are the localisation keys
    // themselves, as the test has no translations for them.
    EXPECT_EQ(titles, "0:QVXMenuTime 1:QVXMenuCost 6:QVXMenuBookingOverview 4:QVXMenuRelations");
    const auto& tiles = menu->dashboardViews();
    ASSERT_EQ(tiles.size(), 4u);
    // Two columns share the width with three gaps of 15. On a screen 375 wide a tile is (375 - 45)
    // / 2 = 165, and the second column starts at 30 + 165 = 195 and ends at 360.
    const CGFloat width = (UIScreen::mainScreen()->bounds().size.width - 45) / 2;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      SCOPED_TRACE(i);
      // A row takes 105, the tile's 90 and a gap of 15. For tile 3 the integer division i / 2
      // gives row 1, so y is 15 + 105 = 120.
      EXPECT_EQ(tiles[i]->frame(),
                (CGRect{i % 2 == 0 ? 15 : 30 + width, 15 + static_cast<CGFloat>(i / 2) * 105, width, 90}));
    }
    EXPECT_EQ(menu->menuItemsScrollView()->contentSize().height, 15 + 2 * 105.0) << "15 below the second row";
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // The overview tile, twice at once, then the relations tile.
    ASSERT_TRUE(ZuUIDriver::tap(tiles[2]->dashboardItemButton()));
    // The second selection comes before the loop has run, while the first is still opening. The
    // guard has to drop it, so the stack holds just the menu and the document.
    tiles[3]->onSelect();
    env_.runUntilIdle();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto document = std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation->topViewController());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->folderDocumentId, "{99248cd9-275a-488e-be0f-216c0d3cb6c1}");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->popViewControllerAnimated(false);
    env_.runUntilIdle();
    EXPECT_FALSE(menu->hasSelectedDashboardItem()) << "the menu shown again takes the next tap";
  }
}

TEST_F(KemTimeBookingMenuViewControllerTest, ListTilesPushAFreshListEachTime) {
  auto menu = std::make_shared<KemPendraMenuViewController>();
  auto navigation = show(menu);
  const auto& tiles = menu->dashboardViews();
  ASSERT_EQ(tiles.size(), 4u);
  // Tile 3 is the relations tile, as tile 2 opens a document and no list. The time tile returns at
  // the end to show that it can be opened again.
  struct Case {
    std::size_t tile;
    const char* rule;
  } cases[] = {{0, "AppQueryTimeBookings"}, {1, "AppQueryDeclarations"}, {3, "AppQueryRelations"}, {0, "AppQueryTimeBookings"}};
  // Holding the last configuration keeps it alive, so a new one cannot get the same address and
  // the pointer comparison stays meaningful.
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> previous;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    tiles[c.tile]->onSelect();
    env_.runUntilIdle();
    auto list = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->config()->configItems[0]->ruleCode, c.rule);
    EXPECT_NE(list->config(), previous);
    // The secondary lines keep the row's own colour.
    for (const auto& slot : list->config()->configItems[0]->cellConfig->configItems) EXPECT_FALSE(slot->foregroundColor);
    previous = list->config();
    navigation->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(KemTimeBookingMenuViewControllerTest, ADocumentByFolderTypeTakesTheOnlyOrTheOneForEveryLanguage) {
  auto root = ZuStatic::lokari();
  bool queried = false;
  // The lookup goes from folder type to folders, so the folders have to be loaded before any
  // document can be found in them.
  root->getFolderDocumentManager()->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      2, {"{00000000-0000-0000-0000-000000000001}"}, {}, [&](const auto&, const auto&, const auto&) { queried = true; });
  ASSERT_TRUE(waitFor([&] { return queried; }));
  // Two folders of the type "Forms": the Forms folder and its Services folder.
  auto guide = [&](const char* id, const char* folderId, std::int32_t language) {
    auto document = std::make_shared<ZuDocument>(id, id, folderId, "", id, "Guide", 1, std::chrono::system_clock::time_point{},
                                                 ZuDocument::Topics{}, 0, 0, language, "", "", 0, "");
    root->getDocumentManager()->setDocumentFolderId(document, folderId);
  };
  using Menu = KemDashboardMenuViewController;
  EXPECT_EQ(Menu::folderDocumentIdWithFolderTypeCodeDocumentTypeCode("Forms", "guide", true), "") << "none yet";
  guide("{G1}", "{00000000-0000-0000-0029-000000000001}", 1);
  // "GUIDE" finds the type "Guide", so letter case does not count.
  EXPECT_EQ(Menu::folderDocumentIdWithFolderTypeCodeDocumentTypeCode("Forms", "GUIDE", true), "{G1}") << "the only one";
  // Now two documents match, one in language 1 and one without a language, and they lie in
  // different folders of the type.
  guide("{G2}", "{00000000-0000-0000-0000-000000000003}", ZuDocument::kNoLanguage);
  // Without an active language, the one for every language.
  EXPECT_EQ(Menu::folderDocumentIdWithFolderTypeCodeDocumentTypeCode("Forms", "Guide", true), "{G2}");
  EXPECT_EQ(Menu::folderDocumentIdWithFolderTypeCodeDocumentTypeCode("News", "Guide", true), "");

  auto menu = std::make_shared<KemPendraMenuViewController>();
  auto navigation = show(menu);
  menu->showFolderDocumentWithFolderTypeCodeDocumentTypeCode("News", "Guide");
  env_.runUntilIdle();
  // Nothing matched, so the stack still holds only the menu and the guard is free for the call
  // below.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_FALSE(menu->hasSelectedDashboardItem());
  menu->showFolderDocumentWithFolderTypeCodeDocumentTypeCode("Forms", "Guide");
  env_.runUntilIdle();
  auto document = std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation->topViewController());
  ASSERT_TRUE(document);
  EXPECT_EQ(document->folderDocumentId, "{G2}");
}

}  // namespace
