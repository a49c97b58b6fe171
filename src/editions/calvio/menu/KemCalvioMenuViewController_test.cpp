#include "editions/calvio/menu/KemCalvioMenuViewController.h"

#include <set>

#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "editions/calvio/menu/KemCalvioDashboardItemView.h"
#include "files/screens/ZuSharingViewController.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "ui/ZuBadge.h"

namespace {

const char* const kRootFolderId = "{00000000-0000-0000-0000-000000000001}";

// The menu over an organisation with a shared-files and a contact-persons
// folder but no knowledge base, on the demo organisation's server.
class KemCalvioMenuViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("SBQueryByRule", [] { return std::make_shared<ZuLokariQueryByRuleViewController>(); });
    main->addSceneWithIdentifier("SBCustomFolder", [] { return std::make_shared<ZuOrganisationNews>(); });
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationCustomFolders = ZuOrganisation::CustomFolders{
        {"FileSharing", "{F-SHARED}"}, {"ContactPersons", "{00000000-0000-0000-0000-000000000002}"}};
    ZuVariables::setSelectedOrganisation(organisation);
  }

  std::shared_ptr<KemCalvioMenuViewController> showMenu(std::int32_t menuType) {
    menu_ = std::make_shared<KemCalvioMenuViewController>();
    menu_->setMenuType(menuType);
    navigation_ = show(menu_);
    return menu_;
  }

  // The tile of that title.
  std::shared_ptr<KemDashboardItemView> tile(const std::string& title) const {
    for (const auto& view : menu_->dashboardViews()) {
      if (view->dashboardItem()->dashboardItemTitle == title) return view;
    }
    ADD_FAILURE() << "no tile " << title;
    return nullptr;
  }

  // Taps the tile and runs what is due; the screens on the stack after it.
  std::size_t tapTile(const std::string& title) {
    EXPECT_TRUE(ZuUIDriver::tap(tile(title)->dashboardItemButton()));
    env_.runUntilIdle();
    return navigation_->viewControllers().size();
  }

  // The badge's text, "" without one.
  static std::string badgeText(const KemDashboardItemView& view) {
    const auto badges = view.dashboardItemBadgeBackgroundView()->subviews();
    if (badges.empty()) return "";
    auto label = std::dynamic_pointer_cast<UILabel>(ZuUIDriver::findView(
        [](const UIView& candidate) { return dynamic_cast<const UILabel*>(&candidate) != nullptr; }, badges.front()));
    return label ? label->text() : "?";
  }

  std::shared_ptr<KemCalvioMenuViewController> menu_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemCalvioMenuViewControllerTest, TheTilesFollowTheMenuTypeAndTheExactApplicationCode) {
  struct Case {
    std::int32_t menuType;
    const char* code;
    std::string titles;  // type:title, "*" when it counts unread items
  };
  const Case cases[] = {
      {1, "KEMW",
       "13:SideMenuRowMyVacancyReplies* 14:SideMenuRowAllReplies* 2:SideMenuRowGatherings* 6:Messages* "
       "15:SideMenuRowKnowledgeBase 16:SideMenuRowContactPersons 17:SideMenuRowFiles"},
      {1, "Demo", "13:SideMenuRowMyVacancyReplies 14:SideMenuRowAllReplies 2:SideMenuRowGatherings* 6:Messages*"},
      {0, "VXB",
       "0:SideMenuRowVacancies* 8:SideMenuRowApplicationTips 1:SideMenuRowActivities* 3:SideMenuRowTeams 5:Messages* "
       "7:SideMenuRowPayments 9:SideMenuRowFAQ 10:SideMenuRowContact"},
      {0, "vxb",
       "0:SideMenuRowVacancies* 1:SideMenuRowGatherings* 3:SideMenuRowTeams 5:Messages* 7:SideMenuRowPayments "
       "9:SideMenuRowFAQ 10:SideMenuRowContact"},
      {0, "QZM",
       "0:SideMenuRowVacancies* 1:SideMenuRowGatherings* 5:Messages* 7:SideMenuRowPayments "
       "22:SideMenuRowWorkAppointments 23:SideMenuRowUsefulLinks 9:SideMenuRowFAQ 10:SideMenuRowContact"},
      {0, "XQJF",
       "0:SideMenuRowOnTheWayToWork* 1:SideMenuRowGatheringsAndEvents* 5:Messages* 9:SideMenuRowFAQ "
       "4:SideMenuRowServices 8:SideMenuRowApplicationTips 10:SideMenuRowContact"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.menuType) + " " + c.code);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", c.code);
    auto menu = std::make_shared<KemCalvioMenuViewController>();
    menu->setMenuType(c.menuType);
    std::string titles;
    std::set<std::string> ids;
    for (const auto& item : menu->getDashboardItems()) {
      titles += (titles.empty() ? "" : " ") + std::to_string(item->dashboardItemType) + ":" + item->dashboardItemTitle +
                (item->showUnreadItemIndicator ? "*" : "");
      EXPECT_TRUE(item->shouldUpdateImageColor);
      ids.insert(item->dashboardItemId);
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(ids.size(), menu->getDashboardItems().size()) << "each tile its own id";
    EXPECT_NE(menu->getDashboardItems().front()->dashboardItemId, *ids.begin()) << "new ids on every call";
  }
}

