/*
 * Drives the training menus through taps and back navigation over a signed-in demo organisation.
 * The fixture registers the scenes the menus open, and its helpers work on the menu and navigation
 * controller shown last, so a test shows a menu first and then taps. The tests cover the choice of
 * tiles, the replacement of a menu after the user type changed, the screens behind the tiles and
 * the settings button. Results are mostly read from the depth of the navigation stack: 1 is the
 * menu alone, 2 is a screen over it.
 */
#include "editions/training/KemTrainingMenuViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "app/ZuUser.h"
#include "editions/training/KemBriskoMenuViewController.h"
#include "editions/training/KemSolvikMenuViewController.h"
#include "editions/training/KemSolvikRootTabBarController.h"
#include "navigation/KemSettingsViewController.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIButton.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

const char* const kRootFolderId = "{00000000-0000-0000-0000-000000000001}";

// The menus over the demo organisation, which has no "FAQ" folder.
class KemTrainingMenuViewControllerTest : public ZuSignInTest {
 protected:
  // The scenes and the selected organisation are in place before a test builds its menu. A failed
  // sign-in is fatal here, so the test body doesn't run on a half-prepared fixture.
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("SBCustomFolder", [] { return std::make_shared<ZuOrganisationNews>(); });
    main->addSceneWithIdentifier("SBDefaultSettings", [] { return std::make_shared<KemSettingsViewController>(); });
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    ZuVariables::setSelectedOrganisation(organisation);
  }

  // Replaces both menu_ and navigation_, so a test can show several menus in turn. The menu reads
  // the user type while loading, so a test stores the type before calling this.
  template <typename Menu>
  void showMenu() {
    menu_ = std::make_shared<Menu>();
    navigation_ = show(menu_);
  }

  // "type:title" of the tiles shown.
  std::string tiles() const {
    // Two trainer tiles give "8:SideMenuRowTrainings 9:SideMenuRowInbox". One string checks the
    // types, titles and order together.
    std::string text;
    for (const auto& view : menu_->dashboardViews()) {
      const auto& item = *view->dashboardItem();
      text += (text.empty() ? "" : " ") + std::to_string(item.dashboardItemType) + ":" + item.dashboardItemTitle;
    }
    return text;
  }

  // Taps the tile of that type; the screens on the stack after it.
  std::size_t tapTile(std::int64_t type) {
    // Looks the tile up by type, not by position, since a trainer's type 8 is at index 0. A
    // missing tile fails the test and returns 0, a depth that no caller expects.
    for (const auto& view : menu_->dashboardViews()) {
      if (view->dashboardItem()->dashboardItemType != type) continue;
      EXPECT_TRUE(ZuUIDriver::tap(view->dashboardItemButton()));
      env_.runUntilIdle();
      return navigation_->viewControllers().size();
    }
    ADD_FAILURE() << "no tile " << type;
    return 0;
  }

  // Running until idle lets the menu appear again before the next tap, which is what frees its
  // tiles.
  void back() {
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }

  std::shared_ptr<KemTrainingMenuViewController> menu_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemTrainingMenuViewControllerTest, TheUserTypeOneGetsTheTrainerTilesAndEveryOtherTheMembers) {
  const std::string solvik =
      "0:SideMenuRowTrainings 1:SideMenuRowDogWalkService 2:SideMenuRowCalendar 3:SideMenuRowPhotos "
      "4:SideMenuRowContact 5:SideMenuRowMessages 6:SideMenuRowDogs 7:SideMenuRowFAQ";
  const std::string brisko =
      "0:SideMenuRowTrainings 1:SideMenuRowStripCard 2:SideMenuRowCalendar 3:SideMenuRowPhotos "
      "4:SideMenuRowContact 5:SideMenuRowMessages 6:SideMenuRowParticipants 7:SideMenuRowFAQ";
  const std::string trainer = "8:SideMenuRowTrainings 9:SideMenuRowInbox";
  struct Case {
    std::optional<std::string> userType;  // none: never stored
    bool trainer;
  };
  auto documents = ZuStatic::lokari()->getDocumentManager();
  // The case without a stored type must come first, because a stored value stays for the cases
  // after it. "01" shows that only the exact text "1" makes a trainer.
  for (const auto& c : {Case{std::nullopt, false}, Case{"1", true}, Case{"01", false}, Case{"2", false}}) {
    SCOPED_TRACE(c.userType.value_or("never stored"));
    if (c.userType) documents->setPersistedDocumentConfigValueWithCodeValue("UserType", *c.userType);
    showMenu<KemSolvikMenuViewController>();
    EXPECT_EQ(tiles(), c.trainer ? trainer : solvik);
    showMenu<KemBriskoMenuViewController>();
    EXPECT_EQ(tiles(), c.trainer ? trainer : brisko);
  }
}

