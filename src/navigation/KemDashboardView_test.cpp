/*
 * Checks the dashboard tiles in a key window 320 by 480, from item to views, taps, badges and
 * corner shapes. The fixture installs a screen and an image catalogue before a test creates tiles,
 * since a tile looks up its image at creation. Frames and corners are read after layoutIfNeeded,
 * and the button-style tile's badge after runUntilIdle, as its count is queued. The last test also
 * writes the screen with its column and row of tiles as a picture and runs the layout check over
 * the window.
 */
#include "navigation/KemDashboardView.h"

#include <gtest/gtest.h>

#include "navigation/KemDashboardItemView.h"
#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuBadge.h"

namespace {

// The title doubles as the item's id, and the unread indicator stays off.
std::shared_ptr<KemDashboardItem> tileItem(const std::string& title, const std::string& image, bool tint = true) {
  return KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColor(
      title, title, image, 0, tint);
}

// "none", or the rounded corners of the mask and whether the strip shows.
std::string cornerShape(const KemDashboardView& tile) {
  std::string out = "radius=" + std::to_string(static_cast<int>(tile.layer()->cornerRadius()));
  // No mask, or one that is not a shape layer, gives null and leaves the mask part out.
  const auto* mask = dynamic_cast<const CAShapeLayer*>(tile.mainView()->layer()->mask().get());
  // The number is the corner bits added up: 1 and 2 for the top pair make 3, 4 and 8 for the
  // bottom pair make 12.
  if (mask && mask->path()) out += " mask=" + std::to_string(mask->path()->corners);
  if (!tile.cornerStripView()->isHidden()) {
    out += " strip at " + std::to_string(static_cast<int>(tile.cornerStripView()->frame().origin.y));
  }
  return out;
}

class KemDashboardViewTest : public ::testing::Test {
 protected:
  KemDashboardViewTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    UIAssetCatalog::setMainCatalog(catalog);
    window_->setBackgroundColor(KemColor::defaultBackgroundColor());
    window_->makeKeyAndVisible();
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // Members are built before the constructor body, so the window exists by the time it is made
  // key; being last, it is destroyed first.
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(KemDashboardViewTest, ATileShowsItsItemAndHandsItToTheBlockWhenTapped) {
  auto item = KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
      "files", "Files", "FileIconFolder", 4);
  EXPECT_TRUE(item->shouldUpdateImageColor);
  EXPECT_FALSE(item->showUnreadItemIndicator);
  std::vector<std::string> selected;
  auto tinted = KemDashboardView::initWithFrameDashboardItemOnSelected(
      {16, 40, 288, 56}, item, [&selected](const auto& chosen) { selected.push_back(chosen->dashboardItemId); });
  // Has neither item nor block, so the onSelect call below covers a tile without either.
  auto ownColours = KemDashboardView::initWithFrame({16, 100, 288, 56});
  auto bare = KemDashboardView::initWithFrameDashboardItemOnSelected({16, 160, 288, 56}, tileItem("Bare", ""), nullptr);
  for (const auto& tile : {tinted, ownColours, bare}) window_->addSubview(tile);
  // Gives the tiles' contents their frames before the taps below.
  window_->layoutIfNeeded();

