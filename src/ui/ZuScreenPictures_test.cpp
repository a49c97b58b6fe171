// Pictures of the base screens and standard views, written to the build
// folder's "screens" folder for people to look at (see the README), and the
// layout checks over the same screens.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuBadge.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuTableViewController.h"
#include "ui/ZuTableViewFooterView.h"
#include "ui/ZuViewController.h"

namespace {

std::string picturePath(const std::string& name) { return std::string(ZU_PICTURES_DIR) + "/" + name + ".png"; }

// A 38-point round icon, so that its tint shows in the picture.
UIImage roundIcon() {
  // Pixels, not points: at the scale of 2 given below, 76 pixels make 38 points.
  constexpr std::size_t kSide = 76;
  Bytes pixels(kSide * kSide * 4, 0);
  for (std::size_t y = 0; y < kSide; ++y) {
    for (std::size_t x = 0; x < kSide; ++x) {
      // The half moves the measure to the pixel's centre, which keeps the ring symmetric: columns
      // 37 and 38 lie at -0.5 and 0.5.
      const double dx = double(x) - kSide / 2.0 + 0.5;
      const double dy = double(y) - kSide / 2.0 + 0.5;
      const double d = std::hypot(dx, dy);
      // Makes a ring between the radii of 19 and 38 pixels. Only alpha is written; the colour
      // bytes stay 0, since the tint supplies the colour.
      if (d < kSide / 2.0 && d > kSide / 4.0) pixels[(y * kSide + x) * 4 + 3] = 0xff;
    }
  }
  return UIImage(kSide, kSide, std::move(pixels), 2);
}

// A launch image that fades from the brand red to black, top to bottom.
UIImage launchImage() {
  constexpr std::size_t kWidth = 32;
  constexpr std::size_t kHeight = 48;
  Bytes pixels(kWidth * kHeight * 4, 0xff);
  for (std::size_t y = 0; y < kHeight; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      // Multiplies before dividing, as whole numbers would otherwise round the fraction to 0 below
      // the first row. Red runs from 208 at the top to 208 * 1 / 48 = 4 in the last row.
      pixels[(y * kWidth + x) * 4] = static_cast<std::uint8_t>(0xd0 * (kHeight - y) / kHeight);
      pixels[(y * kWidth + x) * 4 + 1] = 0;
      pixels[(y * kWidth + x) * 4 + 2] = static_cast<std::uint8_t>(0x1b * (kHeight - y) / kHeight);
    }
  }
  return UIImage(kWidth, kHeight, std::move(pixels));
}

// A table of numbered messages whose row count a test can change. Set rows before the screen is
// pushed, so that the table's first load already sees the new count.
class Inbox : public ZuTableViewController {
 public:
  std::int64_t rows = 14;
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return rows; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Message");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "Message");
    // Texts and badge are set on new and reused cells alike, so a recycled cell does not keep what
    // an earlier row showed.
    cell->textLabel()->setText("Message " + std::to_string(indexPath.row + 1) + " from the field");
    cell->detailTextLabel()->setText("Received today");
    // Gives 0, 9, 18 and so on, so the badges cover one, two and three digits: the twelfth row has
    // 99 and the thirteenth 108.
    cell->setAccessoryView(std::make_shared<ZuBadge>(static_cast<std::int32_t>(indexPath.row * 9)));
    return cell;
  }
};

// Puts a navigation controller with a plain home screen in a 320 by 480 window. The tests push
// their screen on top of home, so the bar is drawn as for a pushed screen. Bar colours and images
// are registered before the window becomes visible.
class ZuScreenPicturesTest : public ::testing::Test {
 protected:
  ZuScreenPicturesTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("IconNoFile", roundIcon());
    catalog_->setImageNamed("LaunchImage", launchImage());
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "d0021b");
    bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "ffffff");
    home_->setTitle("Home");
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // A failed assertion here returns only from this helper: the failure is recorded and the test
  // carries on with its layout checks.
  void writePicture(const std::string& name) { ASSERT_TRUE(ZuUIDriver::writeScreenPNG(picturePath(name))); }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ZuViewController> home_ = std::make_shared<ZuViewController>();
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(home_);
};

