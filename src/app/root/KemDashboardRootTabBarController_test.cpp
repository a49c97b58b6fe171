// The three-tab first screens of the Pendra, Astrel, Solvik and Brisko
// editions, side by side.
#include "editions/dashboard/KemDashboardRootTabBarController.h"

#include <functional>

#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/root/testing/ZuSignInTest.h"
#include "editions/common/KemPendraChatOverviewViewController.h"
#include "editions/timebooking/KemAstrelRootTabBarController.h"
#include "editions/timebooking/KemPendraRootTabBarController.h"
#include "editions/training/KemBriskoRootTabBarController.h"
#include "editions/training/KemSolvikRootTabBarController.h"
#include "navigation/KemSettingsViewController.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"

namespace {

// One edition under test. The maker and the menu check are std::function, so that editions with
// different classes share one row type and the tests can loop over them.
struct Member {
  const char* name;
  std::function<std::shared_ptr<KemDashboardRootTabBarController>()> make;
  std::function<bool(const std::shared_ptr<UIViewController>&)> isMenu;
  const char* secondTab;
};

// Tabs and Menu are bound here, at compile time, and the row keeps only two lambdas that know
// them. The menu check is a dynamic cast, so a null screen gives false like a screen of another
// class.
template <typename Tabs, typename Menu>
Member member(const char* name, const char* secondTab) {
  return {name, [] { return std::make_shared<Tabs>(); },
          [](const std::shared_ptr<UIViewController>& screen) {
            return std::dynamic_pointer_cast<Menu>(screen) != nullptr;
          },
          secondTab};
}

// The second tab's key also tells the tests which screen to expect there: the chat for the first
// row, the profile for the other three.
const Member kMembers[] = {
    member<KemPendraRootTabBarController, KemPendraMenuViewController>("Pendra", "SideMenuRowChat"),
    member<KemAstrelRootTabBarController, KemAstrelMenuViewController>("Astrel", "SideMenuRowProfile"),
    member<KemSolvikRootTabBarController, KemSolvikMenuViewController>("Solvik", "SideMenuRowProfile"),
    member<KemBriskoRootTabBarController, KemBriskoMenuViewController>("Brisko", "SideMenuRowProfile"),
};

class KemDashboardRootTabBarControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier(
        "SBUserPropertySheet", [] { return std::make_shared<ZuUserPropertySheetViewController>(); });
    auto catalog = std::make_shared<UIAssetCatalog>();
    for (const char* name :
         {"outline_widgets_black_24pt", "baseline_widgets_black_24pt", "outline_person_black_24pt",
          "baseline_person_black_24pt", "outline_settings_black_24pt", "baseline_settings_black_24pt"}) {
      // The tests compare image names and not pixels, so one pixel of four 0xff bytes is enough
      // for each name.
      catalog->setImageNamed(name, UIImage(1, 1, Bytes(4, 0xff)));
    }
    UIAssetCatalog::setMainCatalog(catalog);
  }

  // "unselected/selected" image names of each tab.
  std::string images() const {
    std::string text;
    for (const auto& item : tabs_->tabBar()->items()) {
      // A missing image is written as "-", so it shows up in the comparison and is not
      // dereferenced; a tab with only its unselected image "a" reads "a/-".
      text += (text.empty() ? "" : " ") + (item->image ? item->image->name() : "-") + "/" +
              (item->selectedImage ? item->selectedImage->name() : "-");
    }
    return text;
  }

  // The tabs as "title" each, after the bar has loaded.
  std::string showTabs(const Member& member) {
    // Replaces the bar of the edition before; images() reads tabs_, so it must be called after
    // this.
    tabs_ = member.make();
    navigation_ = show(tabs_);
    std::string text;
    for (const auto& item : tabs_->tabBar()->items()) text += (text.empty() ? "" : " ") + item->title.value_or("");
    return text;
  }

  std::shared_ptr<KemDashboardRootTabBarController> tabs_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemDashboardRootTabBarControllerTest, EveryMemberShowsItsThreeTabsWhateverTheLogonState) {
  // The settings that take tabs away from the Calvio bar.
  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "HasAnonymousChat"}, false);
  bundle_.setVapraSetting({"GeneralSettings", "HasUserPropertySheetInSettingsMenu"}, true);
  // Logged off comes first, because the second pass logs on and nothing here logs off again. Two
  // passes over four editions make eight bars.
  for (const bool anonymous : {false, true}) {
    if (anonymous) {
      ASSERT_TRUE(logOnAnonymously());
    }
    for (const auto& m : kMembers) {
      SCOPED_TRACE(std::string(m.name) + (anonymous ? " anonymous" : " logged off"));
      // For Pendra this reads "KEMWTabBarItemMenu SideMenuRowChat KEMWTabBarItemSettings".
      EXPECT_EQ(showTabs(m), std::string("KEMWTabBarItemMenu ") + m.secondTab + " KEMWTabBarItemSettings");
      const auto& screens = tabs_->viewControllers();
      // Fatal, because the lines below index the screens 0 to 2.
      ASSERT_EQ(screens.size(), 3u);
      EXPECT_TRUE(m.isMenu(screens[0]));
      if (std::string(m.secondTab) == "SideMenuRowChat") {
        EXPECT_TRUE(std::dynamic_pointer_cast<KemPendraChatOverviewViewController>(screens[1]));
      } else {
        auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(screens[1]);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->hideMenuButton());
      }
      EXPECT_TRUE(std::dynamic_pointer_cast<KemSettingsViewController>(screens[2]));
      EXPECT_EQ(images(),
                "outline_widgets_black_24pt/baseline_widgets_black_24pt "
                "outline_person_black_24pt/baseline_person_black_24pt "
                "outline_settings_black_24pt/baseline_settings_black_24pt")
          << "the person, for the chat too";
      const auto& items = tabs_->tabBar()->items();
      // Lets queued work finish, so that a badge set late would be seen too.
      env_.runUntilIdle();
      for (const auto& item : items) EXPECT_FALSE(item->badgeValue) << "no tab counts";
      EXPECT_TRUE(navigation_->isNavigationBarHidden()) << "the menu hides the bar";
    }
  }
}

