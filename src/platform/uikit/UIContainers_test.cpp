// The sliding container and the tab bar controller, as a person uses them:
// the drawer opens and closes, a segue replaces the top screen, a tapped tab
// asks its delegate and switches; the screens hear their appearances.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A screen that writes its appearances: "+" on did-appear, "-" on did-disappear.
class Witness : public UIViewController {
 public:
  // The title is set from name_, because the parameter has already been moved from.
  explicit Witness(std::string name, std::string& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
  void viewDidAppear(bool) override { log_ += "+" + name_; }
  void viewDidDisappear(bool) override { log_ += "-" + name_; }

 private:
  std::string name_;
  // Shared by the witnesses of a test, so one string shows the order of events across screens. It
  // must outlive the calls they get.
  std::string& log_;
};

// Gives each test its own window of 320 by 568 points, which the expected heights below rely on,
// and one log for its witnesses.
class UIContainersTest : public ::testing::Test {
 protected:
  // Runs the queued tasks to the end, so the checks after it see a settled screen. The loops below
  // call it again on the same window, where the new root takes the place of the last one.
  void showInWindow(const std::shared_ptr<UIViewController>& root) {
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
    env_.runUntilIdle();
  }

  // Declared before the window, so it is set up first and torn down last.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 568});
  std::string log_;
};

TEST_F(UIContainersTest, TheDrawerShowsOnlyWhileTheTopScreenIsAside) {
  auto sliding = std::make_shared<UISlidingViewController>();
  auto menu = std::make_shared<Witness>("menu", log_);
  sliding->setUnderLeftViewController(menu);
  sliding->setTopViewController(std::make_shared<Witness>("home", log_));
  showInWindow(sliding);
  // The drawer's screen is set but covered, so it has not appeared and writes nothing.
  EXPECT_EQ(log_, "+home");
  EXPECT_TRUE(menu->view()->isHidden());

  // The driver gets no container; it works on what the window shows. Asserted because the checks
  // below need the open drawer.
  ASSERT_TRUE(ZuUIDriver::toggleSlidingMenu());
  EXPECT_EQ(sliding->currentTopViewPosition(), UISlidingViewController::Position::AnchoredRight);
  EXPECT_FALSE(menu->view()->isHidden());
  EXPECT_EQ(sliding->topViewController()->view()->frame().origin.x, UISlidingViewController::kAnchorRevealAmount);

  // A segue from the drawer puts its screen on top and covers the drawer.
  auto board = std::make_shared<UIStoryboard>("Main");
  // The "Menu" scene is a plain controller that writes no log, so only the top screens show in it.
  board->addSceneWithIdentifier("Menu", [] { return std::make_shared<UIViewController>(); });
  board->addSceneWithIdentifier("Inbox", [this] { return std::make_shared<Witness>("inbox", log_); });
  board->addSegue("Menu", "toInbox", "Inbox", UIStoryboardSegueKind::SlidingTop);
  auto source = board->instantiateViewControllerWithIdentifier("Menu");
  sliding->setUnderLeftViewController(source);
  sliding->anchorTopViewToRightAnimated(false);
  // Cleared after the new drawer is set and opened, so the log holds just what the segue causes.
  log_.clear();
  source->performSegueWithIdentifierSender("toInbox", nullptr);
  env_.runUntilIdle();
  // The old top screen goes before the new one comes.
  EXPECT_EQ(log_, "-home+inbox");
  // The scene makes a bare Witness; the sliding segue puts it on top inside a navigation
  // controller.
  EXPECT_TRUE(std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController()));
  EXPECT_EQ(sliding->currentTopViewPosition(), UISlidingViewController::Position::Centered);
  EXPECT_TRUE(source->view()->isHidden());
  EXPECT_FALSE(sliding->underRightViewController());
  // With no controller under the right side, moving the top screen left would uncover nothing, so
  // the call leaves it centred.
  sliding->anchorTopViewToLeftAnimated(false);
  EXPECT_EQ(sliding->currentTopViewPosition(), UISlidingViewController::Position::Centered) << "no right drawer";
}