// The table fills the whole window, and its content is moved down instead: 20 points of status bar
// and 44 of navigation bar give the inset of 64. At rest the offset is therefore -64, and the
// first label, 4 points down in its row, lies at 68 in the window.
TEST_F(ZuScreenPicturesTest, PushedTableScreenBeginsBelowTheBars) {
  auto inbox = std::make_shared<Inbox>();
  inbox->setTitle("Inbox");
  navigation_->pushViewControllerAnimated(inbox, false);
  writePicture("pushed-table");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  auto table = inbox->tableView();
  EXPECT_EQ(table->frame(), (CGRect{0, 0, 320, 480}));  // under the translucent bar
  EXPECT_EQ(table->contentInset().top, 64);
  EXPECT_EQ(table->contentOffset().y, -64);
  EXPECT_EQ(ZuUIDriver::findViewWithText("Message 1 from the field")->convertRectToView({0, 0, 1, 1}, nullptr),
            (CGRect{15, 64 + 4, 1, 1}));
}

// Proves that the checker reports a real overlap, so that the empty results in the other tests
// mean something.
TEST_F(ZuScreenPicturesTest, LayoutChecksFindATableThatStartsUnderTheBar) {
  // As every pushed table did before screens were inset for the bars.
  auto inbox = std::make_shared<Inbox>();
  // Without the inset the first row begins at y 0, under both bars.
  inbox->setAutomaticallyAdjustsScrollViewInsets(false);
  inbox->setTitle("Inbox");
  navigation_->pushViewControllerAnimated(inbox, false);
  writePicture("pushed-table-under-the-bar");
  // A view that meets both bars is listed once, under the status bar: the first text runs from 4
  // to 25. Rows are 44 points apart, so the second row's title is at 48, while its detail text, at
  // 44 + 25 = 69, is clear of the bars' end at 64 and not listed.
  EXPECT_EQ(ZuLayoutCheck::viewsUnderBars(*window_),
            "UILabel {15, 4, 256, 21} \"Message 1 from the field\" lies under the status bar\n"
            "UILabel {15, 25, 256, 15} \"Received today\" lies under UINavigationBar {0, 20, 320, 44}\n"
            "UILabel {292, 11, 22, 22} \"0\" lies under the status bar\n"
            "UILabel {15, 48, 256, 21} \"Message 2 from the field\" lies under UINavigationBar {0, 20, 320, 44}\n"
            "UILabel {292, 55, 22, 22} \"9\" lies under UINavigationBar {0, 20, 320, 44}\n");
}

TEST_F(ZuScreenPicturesTest, StandardViewsOnABaseScreen) {
  auto screen = std::make_shared<ZuViewController>();
  screen->setTitle("Standard views");
  navigation_->pushViewControllerAnimated(screen, false);
  auto view = screen->view();
  view->setBackgroundColor(KemColor::defaultBackgroundColor());
  // Placed at 64 by hand, where the bars end, because a plain view has no content inset to move
  // its subviews down.
  view->addSubview(std::make_shared<ZuNoItemsView>(CGRect{0, 64, 320, 134}, "No items"));
  CGFloat x = 15;
  // The last one inverted, as the dashboard tiles show theirs.
  for (auto badge : {std::make_shared<ZuBadge>(1), std::make_shared<ZuBadge>(12), std::make_shared<ZuBadge>(100),
                     std::make_shared<ZuBadge>(5, true)}) {
    badge->setOrigin({x, 220});
    view->addSubview(badge);
    // Badges differ in width with their number, so each starts 10 points after the end of the one
    // before.
    x += badge->width() + 10;
  }
  view->addSubview(
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 250, 320, 5}, "Kept for 30 days.", NSTextAlignment::Center));
  auto loading = ZuLoadingView::loadingViewWithFrameLoadingDescription(CGRect{60, 340, 200, 100}, "Loading");
  view->addSubview(loading);
  loading->show();
  writePicture("standard-views");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
}

TEST_F(ZuScreenPicturesTest, EmptyListAndFullScreenLoading) {
  auto inbox = std::make_shared<Inbox>();
  // Set before the push, so that the table is empty from its first load.
  inbox->rows = 0;
  inbox->setTitle("Outbox");
  navigation_->pushViewControllerAnimated(inbox, false);
  auto table = inbox->tableView();
  // As the table's header, the empty view begins where the bars end.
  table->setTableHeaderView(std::make_shared<ZuNoItemsView>(CGRect{0, 0, 320, 134}, "Nothing waits to be sent"));
  // The same footer view as on the base screen, here placed by the table below the header, as
  // there are no rows between them.
  table->setTableFooterView(
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, 320, 5}, "Sent items are kept for 30 days."));
  writePicture("empty-list");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  auto loading = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(window_->bounds(), inbox, true);
  // Added to the window after the root view, not to the inbox, so it lies over the navigation bar
  // as well.
  window_->addSubview(loading);
  loading->show();
  loading->setProgress(0.43f);
  // Lets work that is already due finish before the picture is taken.
  env_.runUntilIdle();
  writePicture("loading-full-screen");
}

}  // namespace