  EXPECT_EQ(tinted->titleLabel()->text(), "Files");
  EXPECT_EQ(tinted->imageView()->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(*tinted->imageView()->tintColor(), *KemColor::grayTextColor());
  EXPECT_FALSE(bare->imageView()->image()) << "an empty image name shows no image";
  EXPECT_EQ(tinted->layer()->shadowOpacity(), 0.1f);
  ASSERT_TRUE(ZuUIDriver::tap(tinted->mainView()));
  ASSERT_TRUE(ZuUIDriver::tap(bare->mainView())) << "no block: nothing happens";
  ownColours->onSelect();
  // One entry only: the tiles without a block added nothing.
  EXPECT_EQ(selected, std::vector<std::string>{"files"});

  // Not added to the window: the tint is settled at creation and needs no layout pass.
  auto untinted = KemDashboardView::initWithFrameDashboardItemOnSelected(
      {16, 220, 288, 56}, tileItem("Own", "FileIconFolder", false), nullptr);
  EXPECT_NE(untinted->imageView()->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate)
      << "the item keeps the image's own colours";
}

TEST_F(KemDashboardViewTest, TheCountBadgeCollapsesAtZeroAndIsNeverDoubled) {
  auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected({16, 40, 288, 56}, tileItem("Inbox", ""), nullptr);
  window_->addSubview(tile);
  // The order matters: 5, 0 and -1 check the collapse, and 7 right after 5 checks that a new badge
  // replaces a standing one.
  for (const auto& [count, badges, wide] : {std::tuple{5, 1u, true}, std::tuple{0, 0u, false},
                                            std::tuple{-1, 0u, false}, std::tuple{5, 1u, true}, std::tuple{7, 1u, true}}) {
    SCOPED_TRACE(count);
    tile->setUnreadItemCount(count);
    window_->layoutIfNeeded();
    EXPECT_EQ(tile->badgeContainerView()->subviews().size(), badges);
    EXPECT_EQ(tile->badgeContainerViewWidthConstraint()->constant() > 0, wide);
    // Read after the layout pass, which turns the new constant into a frame.
    EXPECT_EQ(tile->badgeContainerView()->frame().size.width, tile->badgeContainerViewWidthConstraint()->constant());
  }
  // The last count was 7, so the title is checked against an expanded container.
  EXPECT_LE(tile->titleLabel()->frame().maxX(), tile->badgeContainerView()->frame().minX());
}

TEST_F(KemDashboardViewTest, AColumnOfTilesReadsAsOneRoundedGroup) {
  std::vector<std::shared_ptr<KemDashboardView>> column;
  const char* titles[] = {"News", "Files", "Settings", "Alone"};
  const std::int32_t modes[] = {1, 0, 2, 3};
  // Tops fall at 40, 96, 152 and, with the gap of 20, 228; at 56 high the first three touch.
  for (std::size_t i = 0; i < 4; ++i) {
    // The first three touch as one group; the last stands alone below them.
    auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected(
        {16, 40 + 56.0 * static_cast<double>(i) + (i == 3 ? 20 : 0), 288, 56}, tileItem(titles[i], "FileIconFolder"),
        nullptr);
    tile->setRoundedCorners(modes[i]);
    window_->addSubview(tile);
    column.push_back(tile);
  }
  column[1]->setUnreadItemCount(12);
  // The button-style tiles of a row, one with a badge.
  std::vector<std::shared_ptr<KemDashboardItemView>> row;
  // Tiles 92 wide start at 16, 114 and 212, which leaves gaps of 6. Their items ask for no tint,
  // which the always-tinted check below relies on.
  for (int i = 0; i < 3; ++i) {
    auto tile = KemDashboardItemView::initWithFrameDashboardItemOnSelected(
        {16 + 98.0 * i, 300, 92, 100}, tileItem(titles[i], "FileIconFolder", false), nullptr);
    window_->addSubview(tile);
    row.push_back(tile);
  }
  row[2]->updateBadgeWithUnreadCount(3);
  EXPECT_TRUE(row[2]->dashboardItemBadgeBackgroundView()->isHidden()) << "the badge waits for the main loop";
  // Loop first, layout second: the queued task adds the badge that the layout pass then places.
  env_.runUntilIdle();
  window_->layoutIfNeeded();

  // 53 is the height of 56 less the corner radius of 3.
  EXPECT_EQ(cornerShape(*column[0]), "radius=0 mask=3 strip at 53");
  EXPECT_EQ(cornerShape(*column[1]), "radius=0");
  EXPECT_EQ(cornerShape(*column[2]), "radius=0 mask=12 strip at 0");
  EXPECT_EQ(cornerShape(*column[3]), "radius=3");
  EXPECT_EQ(*column[0]->backgroundColor(), *UIColor::clearColor());
  column[0]->setRoundedCorners(0);
  window_->layoutIfNeeded();
  EXPECT_EQ(cornerShape(*column[0]), "radius=0") << "a tile moved to the middle loses its old corners";
  // Restores the rounded group for the picture.
  column[0]->setRoundedCorners(1);

  EXPECT_EQ(*row[0]->dashboardItemImageView()->tintColor(), *KemColor::appMenuButtonForegroundColor())
      << "always tinted, whatever the item says";
  EXPECT_EQ(row[0]->dashboardItemImageView()->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(row[0]->dashboardItemTitleLabel()->text(), "News");
  ASSERT_EQ(row[2]->dashboardItemBadgeBackgroundView()->subviews().size(), 1u);
  // A count of 0 removes the badge but leaves its holder shown.
  row[2]->updateBadgeWithUnreadCount(0);
  env_.runUntilIdle();
  EXPECT_FALSE(row[2]->dashboardItemBadgeBackgroundView()->isHidden());
  EXPECT_TRUE(row[2]->dashboardItemBadgeBackgroundView()->subviews().empty());
  // Brings the badge back for the picture.
  row[2]->updateBadgeWithUnreadCount(3);
  env_.runUntilIdle();

  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/dashboard-tiles.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
}

}  // namespace