TEST_F(KemCalvioMenuViewControllerTest, TilesFillTwoColumnsAndAnOddLastTileKeepsTheLeftColumnsWidth) {
  // Titles of a tile's length, which the keys are not.
  for (const char* key : {"SideMenuRowMyVacancyReplies", "SideMenuRowKnowledgeBase", "SideMenuRowContactPersons",
                          "SideMenuRowApplicationTips"}) {
    bundle_.setLocalizedString(key, "Tile title");
  }
  for (const std::int32_t menuType : {1, 0}) {
    SCOPED_TRACE(menuType);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", menuType == 1 ? "KEMW" : "VXB");
    showMenu(menuType);
    menu_->view()->layoutIfNeeded();
    const auto& tiles = menu_->dashboardViews();
    ASSERT_EQ(tiles.size(), menuType == 1 ? 7u : 8u);
    const CGFloat width = (UIScreen::mainScreen()->bounds().size.width - 45) / 2;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      SCOPED_TRACE(i);
      const CGRect frame = tiles[i]->frame();
      EXPECT_EQ(frame.origin.x, i % 2 == 0 ? 15 : 30 + width);
      EXPECT_EQ(frame.origin.y, 15 + static_cast<CGFloat>(i / 2) * 105);
      EXPECT_EQ(frame.size.width, width);
      EXPECT_EQ(frame.size.height, 90);
    }
    const CGRect last = tiles.back()->frame();
    EXPECT_EQ(menu_->menuItemsScrollView()->contentSize().height, last.origin.y + last.size.height + 15)
        << "the content ends 15 points below the last row";
    EXPECT_EQ(ZuLayoutCheck::problems(*UIApplication::sharedApplication()->keyWindow()), "");
    EXPECT_TRUE(navigation_->isNavigationBarHidden()) << "the menu goes without the bar";
  }
}

TEST_F(KemCalvioMenuViewControllerTest, TwoQuickTapsOpenOneScreenAndTheMenuShownAgainTakesTheNext) {
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "KEMW");
  showMenu(1);
  ASSERT_TRUE(ZuUIDriver::tap(tile("SideMenuRowGatherings")->dashboardItemButton()));
  tile("Messages")->onSelect();  // before the first screen is in place
  env_.runUntilIdle();
  ASSERT_EQ(navigation_->viewControllers().size(), 2u) << "the second tap waits for the menu";
  auto list = std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(navigation_->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->ruleCode(), "QueryPrivateCalendar");
  EXPECT_EQ(list->title(), "SideMenuRowGatherings");
  EXPECT_FALSE(navigation_->isNavigationBarHidden()) << "the bar comes back with the pushed screen";

  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());
  EXPECT_EQ(tapTile("Messages"), 2u);
  list = std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(navigation_->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->ruleCode(), "QueryPrivateInbox");
}