// A drawer that keeps its layout from the top begins below the status bar,
// so its scrolled rows stop there; one that extends to the top runs under it.
TEST_F(UIContainersTest, ADrawerKeptFromTheTopScrollsBelowTheStatusBar) {
  for (bool extends : {true, false}) {
    SCOPED_TRACE(extends ? "extends to the top" : "kept from the top");
    auto sliding = std::make_shared<UISlidingViewController>();
    auto menu = std::make_shared<UIViewController>();
    // Every edge but the top, which is what makes the drawer start at 20 instead of 0.
    if (!extends) menu->setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
    auto list = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 548});
    // The list follows its parent's height, so it fits the drawer in both cases.
    list->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    list->setContentSize({320, 1000});
    auto row = std::make_shared<UIButton>(CGRect{0, 100, 276, 44});
    row->setTitleForState("Inbox", UIControlStateNormal);
    list->addSubview(row);
    menu->view()->addSubview(list);
    sliding->setUnderLeftViewController(menu);
    sliding->setTopViewController(std::make_shared<UIViewController>());
    showInWindow(sliding);
    sliding->anchorTopViewToRightAnimated(false);
    // The drawer's frame is read next, so the pending layout has to run first.
    window_->layoutIfNeeded();
    EXPECT_EQ(menu->view()->frame().origin.y, extends ? 0 : 20);
    // The row at 100 now lies 10 points below the list's top. In a drawer that starts at 0 that is
    // inside the 20 points of the status bar; in one that starts at 20 the row is at 30, clear of
    // it.
    list->setContentOffset({0, 90});  // the row scrolled up to the very top
    const std::string under = ZuLayoutCheck::viewsUnderBars(*window_);
    // The check returns text naming what it found, and empty text when nothing lies under a bar,
    // so just the extended drawer must give some.
    EXPECT_EQ(under.empty(), !extends) << under;
  }
}

TEST_F(UIContainersTest, FiveTabsEachShowTheirImageAboveTheirTitleInsideTheirButton) {
  auto tabs = std::make_shared<UITabBarController>();
  std::vector<std::shared_ptr<UIViewController>> screens;
  for (const char* name : {"Consultant", "Menu", "Chat", "Profile", "Settings"}) {
    screens.push_back(std::make_shared<Witness>(name, log_));
  }
  tabs->setViewControllers(screens);
  for (const auto& item : tabs->tabBar()->items()) item->image = std::make_shared<UIImage>(24, 24, Bytes(24 * 24 * 4));
  // The image is a plain field of the item, so setting it does not tell the bar; updateItems makes
  // the bar take it in.
  tabs->tabBar()->updateItems();
  showInWindow(tabs);
  tabs->tabBar()->layoutIfNeeded();
  for (const auto& view : tabs->tabBar()->subviews()) {
    auto button = std::dynamic_pointer_cast<UIButton>(view);
    // The bar has subviews other than its tab buttons, such as a badge, so the rest are passed
    // over.
    if (!button) continue;
    SCOPED_TRACE(button->titleLabel()->text());
    // Goes after the bar's own layout, which gives the button the size that its image and title
    // are placed in.
    button->layoutIfNeeded();
    const CGRect image = button->imageView()->frame();
    const CGRect title = button->titleLabel()->frame();
    // y grows downwards, so "above" means that the image ends before the title begins.
    EXPECT_LE(image.maxY(), title.minY()) << "the image above the title";
    // One point of slack allows for positions rounded to whole points.
    EXPECT_NEAR(image.midX(), button->bounds().midX(), 1);
    EXPECT_NEAR(title.midX(), button->bounds().midX(), 1);
    EXPECT_GE(image.minX(), 0);
    EXPECT_GE(image.minY(), 0);
    EXPECT_LE(title.maxY(), button->bounds().maxY());
  }
}

