// Where a screen's content begins under the status bar and a navigation bar.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/uikit/SFSafariViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDocumentInteractionController.h"
#include "platform/uikit/UIDocumentPickerViewController.h"
#include "platform/uikit/UIImagePickerController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Each test gets a fresh 320 by 480 window that is already showing a navigation controller with
// one plain root screen. Tests push their own screens on top and read back where these were
// placed.
class UIViewControllerBarsTest : public ::testing::Test {
 protected:
  UIViewControllerBarsTest() {
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // "frame inset guide" of the screen's view after pushing it.
  std::string placed(const std::shared_ptr<UIViewController>& screen) {
    // The push is not animated, so the screen is in its place without any wait on the clock. The
    // layout pass then settles frame, inset and offset before they are read.
    navigation_->pushViewControllerAnimated(screen, false);
    window_->layoutIfNeeded();
    // The cast tells the two kinds of screen apart: a table's view is a scroll view and reports
    // inset and offset, while a plain view gives "inset=-" and no offset. Values are cut to whole
    // points by int().
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(screen->view());
    return NSStringFromCGRect(screen->view()->frame()) + " inset=" +
           (scroll ? std::to_string(int(scroll->contentInsetTop())) +
                         " offset=" + std::to_string(int(scroll->contentOffsetY()))
                   : "-") +
           " guide=" + std::to_string(int(screen->topLayoutGuideLength()));
  }

  // Declared first, so it is built before the window and the navigation controller and destroyed
  // after them. Keep that order when adding members.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UINavigationController> navigation_ =
      std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
};

// The numbers come from a status bar of 20 points and a navigation bar of 44, so the bars end at
// 64. A view that begins below them keeps 480 - 64 = 416 points of height and has nothing left to
// inset, hence its guide of 0. A view that runs under them keeps the full 480 and learns the 64
// through its inset or its guide.
TEST_F(UIViewControllerBarsTest, ContentBeginsBelowTheBars) {
  struct Row {
    const char* name;
    std::function<void(UIViewController&, UINavigationController&)> set;
    bool table;
    const char* placed;
  };
  const Row rows[] = {
      {"a table under the translucent bar is inset", [](UIViewController&, UINavigationController&) {}, true,
       "{0, 0, 320, 480} inset=64 offset=-64 guide=64"},
      {"a plain view under it learns where the bars end", [](UIViewController&, UINavigationController&) {}, false,
       "{0, 0, 320, 480} inset=- guide=64"},
      {"a table that does not adjust stays under the bar",
       [](UIViewController& s, UINavigationController&) { s.setAutomaticallyAdjustsScrollViewInsets(false); }, true,
       "{0, 0, 320, 480} inset=0 offset=0 guide=64"},
      {"an opaque bar: the view begins below it",
       [](UIViewController&, UINavigationController& n) { n.navigationBar()->setTranslucent(false); }, true,
       "{0, 64, 320, 416} inset=0 offset=0 guide=0"},
      {"an opaque bar the screen extends under",
       [](UIViewController& s, UINavigationController& n) {
         n.navigationBar()->setTranslucent(false);
         // The opaque bar alone would push the view down to 64, as in the row before. This flag
         // brings back the full-height frame with the inset of 64.
         s.setExtendedLayoutIncludesOpaqueBars(true);
       },
       true, "{0, 0, 320, 480} inset=64 offset=-64 guide=64"},
      {"no top edge under bars",
       [](UIViewController& s, UINavigationController&) { s.setEdgesForExtendedLayout(UIRectEdgeNone); }, true,
       "{0, 64, 320, 416} inset=0 offset=0 guide=0"},
      {"a hidden bar leaves the status bar",
       [](UIViewController&, UINavigationController& n) { n.setNavigationBarHidden(true); }, true,
       "{0, 0, 320, 480} inset=20 offset=-20 guide=20"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one navigation controller, so each starts again from the root with a visible,
    // translucent bar. Without this the opaque bar of one row would carry over into the next.
    navigation_->popToRootViewControllerAnimated(false);
    navigation_->setNavigationBarHidden(false);
    navigation_->navigationBar()->setTranslucent(true);
    std::shared_ptr<UIViewController> screen =
        row.table ? std::make_shared<UITableViewController>() : std::make_shared<UIViewController>();
    // The row's settings go in before the push, so they already hold when the container places the
    // screen for the first time.
    row.set(*screen, *navigation_);
    EXPECT_EQ(placed(screen), row.placed);
  }
}

// A table is at rest when its offset is minus its top inset, here -64. Hiding the bar shrinks the
// inset from 64 to 20 and a resting table follows to -20. Once scrolled to 100 it gets the new
// inset but keeps its offset.
TEST_F(UIViewControllerBarsTest, ShowingAndHidingTheBarMovesOnlyATableAtRest) {
  auto table = std::make_shared<UITableViewController>();
  EXPECT_EQ(placed(table), "{0, 0, 320, 480} inset=64 offset=-64 guide=64");
  navigation_->setNavigationBarHidden(true);
  window_->layoutIfNeeded();
  EXPECT_EQ(table->tableView()->contentOffset().y, -20);
  table->tableView()->setContentOffset({0, 100});  // scrolled: stays where the person left it
  navigation_->setNavigationBarHidden(false);
  window_->layoutIfNeeded();
  // The inset returns to 64 even though the offset is left alone: the two are adjusted separately.
  EXPECT_EQ(table->tableView()->contentInset().top, 64);
  EXPECT_EQ(table->tableView()->contentOffset().y, 100);
}

TEST_F(UIViewControllerBarsTest, AWindowsRootScreenBeginsBelowTheStatusBar) {
  auto table = std::make_shared<UITableViewController>();
  // This takes the place of the fixture's navigation controller as root, so just the 20 points of
  // the status bar count. The values are expected without a layoutIfNeeded() in between.
  window_->setRootViewController(table);
  EXPECT_EQ(table->tableView()->frame(), (CGRect{0, 0, 320, 480}));
  EXPECT_EQ(table->tableView()->contentInset().top, 20);
  EXPECT_EQ(table->topLayoutGuideLength(), 20);
}

// A screen that keeps the bounds its view had when it built its content.
class BuildingScreen : public UIViewController {
 public:
  // The bounds are copied at load time, so a later resize of the view cannot hide that it was
  // built at the wrong size. Until the view loads, builtIn stays all zero.
  void viewDidLoad() override { builtIn = view()->bounds(); }
  CGRect builtIn{};
};

// What a screen builds from its bounds as its view loads fits the place its
// container gives it: below an opaque bar, and above a tab bar, so that no
// foot of it lies under the tabs.
TEST_F(UIViewControllerBarsTest, AScreenBuildsInThePlaceItsContainerGivesIt) {
  navigation_->navigationBar()->setTranslucent(false);
  auto pushed = std::make_shared<BuildingScreen>();
  navigation_->pushViewControllerAnimated(pushed, false);
  // The height is 480 - 64 = 416. A container that sized the view after loading it would leave
  // another value here.
  EXPECT_EQ(pushed->builtIn, (CGRect{0, 0, 320, 416}));

  auto first = std::make_shared<BuildingScreen>();
  auto second = std::make_shared<BuildingScreen>();
  auto tabs = std::make_shared<UITabBarController>();
  tabs->setViewControllers({first, second});
  // The tab controller sits inside the navigation controller, so both take their share: the opaque
  // bar leaves 416 points and the tab bar then takes its own height off the foot.
  navigation_->pushViewControllerAnimated(tabs, false);
  window_->layoutIfNeeded();
  EXPECT_EQ(first->builtIn, (CGRect{0, 0, 320, 416 - UITabBar::kHeight}));
  // A tab's screen is not loaded until it is selected, so the second one has built nothing yet.
  EXPECT_FALSE(second->isViewLoaded());
  // Selecting the tab loads its screen, and the bounds must already be right at that moment, with
  // no layout pass asked for.
  tabs->setSelectedIndex(1);
  EXPECT_EQ(second->builtIn, (CGRect{0, 0, 320, 416 - UITabBar::kHeight}));
  EXPECT_EQ(second->view()->frame(), (CGRect{0, 0, 320, 416 - UITabBar::kHeight}));
}

// Presents the file preview from the screen it was given.
class PresentingPreviewDelegate : public UIDocumentInteractionControllerDelegate {
 public:
  // The delegate shares ownership of the presenter and answers with it for whichever controller
  // asks.
  explicit PresentingPreviewDelegate(std::shared_ptr<UIViewController> presenter) : presenter_(std::move(presenter)) {}
  std::shared_ptr<UIViewController> documentInteractionControllerViewControllerForPreview(
      UIDocumentInteractionController&) override {
    return presenter_;
  }

 private:
  std::shared_ptr<UIViewController> presenter_;
};

// The screens the toolkit presents on its own carry a bar under the status
// bar with their title and the item that closes them, their content below it.
TEST(UIPresentedScreenBarsTest, EachPresentedStandInHasItsBarAndItsCloseItem) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto root = std::make_shared<UIViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  const std::string path = (home.path() / "Plan.txt").string();
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the preview opens it.
  std::ofstream(path) << "Floor two, room 4.";
  auto previewDelegate = std::make_shared<PresentingPreviewDelegate>(root);
  // Held outside the row's function, so the preview controller is still alive after present()
  // returns, while its screen is checked and closed.
  std::shared_ptr<UIDocumentInteractionController> preview;
  struct Row {
    const char* name;
    std::function<void()> present;
    const char* title;
    const char* close;
    const char* content;
  };
  // Each row presents one screen and names the title and closing item expected on its bar. A null
  // content skips the check of where the content begins.
  const Row rows[] = {
      {"file preview",
       [&] {
         preview = UIDocumentInteractionController::interactionControllerWithURL("file://" + path);
         preview->setName("Plan");
         preview->setDelegate(previewDelegate);
         preview->presentPreviewAnimated(false);
       },
       "Plan", "Done", "Floor two, room 4."},
      {"in-app browser",
       [&] {
         root->presentViewControllerAnimatedCompletion(
             std::make_shared<SFSafariViewController>("https://pay.example/p/1"), false, nullptr);
       },
       "pay.example/p/1", "Done", nullptr},
      {"photo picker",
       [&] { root->presentViewControllerAnimatedCompletion(std::make_shared<UIImagePickerController>(), false, nullptr); },
       "Photos", "Cancel", "Sample photo"},
      {"file picker",
       [&] {
         root->presentViewControllerAnimatedCompletion(
             std::make_shared<UIDocumentPickerViewController>(std::vector<std::string>{"public.content"},
                                                              UIDocumentPickerMode::Import),
             false, nullptr);
       },
       "Browse", "Cancel", nullptr},
  };
  // All rows present from the same root, so each screen has to be gone before the next row starts.
  // The check at the end of the loop body makes sure of that.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.present();
    auto shown = root->presentedViewController();
    ASSERT_TRUE(shown);
    window->layoutIfNeeded();
    std::shared_ptr<UINavigationBar> bar;
    // Only direct subviews of the presented view are searched, so a bar nested deeper would not be
    // found.
    for (const auto& view : shown->view()->subviews()) {
      if (auto found = std::dynamic_pointer_cast<UINavigationBar>(view)) bar = found;
    }
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (CGRect{0, UINavigationController::kStatusBarHeight, 320, UINavigationBar::kHeight}));
    ASSERT_TRUE(bar->topItem());
    EXPECT_EQ(bar->topItem()->title().value_or(""), row.title);
    if (row.content) {
      auto content = ZuUIDriver::findViewWithText(row.content);
      ASSERT_TRUE(content);
      // Converting to a null view gives window coordinates. The bar spans 20 to 64, so the content
      // may start at 64 or lower.
      EXPECT_GE(content->convertRectToView(content->bounds(), nullptr).minY(), bar->frame().maxY());
    }
    EXPECT_EQ(ZuLayoutCheck::problems(*window), "");
    ASSERT_TRUE(ZuUIDriver::tapText(row.close));
    // The picker leaves its dismissal to its delegate, here none.
    env.fastForwardBy(std::chrono::seconds(1));
    EXPECT_FALSE(root->presentedViewController());
  }
}

