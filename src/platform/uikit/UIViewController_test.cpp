/*
 * Drives screens through pushes, pops, presentations, alerts and storyboard segues, and compares
 * the order of their life-cycle calls with an expected string. The screens of a test append to one
 * shared log, and takeLog() reads and empties it, so each expectation covers just the calls since
 * the last one. Time moves when a test advances the environment's clock, which splits an animated
 * transition into the calls made at its start and those made at its end. The last two tests leave
 * the log aside and check how touches travel and which views a tap can reach.
 */
#include "platform/uikit/UIViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Writes every life-cycle call into a shared log: "A.load A.willAppear ...".
class Screen : public UIViewController {
 public:
  // The log is shared with the fixture and the other screens, so entries of different screens
  // stand in the order they happened.
  Screen(std::string name, std::shared_ptr<std::string> log) : name_(std::move(name)), log_(std::move(log)) {}
  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override {
    // The sender must hold a std::string, or any_cast throws. Tests therefore pass
    // std::string("row 3") and not a bare literal, which gives "prepare:showDetails:row
    // 3:Details".
    note("prepare:" + segue.identifier() + ":" + std::any_cast<std::string>(sender) + ":" +
         nameOf(segue.destinationViewController()));
  }
  void back() { note("back"); }

 private:
  // Unwraps navigation controllers by calling itself on their top screen, so a Login screen inside
  // one reads "navigation(Login)".
  static std::string nameOf(const std::shared_ptr<UIViewController>& screen) {
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(screen)) {
      return "navigation(" + nameOf(navigation->topViewController()) + ")";
    }
    // The cast is unchecked: a segue's destination has to be a Screen or a navigation controller
    // with a Screen on top.
    return static_cast<Screen&>(*screen).name_;
  }
  // The space goes in only when the log already has an entry, so the log has no leading or
  // trailing space and can be compared whole.
  void note(const std::string& what) { *log_ += (log_->empty() ? "" : " ") + name_ + "." + what; }
  std::string name_;
  std::shared_ptr<std::string> log_;
};

// Each test has its own clock, log and window. The window is not shown at first, so a test decides
// when its screens start to appear.
class UIViewControllerTest : public ::testing::Test {
 protected:
  std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log_); }
  // Hands over the log and leaves it empty. Calling it without using the result throws away the
  // calls made during setup.
  std::string takeLog() { return std::exchange(*log_, ""); }
  // Moves the clock by exactly one transition, just enough for an animated push, pop or
  // presentation to end.
  void wait() { env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration)); }

  ZuTaskEnvironment env_;
  std::shared_ptr<std::string> log_ = std::make_shared<std::string>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(UIViewControllerTest, NavigationLifeCycleInOrder) {
  auto a = screen("A");
  auto navigation = std::make_shared<UINavigationController>(a);
  window_->setRootViewController(navigation);
  // Becoming the root loads the screen, but it does not appear until the window is shown.
  EXPECT_EQ(takeLog(), "A.load");
  window_->makeKeyAndVisible();
  EXPECT_EQ(takeLog(), "A.willAppear A.didAppear");
  EXPECT_TRUE(window_->isKeyWindow());

  auto b = screen("B");
  navigation->pushViewControllerAnimated(b, true);
  // An animated push loads the new screen and makes both "will" calls at once, the leaving screen
  // first. The stack also grows right away, while the "did" calls wait for the end of the
  // animation.
  EXPECT_EQ(takeLog(), "B.load A.willDisappear B.willAppear");
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(b->navigationController(), navigation);
  // The transition takes 350 ms. At 349 nothing more may have been called, and one millisecond
  // later both "did" calls are due.
  env_.fastForwardBy(std::chrono::milliseconds(349));
  EXPECT_EQ(takeLog(), "");
  env_.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_EQ(takeLog(), "A.didDisappear B.didAppear");
  EXPECT_FALSE(a->view()->superview());  // the covered screen's view leaves the tree

  // Without animation all four calls come before the pop returns, and the popped screen is its
  // result.
  EXPECT_EQ(navigation->popViewControllerAnimated(false), b);
  EXPECT_EQ(takeLog(), "B.willDisappear A.willAppear B.didDisappear A.didAppear");
  EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr);  // the root stays
  EXPECT_EQ(b->parentViewController(), nullptr);
  // A is already on the stack, and pushing a screen a second time throws.
  EXPECT_THROW(navigation->pushViewControllerAnimated(a, false), ZuException);
}