TEST_F(UIContainersTest, TheTitlesOfABarShareOneLineWhicheverTabsHaveIcons) {
  // The icon heights of four tabs; 0 for none.
  const struct {
    const char* name;
    std::vector<std::size_t> icons;
  } bars[] = {
      {"an icon on the first tab only", {24, 0, 0, 0}},
      {"an icon on every tab", {24, 24, 24, 24}},
      {"icons of two heights and a tab without", {30, 0, 20, 24}},
      {"no icons", {0, 0, 0, 0}},
  };
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.name);
    auto tabs = std::make_shared<UITabBarController>();
    std::vector<std::shared_ptr<UIViewController>> screens;
    for (const char* name : {"My schedule", "Schedule", "Hours", "More"}) {
      screens.push_back(std::make_shared<Witness>(name, log_));
    }
    tabs->setViewControllers(screens);
    for (std::size_t i = 0; i < bar.icons.size(); ++i) {
      const std::size_t side = bar.icons[i];
      // A side of 0 leaves the item without an image at all, rather than with an empty one.
      if (side) tabs->tabBar()->items()[i]->image = std::make_shared<UIImage>(side, side, Bytes(side * side * 4));
    }
    tabs->tabBar()->updateItems();
    showInWindow(tabs);
    tabs->tabBar()->layoutIfNeeded();
    std::vector<CGRect> titles;
    for (const auto& view : tabs->tabBar()->subviews()) {
      auto button = std::dynamic_pointer_cast<UIButton>(view);
      if (!button) continue;
      SCOPED_TRACE(button->titleLabel()->text());
      button->layoutIfNeeded();
      // Frames are relative to their own button; only in the bar's coordinates can titles of
      // different tabs be compared.
      const CGRect title = button->convertRectToView(button->titleLabel()->frame(), tabs->tabBar().get());
      titles.push_back(title);
      EXPECT_LE(title.maxY(), UITabBar::kHeight);
      // A tab without an icon still has an image view, but one that needs no height, so the icon
      // checks are skipped for it.
      if (button->imageView()->sizeThatFits(CGSizeZero).height > 0) {
        const CGRect icon = button->convertRectToView(button->imageView()->frame(), tabs->tabBar().get());
        EXPECT_LE(icon.maxY(), title.minY()) << "the icon above its title";
        EXPECT_GE(icon.minY(), 0);
      }
    }
    // Stops here if a button is missing, since titles[0] is read next.
    ASSERT_EQ(titles.size(), 4u);
    // Compares the bottoms exactly: icons 30, 20 and 24 high and a tab with none must not shift
    // any title.
    for (const CGRect& title : titles) EXPECT_EQ(title.maxY(), titles[0].maxY()) << NSStringFromCGRect(title);
    EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*tabs->tabBar()), "");
  }
}

TEST_F(UIContainersTest, ATabsBadgeSitsOnItsIconsTopRightCorner) {
  auto tabs = std::make_shared<UITabBarController>();
  std::vector<std::shared_ptr<UIViewController>> screens;
  for (const char* name : {"Consultant", "Menu", "Chat", "Profile"})
    screens.push_back(std::make_shared<Witness>(name, log_));
  tabs->setViewControllers(screens);
  for (const auto& item : tabs->tabBar()->items()) item->image = std::make_shared<UIImage>(24, 24, Bytes(24 * 24 * 4));
  // The third tab, "Chat", which is buttons[2] below as long as the bar keeps its buttons in tab
  // order.
  tabs->tabBar()->items()[2]->badgeValue = "2";
  tabs->tabBar()->updateItems();
  showInWindow(tabs);
  tabs->tabBar()->layoutIfNeeded();
  std::shared_ptr<UIView> badge;
  std::vector<std::shared_ptr<UIButton>> buttons;
  for (const auto& view : tabs->tabBar()->subviews()) {
    if (auto button = std::dynamic_pointer_cast<UIButton>(view)) buttons.push_back(button);
    // The badge is found by its text, so no tab title here may be "2". Hidden views do not count.
    if (ZuUIDriver::textOfView(*view) == "2" && !view->isHidden()) badge = view;
  }
  ASSERT_TRUE(badge);
  ASSERT_EQ(buttons.size(), 4u);
  const CGRect tab = buttons[2]->frame();
  const CGRect icon = buttons[2]->convertRectToView(buttons[2]->imageView()->frame(), tabs->tabBar().get());
  const CGRect frame = badge->frame();
  EXPECT_TRUE(CGRectContainsRect(tab, frame)) << "within its own tab";
  // The corner is the point (icon.maxX, icon.minY); the badge's frame must contain it, edges
  // included.
  EXPECT_TRUE(frame.minX() <= icon.maxX() && icon.maxX() <= frame.maxX() && frame.minY() <= icon.minY() &&
              icon.minY() <= frame.maxY())
      << "on the icon's top right corner";
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*tabs->tabBar()), "");
}