// Under an app's coloured bars the clock is light: a screen the toolkit
// presents keeps it on its own bar's colour, never on white.
TEST(UIPresentedScreenBarsTest, TheLightClockStandsOnEachPresentedStandInsBar) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  // The bar colour and the light status bar style are both set before the screens are made and
  // presented, so the screens start out with them.
  UINavigationBar::appearance()->setBarTintColor(UIColor::colorFromHex("1F3A93"));
  UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto root = std::make_shared<UIViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  // The array keeps each picker alive through its presentation and dismissal. Both are closed by
  // an item called "Cancel", which is why the loop can tap the same text for each.
  const std::pair<const char*, std::shared_ptr<UIViewController>> screens[] = {
      {"file picker", std::make_shared<UIDocumentPickerViewController>(std::vector<std::string>{"public.content"},
                                                                       UIDocumentPickerMode::Import)},
      {"photo picker", std::make_shared<UIImagePickerController>()},
  };
  for (const auto& [name, screen] : screens) {
    SCOPED_TRACE(name);
    root->presentViewControllerAnimatedCompletion(screen, false, nullptr);
    window->layoutIfNeeded();
    EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*window), "");
    ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
    // The dismissal gets a second of the environment's clock to finish before the root is asked
    // whether it still presents anything.
    env.fastForwardBy(std::chrono::seconds(1));
    EXPECT_FALSE(root->presentedViewController());
  }
}

}  // namespace