// Outside a window, pushing and popping change the stack and call nothing on the screens, not even
// viewDidLoad. B was pushed and popped here without loading its view, and A loads when the window
// takes the controller.
TEST_F(UIViewControllerTest, NoAppearanceCallsOffScreen) {
  auto navigation = std::make_shared<UINavigationController>(screen("A"));
  navigation->pushViewControllerAnimated(screen("B"), false);
  navigation->popToRootViewControllerAnimated(false);
  EXPECT_EQ(takeLog(), "");
  window_->setRootViewController(navigation);
  window_->makeKeyAndVisible();
  EXPECT_EQ(takeLog(), "A.load A.willAppear A.didAppear");
}

TEST_F(UIViewControllerTest, BarShowsTitleItemsAndBackButton) {
  auto a = screen("A");
  a->setTitle("Inbox");
  auto navigation = std::make_shared<UINavigationController>(a);
  window_->setRootViewController(navigation);
  window_->makeKeyAndVisible();
  auto b = screen("B");
  navigation->pushViewControllerAnimated(b, false);
  auto bar = navigation->navigationBar();
  window_->layoutIfNeeded();
  ASSERT_TRUE(bar->showsBackButton());
  // The back button is named after the screen below the top one, here A.
  EXPECT_EQ(bar->backButton()->currentTitle(), "Inbox");
  EXPECT_EQ(bar->frame(), (CGRect{0, 20, 320, 44}));
  // Under a screen titled with nothing the back button reads "Back", never
  // a bare chevron; a back item's own title still wins.
  a->navigationItem()->setTitle("");
  window_->layoutIfNeeded();
  EXPECT_EQ(bar->backButton()->currentTitle(), "Back");
  a->navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("Menu", UIBarButtonItemStyle::Plain));
  window_->layoutIfNeeded();
  EXPECT_EQ(bar->backButton()->currentTitle(), "Menu");
  // Takes the special titles away again and empties the log, so that the tap below is logged on
  // its own.
  a->navigationItem()->setBackBarButtonItem(nullptr);
  a->navigationItem()->setTitle("Inbox");
  takeLog();
  ASSERT_TRUE(ZuUIDriver::tap(bar->backButton()));
  // The back button pops with animation, so just the "will" calls have come by now and the rest
  // need wait().
  EXPECT_EQ(takeLog(), "B.willDisappear A.willAppear");
  wait();
  EXPECT_EQ(navigation->topViewController(), a);

  // A left item replaces the back button; its button runs the action.
  navigation->pushViewControllerAnimated(b, false);
  auto item = std::make_shared<UIBarButtonItem>("Back", UIBarButtonItemStyle::Plain);
  item->setTargetAction(b, &Screen::back);
  // B is the screen pushed a second time. The item belongs to its navigation item, and the bar
  // shows it while B is on top.
  b->navigationItem()->setLeftBarButtonItem(item);
  window_->layoutIfNeeded();
  EXPECT_FALSE(bar->showsBackButton());
  // The replaced back button is out of the view tree, not merely hidden.
  EXPECT_FALSE(bar->backButton()->superview());
  takeLog();
  ASSERT_TRUE(ZuUIDriver::tap(item->barView()));
  EXPECT_EQ(takeLog(), "B.back");
  navigation->setNavigationBarHidden(true);
  // With the bar hidden its items cannot be touched, so the tap reports failure.
  EXPECT_FALSE(ZuUIDriver::tap(item->barView()));
}

TEST_F(UIViewControllerTest, PresentAndDismiss) {
  auto a = screen("A");
  window_->setRootViewController(a);
  window_->makeKeyAndVisible();
  takeLog();
  auto m = screen("M");
  bool presented = false;
  a->presentViewControllerAnimatedCompletion(m, true, [&] { presented = true; });
  EXPECT_EQ(takeLog(), "M.load A.willDisappear M.willAppear");
  EXPECT_EQ(a->presentedViewController(), m);
  EXPECT_EQ(m->presentingViewController(), a);
  // The presented view is in the window from the start of the animation, before the completion has
  // run.
  EXPECT_EQ(m->view()->window(), window_);
  wait();
  EXPECT_TRUE(presented);
  EXPECT_EQ(takeLog(), "A.didDisappear M.didAppear");

  a->presentViewControllerAnimatedCompletion(screen("N"), false, nullptr);  // already presenting
  // M is still up, so the second presentation is ignored: N is not even loaded.
  EXPECT_EQ(takeLog(), "");

  // The presented screen can dismiss itself, and the presenter's link to it is cleared as well.
  m->dismissViewControllerAnimatedCompletion(false, nullptr);
  EXPECT_EQ(takeLog(), "M.willDisappear A.willAppear M.didDisappear A.didAppear");
  EXPECT_FALSE(m->view()->superview());
  EXPECT_EQ(a->presentedViewController(), nullptr);

  auto offScreen = screen("X");
  offScreen->presentViewControllerAnimatedCompletion(screen("Y"), false, nullptr);
  // X is in no window, so it cannot present and keeps no link to Y.
  EXPECT_EQ(offScreen->presentedViewController(), nullptr);
}

