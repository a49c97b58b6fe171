// The Vamo home's tiles: their colours by the build's application code, the
// large image, and the badge that each count answer replaces.

#include "editions/vamo/ZuVamoDashboardView.h"

#include "app/root/testing/ZuSignInTest.h"
#include "editions/vamo/ZuVamoDashboardItem.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "ui/ZuBadge.h"

namespace {

class ZuVamoDashboardViewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "123456");
    bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "abcdef");
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle-calvio/SharedImages");
    UIAssetCatalog::setMainCatalog(catalog);
  }

  static std::shared_ptr<ZuVamoDashboardView> tile(std::int32_t type, bool count, bool large) {
    return ZuVamoDashboardView::initWithFrameDashboardItemOnSelected(
        {15, 15, 150, 120},
        ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCountScaleImageToSize(
            "Vacancies", "ic_work_216pixels", type, count, large),
        nullptr);
  }

  static std::string hex(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }
};

TEST_F(ZuVamoDashboardViewTest, TheApplicationCodeChoosesTheColours) {
  const std::string bg = hex(UIColor::colorFromHex("123456"));
  const std::string fg = hex(UIColor::colorFromHex("abcdef"));
  const std::string white = hex(UIColor::whiteColor());
  const std::string item = hex(KemColor::defaultItemBackgroundColor());
  const std::string menu = hex(KemColor::appMenuForegroundColor());
  struct Row {
    const char* code;
    std::string border, background, foreground;
  };
  const Row rows[] = {{"QHRA", bg, white, fg}, {"KEMW", bg, bg, white},      {"KAZM", fg, fg, bg},
                      {"VELQ", fg, fg, bg},    {"JQV", item, item, menu},    {"Demo", bg, bg, fg},
                      {"kemw", bg, bg, fg}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", row.code);
    auto view = tile(2, false, false);
    EXPECT_EQ(hex(view->borderView()->backgroundColor()), row.border);
    EXPECT_EQ(hex(view->backgroundView()->backgroundColor()), row.background);
    EXPECT_EQ(hex(view->titleLabel()->textColor()), row.foreground);
    EXPECT_EQ(hex(view->imageView()->tintColor()), row.foreground) << "the image in the title's colour";
    EXPECT_EQ(view->titleLabel()->text(), "Vacancies");
  }
}

TEST_F(ZuVamoDashboardViewTest, ALargeImageTileShowsItsCountBesideTheLargeImage) {
  auto view = tile(4, true, true);
  EXPECT_TRUE(view->imageView()->isHidden());
  EXPECT_FALSE(view->largeImageView()->isHidden());
  view->updateBadgeWithUnreadCount(5);
  env_.runUntilIdle();
  ASSERT_EQ(view->largeImageBadgeContainerView()->subviews().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuBadge>(view->largeImageBadgeContainerView()->subviews()[0]));
  EXPECT_TRUE(view->badgeContainerView()->subviews().empty());
}

TEST_F(ZuVamoDashboardViewTest, EachCountReplacesTheBadgeAndZeroLeavesTheHolderEmpty) {
  auto view = tile(0, true, false);
  for (std::int32_t count : {5, 7}) {
    view->updateBadgeWithUnreadCount(count);
    env_.runUntilIdle();
    EXPECT_EQ(view->badgeContainerView()->subviews().size(), 1u) << "never two badges";
  }
  view->updateBadgeWithUnreadCount(0);
  env_.runUntilIdle();
  EXPECT_TRUE(view->badgeContainerView()->subviews().empty());
  EXPECT_FALSE(view->badgeContainerView()->isHidden());
}

TEST_F(ZuVamoDashboardViewTest, OnlyTheCountingTypesAskForACount) {
  ASSERT_TRUE(logOnAnonymously());
  // Only count queries: a request of the log-on may still arrive late.
  const auto before = demo_.receivedCount("QueryByRule");
  tile(2, true, false)->updateUnreadCount();
  tile(4, false, false)->updateUnreadCount();
  env_.runUntilIdle();
  auto counting = tile(4, true, false);
  ASSERT_TRUE(waitFor([&] { return demo_.receivedCount("QueryByRule") > before; }));
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("QueryByRule"), before + 1) << "a teams tile and a tile without a count ask nothing";
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("RuleCode")->value(), "QueryInbox");
}

TEST_F(ZuVamoDashboardViewTest, ATapHandsTheModelBack) {
  std::shared_ptr<ZuVamoDashboardItem> tapped;
  auto item = ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemType("FAQ", "", 7);
  auto view = ZuVamoDashboardView::initWithFrameDashboardItemOnSelected({0, 0, 100, 100}, item,
                                                                       [&](const auto& chosen) { tapped = chosen; });
  view->onSelect();
  EXPECT_EQ(tapped, item);
  auto empty = ZuVamoDashboardView::initWithFrame({0, 0, 100, 100});
  EXPECT_EQ(empty->titleLabel()->text(), "");
  EXPECT_FALSE(empty->imageView()->image());
}

// A person touches the tile anywhere, its title included: the tile's
// content lies on its tap target.
TEST_F(ZuVamoDashboardViewTest, TouchingTheTitleSelectsTheTile) {
  std::shared_ptr<ZuVamoDashboardItem> tapped;
  auto item = ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemType(
      "Questions", "ic_help_216pixels", 7);
  auto screen = std::make_shared<UIViewController>();
  show(screen);
  auto view = ZuVamoDashboardView::initWithFrameDashboardItemOnSelected({15, 15, 160, 130}, item,
                                                                       [&](const auto& chosen) { tapped = chosen; });
  screen->view()->addSubview(view);
  ASSERT_TRUE(ZuUIDriver::tapText("Questions"));
  EXPECT_EQ(tapped, item);
}

}  // namespace