// The trainer answers the form "Ik ben trainer" from the menu: back on the
// menu, a new one shows the trainer's tiles; for another user, the
// member's again.
TEST_F(KemTrainingMenuViewControllerTest, AMenuShownAgainAfterTheUserTypeChangedMakesWayForANewOne) {
  auto tabs = std::make_shared<KemSolvikRootTabBarController>();
  navigation_ = show(tabs);
  auto documents = ZuStatic::lokari()->getDocumentManager();
  ZuUser::setUserCode("trainer");  // the form is answered signed in
  // Looked up anew on each call, because a renewed menu takes the old one's place as the first
  // tab.
  auto shownMenu = [&] { return std::dynamic_pointer_cast<KemTrainingMenuViewController>(tabs->viewControllers().front()); };
  struct Step {
    const char* name;
    std::optional<std::string> userType;  // none: removed
    const char* firstTile;
  };
  // The steps run in order on the same tab bar, each from the state the last one left: from no
  // type to "1" is a change, "1" to "1" is none, and "1" to none is a change again.
  const Step steps[] = {
      {"the form stored the trainer's type", "1", "8:SideMenuRowTrainings"},
      {"nothing changed", "1", "8:SideMenuRowTrainings"},
      {"another user signed in", std::nullopt, "0:SideMenuRowTrainings"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    auto before = shownMenu();
    ASSERT_TRUE(before);
    // Taken before the step alters the store, from the type the shown menu was built for.
    const bool changed = before->userType() != step.userType.value_or("");
    // The form opens over the menu, stores the type, and back it goes.
    navigation_->pushViewControllerAnimated(std::make_shared<UIViewController>(), true);
    env_.fastForwardBy(ZuClock::seconds(1));
    if (step.userType) {
      documents->setPersistedDocumentConfigValueWithCodeValue("UserType", *step.userType);
    } else {
      ZuUser::setUserCode("someone-else");  // the type is not theirs
    }
    ASSERT_TRUE(ZuUIDriver::goBack());
    // Leaves time for the pop to end, the menu to appear and the posted renewal to run.
    env_.fastForwardBy(ZuClock::seconds(1));
    menu_ = shownMenu();
    // Checked both ways: a changed type must give another menu object, and an unchanged one must
    // keep the same object.
    EXPECT_EQ(menu_ != before, changed);
    EXPECT_EQ(tabs->selectedViewController(), menu_);
    EXPECT_TRUE(menu_->isViewLoaded() && menu_->view()->window());
    // Compares only the start of the text, as the first tile already tells the trainer's set (8)
    // from the member's (0).
    EXPECT_EQ(tiles().substr(0, std::string(step.firstTile).size()), step.firstTile) << tiles();
    EXPECT_TRUE(navigation_->isNavigationBarHidden()) << "the menu goes without the bar";
    // A tile's screen shows the bar again.
    navigation_->pushViewControllerAnimated(std::make_shared<UIViewController>(), true);
    env_.fastForwardBy(ZuClock::seconds(1));
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
    ASSERT_TRUE(ZuUIDriver::goBack());
    env_.fastForwardBy(ZuClock::seconds(1));
  }
}

TEST_F(KemTrainingMenuViewControllerTest, WhatTheOrganisationLacksOpensNothingAndLeavesTheOtherTilesUsable) {
  bool listed = false;
  // Waits for the folder query to answer first, so that a tile opening nothing below is due to the
  // lacking content and not to folders still loading.
  ZuStatic::lokari()
      ->getFolderDocumentManager()
      ->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
          2, {}, {}, [&](const auto&, const auto&, const auto&) { listed = true; });
  ASSERT_TRUE(waitFor([&] { return listed; })) << "the store knows the root folder";
  showMenu<KemSolvikMenuViewController>();
  EXPECT_EQ(tapTile(7), 1u) << "no FAQ folder";
  // A selection left behind would block the next tap, so a tile that opens nothing has to clear
  // it.
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());
  EXPECT_EQ(tapTile(4), 1u) << "no Contact document";
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());

  auto contact =
      std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000c7}", "Contact", kRootFolderId, "", "Contact",
                                   "Info", 1, std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2);
  // With the document filed in the root folder, the tile that opened nothing above now opens a
  // screen from the same menu.
  ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(contact, kRootFolderId);
  // The member tiles stand in the order of their types, so index 4 is the contact tile and index 7
  // the FAQ tile. The loop isn't run between the two selections, which keeps the first one
  // pending.
  ASSERT_TRUE(ZuUIDriver::tap(menu_->dashboardViews()[4]->dashboardItemButton()));
  menu_->dashboardViews()[7]->onSelect();  // before the first screen is in place
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the second tap waits for the menu";
  back();
  auto organisation = ZuVariables::getSelectedOrganisation();
  // Maps the code "FAQ" to a folder id, which has to arrive unchanged in the opened screen's
  // folderId().
  organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{{"FAQ", "{F-FAQ}"}};
  showMenu<KemBriskoMenuViewController>();
  EXPECT_EQ(tapTile(7), 2u);
  auto folder = std::dynamic_pointer_cast<ZuOrganisationNews>(navigation_->topViewController());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->folderId(), "{F-FAQ}");
}