TEST_F(UIViewControllerTest, AnAlertShowsOverTheScreenWhichNeitherDisappearsNorAppearsAgain) {
  auto a = screen("A");
  window_->setRootViewController(std::make_shared<UINavigationController>(a));
  window_->makeKeyAndVisible();
  takeLog();
  // Shows an alert over the given screen, waits for it to arrive, closes it with its button and
  // waits for it to leave. The screen must count as visible while the alert is up, and the callers
  // then expect an empty log.
  auto ask = [&](const std::shared_ptr<UIViewController>& over, UIAlertControllerStyle style) {
    auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("Saved", std::nullopt, style);
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Default, nullptr));
    over->presentViewControllerAnimatedCompletion(alert, true, nullptr);
    wait();
    EXPECT_EQ(over->presentedViewController(), alert);
    EXPECT_TRUE(over->isVisible());
    EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    wait();
    EXPECT_EQ(over->presentedViewController(), nullptr);
  };
  for (auto style : {UIAlertControllerStyle::Alert, UIAlertControllerStyle::ActionSheet}) {
    SCOPED_TRACE(style == UIAlertControllerStyle::Alert ? "alert" : "sheet");
    ask(a, style);
    EXPECT_EQ(takeLog(), "");
  }

  // A full-screen screen still takes A off the screen; an alert over it
  // leaves both as they are.
  auto m = screen("M");
  a->presentViewControllerAnimatedCompletion(m, false, nullptr);
  EXPECT_EQ(takeLog(), "M.load A.willDisappear M.willAppear A.didDisappear M.didAppear");
  ask(m, UIAlertControllerStyle::Alert);
  EXPECT_EQ(takeLog(), "");
  // A stays covered by M throughout: neither showing nor closing the alert over M brings it back.
  EXPECT_FALSE(a->isVisible());
  m->dismissViewControllerAnimatedCompletion(false, nullptr);
  EXPECT_EQ(takeLog(), "M.willDisappear A.willAppear M.didDisappear A.didAppear");
}

TEST_F(UIViewControllerTest, StoryboardScenesAndSegues) {
  auto board = std::make_shared<UIStoryboard>("Main");
  // A scene is registered as a function that makes its screen, so the screen is created when the
  // scene is instantiated. Scenes are added before the segues that join them.
  board->addSceneWithIdentifier("Root", [this] { return screen("Root"); });
  board->addSceneWithIdentifier("Details", [this] { return screen("Details"); });
  board->addSceneWithIdentifier("Login", [this] { return screen("Login"); });
  board->addSegue("Root", "showDetails", "Details", UIStoryboardSegueKind::Show);
  board->addSegue("Details", "toLogin", "Login", UIStoryboardSegueKind::NewNavigationController);
  board->setInitialSceneIdentifier("Root");
  // Registering makes the storyboard available by name. A name that was not registered gives null
  // and does not throw.
  UIStoryboard::registerStoryboard(board);

  EXPECT_EQ(UIStoryboard::storyboardWithName("Other"), nullptr);
  auto root = UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController();
  EXPECT_EQ(root->sceneIdentifier(), "Root");
  auto navigation = std::make_shared<UINavigationController>(root);
  window_->setRootViewController(navigation);
  window_->makeKeyAndVisible();
  takeLog();
  root->performSegueWithIdentifierSender("showDetails", std::string("row 3"));
  // The source is prepared before the destination loads, so data handed over there is ready in
  // viewDidLoad. A Show segue from inside a navigation controller pushes, which makes the stack
  // two deep.
  EXPECT_EQ(takeLog(), "Root.prepare:showDetails:row 3:Details Details.load Root.willDisappear Details.willAppear");
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  wait();
  takeLog();

  // The scene arrives inside a new navigation controller, prepared before it loads.
  navigation->topViewController()->performSegueWithIdentifierSender("toLogin", std::string("menu"));
  EXPECT_EQ(takeLog(), "Details.prepare:toLogin:menu:navigation(Login) Login.load Details.willDisappear Login.willAppear");
  // This kind of segue presents, and the presenter is the navigation controller around Details,
  // not Details itself.
  auto presented = std::dynamic_pointer_cast<UINavigationController>(navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->topViewController()->sceneIdentifier(), "Login");

  try {
    // The sender is empty, so preparing the segue would fail in any_cast with a different
    // exception. The unknown identifier has to be refused before that.
    root->performSegueWithIdentifierSender("missing", {});
    ADD_FAILURE();
  } catch (const ZuException& e) {
    EXPECT_EQ(e.name(), "NSInvalidArgumentException");
  }
  EXPECT_THROW(board->instantiateViewControllerWithIdentifier("Nope"), ZuException);
}