TEST_F(KemDashboardRootTabBarControllerTest, ChoosingATabTitlesTheBarButTheMenuGoesWithout) {
  ASSERT_TRUE(logOnAnonymously());
  struct Case {
    const char* tab;
    std::string title;
    bool hidden;
  };
  for (const auto& m : kMembers) {
    SCOPED_TRACE(m.name);
    showTabs(m);
    const bool chat = std::string(m.secondTab) == "SideMenuRowChat";
    // The order makes the bar change at each step: shown for the settings, hidden for the menu,
    // shown again for the second tab. The settings tab is chosen by one key and titles the bar
    // with another.
    for (const auto& c : {Case{"KEMWTabBarItemSettings", "SideMenuRowSettings", false},
                          Case{"KEMWTabBarItemMenu", "", true}, Case{m.secondTab, m.secondTab, false}}) {
      SCOPED_TRACE(c.tab);
      // A button left by a screen before: the profile and the settings
      // take it away (the chat overview sets its own).
      tabs_->navigationItem()->setRightBarButtonItems(
          {std::make_shared<UIBarButtonItem>(std::optional<std::string>("Left over"), UIBarButtonItemStyle::Plain)});
      ASSERT_TRUE(ZuUIDriver::tapTab(c.tab));
      env_.runUntilIdle();
      EXPECT_EQ(tabs_->navigationItem()->title().value_or(""), c.title);
      EXPECT_EQ(navigation_->isNavigationBarHidden(), c.hidden);
      // The menu is left out, as its bar is hidden, and so is Pendra's chat. Pendra therefore has
      // this checked for the settings alone, the other editions for the settings and the profile.
      if (!c.hidden && !(chat && c.title == m.secondTab)) {
        EXPECT_TRUE(tabs_->navigationItem()->rightBarButtonItems().empty());
      }
    }
    EXPECT_EQ(tabs_->tabBar()->items()[2]->title, "KEMWTabBarItemSettings") << "the tab keeps its own key";
    // A screen that is none of the bar's own gets no title and no image, even with index 0, where
    // the menu sits. So the answer depends on the screen and not on the index alone.
    const auto other = std::make_shared<UIViewController>();
    EXPECT_EQ(tabs_->getTabBarItemTitleWithIndexViewController(0, other), "");
    EXPECT_FALSE(tabs_->getTabBarItemImageWithIndexViewControllerIsSelected(0, other, true));
  }
}

}  // namespace
