/*
 * Shows a menu of one to four tiles in a window and checks the number of its tile views and the
 * width of each. The menu subclass only turns a count into tiles, so the widths measured come from
 * the base class's layout.
 */
#include "editions/dashboard/KemDashboardMenuViewController.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

// The grid of tiles, two to a row, for any number of tiles.

namespace {

class CountedMenu : public KemDashboardMenuViewController {
 public:
  explicit CountedMenu(int count) : count_(count) {}
  Items getDashboardItems() const override {
    Items items;
    for (int i = 0; i < count_; ++i) {
      // dashboardItems takes a braced list, whose length is fixed in the source, so a variable
      // number of tiles is built one call at a time and joined.
      auto tile = dashboardItems({{i, "Tile " + std::to_string(i), "IconMenuInbox"}});
      items.insert(items.end(), tile.begin(), tile.end());
    }
    return items;
  }

 protected:
  bool hasHeader() const override { return false; }
  void openDashboardItem(const KemDashboardItem& /*item*/) override {}

 private:
  int count_;
};

TEST(KemDashboardMenuViewControllerTest, EveryTileIsHalfTheWidthWhateverTheirNumber) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  // Two columns leave three margins of 15: one at each side and one between. A screen 375 wide
  // gives (375 - 45) / 2 = 165.
  const CGFloat width = (UIScreen::mainScreen()->bounds().size.width - 3 * KemDashboardMenuViewController::kMargin) / 2;
  for (int count : {1, 2, 3, 4}) {
    SCOPED_TRACE(count);
    auto menu = std::make_shared<CountedMenu>(count);
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(std::make_shared<UINavigationController>(menu));
    window->makeKeyAndVisible();
    env.runUntilIdle();
    menu->view()->layoutIfNeeded();
    // A wrong count ends the test here; the loop below would pass unnoticed over an empty list.
    ASSERT_EQ(menu->dashboardViews().size(), static_cast<std::size_t>(count));
    for (const auto& tile : menu->dashboardViews()) EXPECT_EQ(tile->frame().width(), width);
  }
}

}  // namespace