TEST_F(KemTrainingMenuViewControllerTest, EveryListTileOpensAFreshListOfItsRuleAndBackFreesTheNextTap) {
  struct Tile {
    std::int64_t type;
    const char* rule;  // of the list's last segment
  };
  // Types 4 and 7 are left out because they open a document and a folder, not a list. One table
  // serves both editions: their tiles 1 and 6 differ in title but end in the same rule.
  const Tile member[] = {{0, "AppQueryServiceTypes"},
                         {1, "AppQueryConsumableServiceSubscriptions"},
                         {2, "AppQueryRelationServiceMoments"},
                         {3, "AppQueryRelationAttachments"},
                         {5, "AppQueryParticipantNewsMessages"},
                         {6, "AppQueryRelationDogs"}};
  const Tile trainer[] = {{8, "AppQueryServiceMomentOwnerResources"}, {9, "AppQueryTrainerNewsMessages"}};
  auto documents = ZuStatic::lokari()->getDocumentManager();
  for (const bool isTrainer : {false, true}) {
    // "0" stands for a member here, as would any text but "1". It also overwrites the type stored
    // by an earlier round.
    documents->setPersistedDocumentConfigValueWithCodeValue("UserType", isTrainer ? "1" : "0");
    for (const bool brisko : {false, true}) {
      SCOPED_TRACE(std::string(brisko ? "Brisko" : "Solvik") + (isTrainer ? " trainer" : " member"));
      if (brisko) {
        showMenu<KemBriskoMenuViewController>();
      } else {
        showMenu<KemSolvikMenuViewController>();
      }
      // The two arrays differ in length, so both are copied into vectors to give the conditional
      // one type.
      for (const auto& tile : isTrainer ? std::vector<Tile>(std::begin(trainer), std::end(trainer))
                                        : std::vector<Tile>(std::begin(member), std::end(member))) {
        SCOPED_TRACE(tile.type);
        ASSERT_EQ(tapTile(tile.type), 2u);
        auto list = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->config()->configItems.back()->ruleCode, tile.rule);
        // Index 1 exists in both sets, as the trainer has two tiles. The selection is called
        // directly because the list now covers the menu.
        menu_->dashboardViews()[1]->onSelect();
        env_.runUntilIdle();
        EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "a second tap waits for the menu";
        back();
        ASSERT_EQ(tapTile(tile.type), 2u) << "back frees the tiles";
        auto again = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
        ASSERT_TRUE(again);
        // The first list is still held here, so its configuration stays alive and a new one can't
        // have the same address by chance.
        EXPECT_NE(again->config(), list->config()) << "each visit starts afresh";
        back();
      }
    }
  }
}

TEST_F(KemTrainingMenuViewControllerTest, TheSettingsButtonOpensTheSettingsSceneWithoutItsMenuButton) {
  showMenu<KemSolvikMenuViewController>();
  const CGRect button = menu_->accountSettingsButton()->frame();
  const CGRect header = menu_->headerBackgroundImageView()->frame();
  // Holds only if the button was placed from the header's laid-out frame and fits inside it with
  // its margins.
  EXPECT_TRUE(CGRectContainsRect(header, button)) << "on the header";
  ASSERT_TRUE(ZuUIDriver::tap(menu_->accountSettingsButton()));
  env_.runUntilIdle();
  auto settings = std::dynamic_pointer_cast<KemSettingsViewController>(navigation_->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->hideMenuButton());
  back();
  // Replaces the factory registered in SetUp, so the same button now finds no settings screen. The
  // scene is looked up on each tap, so the menu needn't be rebuilt.
  UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier("SBDefaultSettings", nullptr);
  ASSERT_TRUE(ZuUIDriver::tap(menu_->accountSettingsButton()));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "a storyboard without the scene opens nothing";
  EXPECT_FALSE(menu_->hasSelectedDashboardItem()) << "and leaves the tiles usable";
}

}  // namespace