TEST_F(UIContainersTest, ABarShowsItsTabsInItsTintsAndItsBarTintAsTranslucentAsItIs) {
  auto tabs = std::make_shared<UITabBarController>();
  tabs->setViewControllers({std::make_shared<Witness>("news", log_), std::make_shared<Witness>("files", log_)});
  auto& bar = *tabs->tabBar();
  bar.setTintColor(UIColor::whiteColor());
  bar.setBarTintColor(UIColor::blackColor());
  showInWindow(tabs);
  // "selected/unselected title colour, bar alpha"
  const auto looks = [&] {
    std::vector<std::shared_ptr<UIButton>> buttons;
    for (const auto& view : bar.subviews())
      if (auto button = std::dynamic_pointer_cast<UIButton>(view)) buttons.push_back(button);
    // A wrong number of buttons gives a text that matches no expectation, instead of an index out
    // of range.
    if (buttons.size() != 2) return std::string("?");
    char alpha[16];
    // %g drops trailing zeros, so an opaque bar prints "1" and a translucent one "0.9".
    std::snprintf(alpha, sizeof alpha, "%g", bar.backgroundColor()->alpha());
    return buttons[0]->titleColorForState(UIControlStateNormal)->description() + "/" +
           buttons[1]->titleColorForState(UIControlStateNormal)->description() + ", " + alpha;
  };
  EXPECT_EQ(looks(), "gray(1 1)/gray(0.5 1), 0.9") << "the platform's grey, a little of what lies below";
  bar.setUnselectedItemTintColor(UIColor::lightGrayColor());
  bar.setTranslucent(false);
  EXPECT_EQ(looks(), "gray(1 1)/gray(0.666667 1), 1");
  // The getter returns the colour as it was set; the 0.9 of a translucent bar goes into the
  // background colour alone.
  EXPECT_TRUE(bar.barTintColor()->isEqual(*UIColor::blackColor()));
}

TEST_F(UIContainersTest, ATappedTabAsksItsDelegateThenSwitches) {
  // Writes "?" when it is asked and "!" when it is told of a switch, each with the screen's title,
  // so one string holds the order of the calls.
  struct Delegate : UITabBarControllerDelegate {
    bool allow = true;
    std::string heard;
    bool tabBarControllerShouldSelectViewController(UITabBarController&,
                                                    const std::shared_ptr<UIViewController>& screen) override {
      heard += "?" + screen->title().value_or("");
      return allow;
    }
    void tabBarControllerDidSelectViewController(UITabBarController&,
                                                 const std::shared_ptr<UIViewController>& screen) override {
      heard += "!" + screen->title().value_or("");
    }
  };
  auto tabs = std::make_shared<UITabBarController>();
  auto delegate = std::make_shared<Delegate>();
  tabs->setDelegate(delegate);
  tabs->setViewControllers({std::make_shared<Witness>("news", log_), std::make_shared<Witness>("files", log_)});
  tabs->tabBar()->items()[1]->badgeValue = "3";
  tabs->tabBar()->updateItems();
  showInWindow(tabs);
  EXPECT_EQ(log_, "+news");
  EXPECT_NE(ZuUIDriver::screenText().find("[files]"), std::string::npos);
  EXPECT_NE(ZuUIDriver::screenText().find("3"), std::string::npos) << "the badge shows";

  delegate->allow = false;
  // The tap itself succeeds, because the tab exists; the refusal shows in the index, which stays
  // at 0.
  ASSERT_TRUE(ZuUIDriver::tapTab("files"));
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  delegate->allow = true;
  ASSERT_TRUE(ZuUIDriver::tapTab("files"));
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  // The first "?files" is the refused tap, with no "!" after it. No "news" is heard: the first tab
  // was selected without asking the delegate.
  EXPECT_EQ(delegate->heard, "?files?files!files");
  // The refused tap moved no screen, so there is a single change, the old screen leaving before
  // the new one arrives.
  EXPECT_EQ(log_, "+news-news+files");
  EXPECT_FALSE(ZuUIDriver::tapTab("none"));
  // The selected screen ends where the bar begins instead of running under it.
  EXPECT_EQ(tabs->selectedViewController()->view()->frame().size.height, 568 - UITabBar::kHeight);
}

}  // namespace