TEST_F(KemCalvioMenuViewControllerTest, WhatTheOrganisationLacksOpensNothingAndFreesTheGuard) {
  bool listed = false;
  ZuStatic::lokari()->getFolderDocumentManager()->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      2, {}, {}, [&](const auto&, const auto&, const auto&) { listed = true; });
  ASSERT_TRUE(waitFor([&] { return listed; })) << "the store knows the root folder";
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "KEMW");
  showMenu(1);
  EXPECT_EQ(tapTile("SideMenuRowKnowledgeBase"), 1u) << "no knowledge-base folder";
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());

  EXPECT_EQ(tapTile("SideMenuRowContactPersons"), 2u);
  auto folder = std::dynamic_pointer_cast<ZuOrganisationNews>(navigation_->topViewController());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->folderId(), "{00000000-0000-0000-0000-000000000002}");
  EXPECT_EQ(folder->documentTagsDocumentTypeCode(), "ContactPerson");
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_EQ(tapTile("SideMenuRowFiles"), 2u);
  auto files = std::dynamic_pointer_cast<ZuSharingViewController>(navigation_->topViewController());
  ASSERT_TRUE(files);
  EXPECT_EQ(files->folderDocumentObjectId(), "{F-SHARED}");
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // A build whose storyboard lacks the folder scene opens nothing.
  UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier("SBCustomFolder", nullptr);
  EXPECT_EQ(tapTile("SideMenuRowContactPersons"), 1u);
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());

  // The client menu's contact tile: a "Root" folder without a "Contact"
  // document, then with one.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
  showMenu(0);
  EXPECT_EQ(tapTile("SideMenuRowContact"), 1u);
  EXPECT_FALSE(menu_->hasSelectedDashboardItem());
  auto contact = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000c7}", "Contact", kRootFolderId, "",
                                              "Contact", "Info", 1, std::chrono::system_clock::time_point{},
                                              ZuDocument::Topics{}, 2);
  ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(contact, kRootFolderId);
  EXPECT_EQ(tapTile("SideMenuRowContact"), 2u);
  EXPECT_TRUE(menu_->hasSelectedDashboardItem());
}

TEST_F(KemCalvioMenuViewControllerTest, ABadgeShowsTheCountUpToTheMaximumAndGoesAtZero) {
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "KEMW");
  showMenu(1);
  auto view = tile("SideMenuRowKnowledgeBase");  // counts nothing of its own
  struct Case {
    std::int32_t count;
    std::string shown;
  };
  for (const auto& c : {Case{5, "5"}, Case{0, ""}, Case{150, "99+"}, Case{99, "99"}, Case{-1, ""}}) {
    SCOPED_TRACE(c.count);
    view->updateBadgeWithUnreadCount(c.count);
    env_.runUntilIdle();
    EXPECT_EQ(badgeText(*view), c.shown);
    EXPECT_FALSE(view->dashboardItemBadgeBackgroundView()->isHidden());
  }
  std::weak_ptr<KemDashboardItemView> gone = view;
  view->updateBadgeWithUnreadCount(3);
  menu_.reset();
  navigation_.reset();
  view.reset();
  delegate_->window_.reset();
  env_.runUntilIdle();
  EXPECT_TRUE(gone.expired()) << "a count for a tile that is gone is dropped";
}

// A log-off selects the organisation again without the user's folders, and
// the menu built then counts no vacancies: once the folders are back
// ("refreshMenu"), the shown menu counts again, without being left first.
TEST_F(KemCalvioMenuViewControllerTest, TheMenuCountsAgainWhenTheFoldersAreBack) {
  auto folders = ZuStatic::lokari()->getFolderDocumentManager();
  folders->queryFoldersWithLanguages({});
  const std::string vacanciesFolder = "{00000000-0000-0000-0000-0000000000c1}";
  ASSERT_TRUE(waitFor([&] { return folders->getFolderInfoForFolderWithId(vacanciesFolder) != nullptr; }));
  showMenu(0);
  auto vacancies = tile("SideMenuRowVacancies");
  env_.runUntilIdle();
  EXPECT_EQ(badgeText(*vacancies), "") << "no vacancies folder yet";
  ZuVariables::getSelectedOrganisation()->organisationCustomFolders->push_back({"Vacatures", vacanciesFolder});
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  EXPECT_TRUE(waitFor([&] { return badgeText(*vacancies) == "3"; })) << badgeText(*vacancies);
}

}  // namespace
