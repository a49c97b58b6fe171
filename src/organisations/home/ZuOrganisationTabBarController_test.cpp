/*
 * Tests which tabs the bar installs and how it selects, titles, badges and rotates them. The
 * storyboard "Main" is given scenes whose pages carry their own scene name as title, so a whole
 * tab bar can be compared as one line of text. tabsFor does the common work: it selects an
 * organisation with the given kinds, loads a new bar for it and leaves the bar in tabs_ for
 * further checks.
 */
#include "organisations/home/ZuOrganisationTabBarController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBarItem.h"

namespace {

class ZuOrganisationTabBarControllerTest : public ZuSignInTest {
 protected:
  struct Page : UIViewController {
    explicit Page(std::string name) { setTitle(std::move(name)); }
  };

  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    for (const char* scene : {"ZuOrganisationHome", "ZuOrganisationNews", "ZuOrganisationFiles", "ZuOrganisationAds",
                              "ZuCustomOrganisationNews", "ZuCustomOrganisationAds"}) {
      // The factory captures the pointer by value; it points to a string literal, so it stays
      // valid after the loop.
      main->addSceneWithIdentifier(scene, [scene] { return std::make_shared<Page>(scene); });
    }
    // A build without one of the pages gives none.
    main->addSceneWithIdentifier("ZuCustomOrganisationFiles", [] { return std::shared_ptr<UIViewController>(); });
  }

  // The tabs' pages by title, after the bar has loaded for an organisation
  // with the kinds given.
  std::string tabsFor(bool home, bool news, bool shared, bool ads, bool custom = false) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationHasOrganisation = home;
    organisation->organisationHasNews = news;
    organisation->organisationHasShared = shared;
    organisation->organisationHasAds = ads;
    // The organisation and the custom setting must both be in place before show(), because the
    // tabs are chosen while the view loads.
    ZuVariables::setSelectedOrganisation(organisation);
    tabs_ = std::make_shared<ZuOrganisationTabBarController>();
    tabs_->setUseCustomOrganisationViews(custom);
    show(tabs_);
    std::string text;
    // Joins the titles with single spaces; a bar without tabs gives "".
    for (const auto& page : tabs_->viewControllers()) text += (text.empty() ? "" : " ") + page->title().value_or("");
    return text;
  }

  // Holds the bar of the latest tabsFor call, which replaces any earlier one.
  std::shared_ptr<ZuOrganisationTabBarController> tabs_;
};

TEST_F(ZuOrganisationTabBarControllerTest, ThePagesAreTheOrganisationsKindsInOrder) {
  EXPECT_EQ(tabsFor(true, true, true, true),
            "ZuOrganisationHome ZuOrganisationNews ZuOrganisationFiles ZuOrganisationAds");
  EXPECT_EQ(tabsFor(false, false, false, false), "");
  // Three kinds are on but only two tabs result, because the files scene returns a null page.
  EXPECT_EQ(tabsFor(false, true, true, true, true), "ZuCustomOrganisationNews ZuCustomOrganisationAds")
      << "no custom files page in this build";
  EXPECT_EQ(tabs_->navigationController()->isNavigationBarHidden(), false) << "custom pages show the bar";
}

// Each row loads a bar with two tabs. Index 1 is selected and cleared to 0; 3 lies beyond the tabs
// and -1 is below the range, so both leave tab 0 selected and the stored index as it was.
TEST_F(ZuOrganisationTabBarControllerTest, APendingTabOpensOnceAndOneBeyondTheTabsStaysPending) {
  const struct {
    std::int32_t pending;
    std::size_t selected;
    std::int32_t left;
  } rows[] = {{1, 1, 0}, {3, 0, 3}, {-1, 0, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pending);
    ZuVariables::setOrganisationTabIndexToOpen(row.pending);
    EXPECT_EQ(tabsFor(false, true, false, true), "ZuOrganisationNews ZuOrganisationAds") << "news 0, ads 1";
    EXPECT_EQ(tabs_->selectedIndex(), row.selected);
    EXPECT_EQ(ZuVariables::getOrganisationTabIndexToOpen(), row.left);
  }
}

TEST_F(ZuOrganisationTabBarControllerTest, TheBarIsTitledByTheSelectedTab) {
  // The index is stored before the bar loads, as it is read only then.
  ZuVariables::setOrganisationTabIndexToOpen(1);
  tabsFor(true, true, false, true);
  EXPECT_EQ(tabs_->navigationItem()->title(), "ZuOrganisationNews") << "the pending tab";
  // Starts away from the pending news tab and ends on it, so each tap changes the selection and
  // has to change the title.
  for (const char* tab : {"ZuOrganisationAds", "ZuOrganisationHome", "ZuOrganisationNews"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(ZuUIDriver::tapTab(tab));
    env_.runUntilIdle();
    EXPECT_EQ(tabs_->navigationItem()->title(), tab);
  }
}

TEST_F(ZuOrganisationTabBarControllerTest, BadgesCountOnTheNewsAndAdsTabs) {
  // Without shared files the tabs are home 0, news 1 and ads 2, which are the positions checked
  // below.
  tabsFor(true, true, false, true);
  tabs_->setNewsBadgeCount(3);
  tabs_->setAdsBadgeCount(0);
  EXPECT_EQ(tabs_->tabBar()->items()[1]->badgeValue, "3");
  EXPECT_EQ(tabs_->tabBar()->items()[2]->badgeValue, std::nullopt);
  // A badge that a count of 0 left empty can be filled again by a later count.
  tabs_->setAdsBadgeCount(12);
  EXPECT_EQ(tabs_->tabBar()->items()[2]->badgeValue, "12");
}

TEST_F(ZuOrganisationTabBarControllerTest, ItTurnsWithTheDeviceOnlyWhenTheEditionAutorotates) {
  tabsFor(true, true, false, true);
  EXPECT_FALSE(tabs_->shouldAutorotate());
  EXPECT_EQ(tabs_->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
  // The setting changes while the bar is already loaded; the new answers show that it is read at
  // each call and not kept from loading.
  bundle_.setVapraSetting({"GeneralSettings", "ShouldAutorotate"}, true);
  EXPECT_TRUE(tabs_->shouldAutorotate());
  EXPECT_EQ(tabs_->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAll) << "upside down too";
}

}  // namespace
