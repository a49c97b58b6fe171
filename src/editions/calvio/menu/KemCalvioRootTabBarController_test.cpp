#include "editions/calvio/menu/KemCalvioRootTabBarController.h"

#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/root/testing/ZuSignInTest.h"
#include "editions/common/KemCalvioChatOverviewViewController.h"
#include "editions/calvio/menu/KemCalvioMenuViewController.h"
#include "navigation/KemSettingsViewController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/ZuLayoutCheck.h"

namespace {

class KemCalvioRootTabBarControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier(
        "SBUserPropertySheet", [] { return std::make_shared<ZuUserPropertySheetViewController>(); });
  }

  // The tabs as "title" each, after the bar has loaded.
  std::string showTabs() {
    tabs_ = std::make_shared<KemCalvioRootTabBarController>();
    navigation_ = show(tabs_);
    std::string text;
    for (const auto& item : tabs_->tabBar()->items()) text += (text.empty() ? "" : " ") + item->title.value_or("");
    return text;
  }

  // The kinds of the tabs' screens, in order.
  std::string screens() const {
    std::string text;
    for (const auto& screen : tabs_->viewControllers()) {
      std::string kind = "other";
      if (auto menu = std::dynamic_pointer_cast<KemCalvioMenuViewController>(screen)) {
        kind = "menu" + std::to_string(menu->menuType());
      } else if (std::dynamic_pointer_cast<KemCalvioChatOverviewViewController>(screen)) {
        kind = "chat";
      } else if (auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(screen)) {
        kind = sheet->hideMenuButton() ? "profile" : "profile with menu button";
      } else if (std::dynamic_pointer_cast<KemSettingsViewController>(screen)) {
        kind = "settings";
      }
      text += (text.empty() ? "" : " ") + kind;
    }
    return text;
  }

  bool signInWithAccount() {
    if (!waitFor([this] { return library() != nullptr; })) return false;
    library()->logonWithAccountUserPassword("demo", "demo-password");
    return waitFor([this] { return library()->state() == MapLibraryManager::kAccount; });
  }

  std::shared_ptr<KemCalvioRootTabBarController> tabs_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemCalvioRootTabBarControllerTest, TheTabsFollowTheLogonStateAndTheChatSettings) {
  ASSERT_TRUE(logOnAnonymously());
  EXPECT_EQ(showTabs(), "KEMWTabBarItemMenu KEMWTabBarItemChat SideMenuRowProfile KEMWTabBarItemSettings");
  EXPECT_EQ(screens(), "menu0 chat profile settings");
  EXPECT_EQ(tabs_->chatTabBarItem(), tabs_->tabBar()->items()[1]);

  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "HasAnonymousChat"}, false);
  bundle_.setVapraSetting({"GeneralSettings", "HasUserPropertySheetInSettingsMenu"}, true);
  EXPECT_EQ(showTabs(), "KEMWTabBarItemMenu KEMWTabBarItemSettings");
  EXPECT_EQ(tabs_->chatTabBarItem(), nullptr);

  ASSERT_TRUE(signInWithAccount());
  bundle_.setVapraSetting({"GeneralSettings", "HasUserPropertySheetInSettingsMenu"}, false);
  EXPECT_EQ(showTabs(), "KEMWTabBarItemConsultant KEMWTabBarItemMenu KEMWTabBarItemChat SideMenuRowProfile "
                        "KEMWTabBarItemSettings")
      << "the anonymous setting does not hold with an account";
  EXPECT_EQ(screens(), "menu1 menu0 chat profile settings");
  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "HasConsultantChat"}, false);
  EXPECT_EQ(showTabs(), "KEMWTabBarItemConsultant KEMWTabBarItemMenu SideMenuRowProfile KEMWTabBarItemSettings");
  EXPECT_EQ(tabs_->chatTabBarItem(), nullptr);
  for (const auto& item : tabs_->tabBar()->items()) EXPECT_FALSE(item->badgeValue) << "no chat, no badge";
}

TEST_F(KemCalvioRootTabBarControllerTest, TheChatBadgeShowsTheCountUpToTheMaximum) {
  struct Case {
    std::int64_t count;
    std::optional<std::string> text;
  };
  for (const auto& c : {Case{150, "99+"}, Case{99, "99"}, Case{100, "99+"}, Case{1, "1"}, Case{0, std::nullopt},
                        Case{-3, std::nullopt}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(KemCalvioRootTabBarController::badgeTextWithCount(c.count), c.text);
  }
  bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 9);
  EXPECT_EQ(KemCalvioRootTabBarController::badgeTextWithCount(10), "9+");
}

TEST_F(KemCalvioRootTabBarControllerTest, ChoosingATabTitlesAndShowsTheBarButTheMenusGoWithout) {
  ASSERT_TRUE(logOnAnonymously());
  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "ChatTitle"}, "KEMWChatTitleVacancies");
  EXPECT_EQ(showTabs(), "KEMWTabBarItemMenu KEMWChatTitleVacancies SideMenuRowProfile KEMWTabBarItemSettings");
  EXPECT_TRUE(navigation_->isNavigationBarHidden()) << "the first menu hides the bar";
  EXPECT_TRUE(tabs_->navigationItem()->hidesBackButton());
  struct Case {
    const char* tab;
    std::string title;
    bool hidden;
  };
  for (const auto& c : {Case{"KEMWTabBarItemSettings", "SideMenuRowSettings", false},
                        Case{"KEMWTabBarItemMenu", "", true}, Case{"SideMenuRowProfile", "SideMenuRowProfile", false},
                        Case{"KEMWChatTitleVacancies", "KEMWChatTitleVacancies", false}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(ZuUIDriver::tapTab(c.tab));
    env_.runUntilIdle();
    EXPECT_EQ(tabs_->navigationItem()->title().value_or(""), c.title);
    EXPECT_EQ(navigation_->isNavigationBarHidden(), c.hidden);
  }
  const auto& items = tabs_->tabBar()->items();
  EXPECT_EQ(items[3]->title, "KEMWTabBarItemSettings") << "the tab keeps its own key";
  EXPECT_EQ(tabs_->getTabBarItemTitleWithIndexViewController(7, std::make_shared<UIViewController>()), "");
  EXPECT_FALSE(tabs_->getTabBarItemImageWithIndexViewControllerIsSelected(7, std::make_shared<UIViewController>(), true));
}

// Every tab's title reads on the bar, the chosen one in its own colour.
TEST_F(KemCalvioRootTabBarControllerTest, TheTabsNotChosenReadOnTheBar) {
  ASSERT_TRUE(logOnAnonymously());
  showTabs();
  const auto& bar = *tabs_->tabBar();
  EXPECT_EQ(ZuLayoutCheck::lowContrastTexts(bar), "");
  ASSERT_TRUE(bar.unselectedItemTintColor());
  EXPECT_NE(*bar.unselectedItemTintColor(), *bar.tintColor());
}

}  // namespace