TEST_F(UIViewControllerTest, AStoryboardsCopyKeepsItsScenesAndGoesOnAlongItsOwnRoutes) {
  auto main = std::make_shared<UIStoryboard>("Main");
  // The function receives the storyboard that is instantiating the scene. If it captured main
  // instead, the copy's root would hold a Login made by main, which would follow main's route to
  // Home.
  main->addSceneWithIdentifierMadeByStoryboard("Root", [](UIStoryboard& storyboard) {
    return std::make_shared<UINavigationController>(storyboard.instantiateViewControllerWithIdentifier("Login"));
  });
  main->addSceneWithIdentifier("Login", [this] { return screen("Login"); });
  main->addSceneWithIdentifier("Home", [this] { return screen("Home"); });
  main->addSegue("Login", "loggedOn", "Home", UIStoryboardSegueKind::Show);
  main->setInitialSceneIdentifier("Root");
  // The copy is taken once main is complete. The changes below apply to the copy alone.
  auto edition = main->copyWithName("Edition");
  edition->addSceneWithIdentifier("EditionHome", [this] { return screen("EditionHome"); });
  // Adding a segue with the same source and identifier replaces the copied route, so "loggedOn"
  // leads to EditionHome here.
  edition->addSegue("Login", "loggedOn", "EditionHome", UIStoryboardSegueKind::Show);
  // A null function removes the scene from the copy, and instantiating it then throws.
  edition->addSceneWithIdentifier("Home", nullptr);

  for (const auto& [board, home] : {std::pair{main, "Home"}, std::pair{edition, "EditionHome"}}) {
    SCOPED_TRACE(board->name());
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(board->instantiateInitialViewController());
    ASSERT_TRUE(navigation);
    auto login = navigation->topViewController();
    EXPECT_EQ(login->storyboard(), board) << "the root's sign-in belongs to the storyboard that made the root";
    window_->setRootViewController(navigation);
    window_->makeKeyAndVisible();
    login->performSegueWithIdentifierSender("loggedOn", std::string("signed in"));
    // The new top screen is read without a wait, since the stack changes as soon as the push
    // starts.
    EXPECT_EQ(navigation->topViewController()->sceneIdentifier(), home);
  }
  EXPECT_NO_THROW(main->instantiateViewControllerWithIdentifier("Home")) << "the copy changed only itself";
  EXPECT_THROW(edition->instantiateViewControllerWithIdentifier("Home"), ZuException);
}

TEST_F(UIViewControllerTest, TouchesTravelTheResponderChainToTheScreen) {
  // Counts how often the screen is asked for the next responder and still gives the base class's
  // answer, so the chain goes on past it.
  struct Counting : UIViewController {
    int asked = 0;
    std::shared_ptr<UIResponder> nextResponder() override {
      ++asked;
      return UIViewController::nextResponder();
    }
  };
  auto screen = std::make_shared<Counting>();
  window_->setRootViewController(screen);
  window_->makeKeyAndVisible();
  auto plain = std::make_shared<UIView>(CGRect{10, 10, 50, 50});
  screen->view()->addSubview(plain);
  ASSERT_TRUE(ZuUIDriver::tap(plain));
  EXPECT_EQ(screen->asked, 4);  // began and ended were each routed through the screen and passed on by it
}

// The result of tap() tells whether the touch reached the view, not whether an action ran. The
// button is tried outside a window, in the open, under a cover and disabled.
TEST_F(UIViewControllerTest, TapNeedsAVisibleUncoveredView) {
  window_->makeKeyAndVisible();
  auto button = std::make_shared<UIButton>(CGRect{0, 0, 100, 40});
  int taps = 0;
  struct Target {
    int* taps;
    void tapped() { ++*taps; }
  };
  auto target = std::make_shared<Target>(Target{&taps});
  button->addTargetActionForControlEvents(target, &Target::tapped, UIControlEventTouchUpInside);
  EXPECT_FALSE(ZuUIDriver::tap(button));  // not in a window
  window_->addSubview(button);
  EXPECT_TRUE(ZuUIDriver::tap(button));
  // The cover is added after the button and fills the window, so it lies on top and takes the
  // touch.
  auto cover = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  window_->addSubview(cover);
  EXPECT_FALSE(ZuUIDriver::tap(button));
  cover->removeFromSuperview();
  button->setEnabled(false);
  EXPECT_TRUE(ZuUIDriver::tap(button));  // touched, but a disabled button sends nothing
  // The tap in the open is the one that counts. The disabled button was touched too but left the
  // count alone.
  EXPECT_EQ(taps, 1);
}

}  // namespace
