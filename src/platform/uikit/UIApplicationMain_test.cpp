/*
 * Runs UIApplicationMain from call to return and checks the launch from outside. A recording
 * delegate appends each launch step it hears to a string shared with the fixture, so one
 * comparison checks both which callbacks ran and in what order. The main loop would otherwise keep
 * the call from returning, so runMain queues a quit before it enters the launch. A test therefore
 * sets its main bundle and posts its own tasks before it calls runMain.
 */
#include "platform/uikit/UIApplicationMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Records the launch and the activation together with the state of the window at that moment. With
// a main storyboard the log reads "launch(0) window active key": the window was handed over before
// the launch but became key only after it.
class Delegate : public UIApplicationDelegate {
 public:
  // The log is shared because the application makes the delegate itself, through the registered
  // factory, and the test has no instance of its own to read.
  explicit Delegate(std::shared_ptr<std::string> log) : log_(std::move(log)) {}
  std::shared_ptr<UIWindow> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }
  // " window" is added only for a window that is set and not yet key, so making it key before the
  // launch callback would drop the word and fail the comparison.
  bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                const LaunchOptions& options) override {
    *log_ += "launch(" + std::to_string(options.size()) + ")" + (window_ && !window_->isKeyWindow() ? " window" : "");
    return true;
  }
  void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) override {
    *log_ += std::string(" active") + (window_ && window_->isKeyWindow() ? " key" : "");
  }

 private:
  std::shared_ptr<std::string> log_;
  std::shared_ptr<UIWindow> window_;
};

class UIApplicationMainTest : public ::testing::Test {
 protected:
  UIApplicationMainTest() {
    // The factory captures its own pointer to the string, so whatever delegate it makes writes
    // where the fixture reads.
    UIApplication::sharedApplication()->registerDelegateClassWithName(
        "Delegate", [log = log_] { return std::make_shared<Delegate>(log); });
  }
  // Runs the application main until its loop has run what is due.
  int runMain(const std::optional<std::string>& principal, const std::optional<std::string>& delegate) {
    // Queued before the loop starts, and after the tasks a test has posted, so those still run
    // before the loop ends.
    env_.loop().postTask([this] { env_.loop().quit(); });
    // An array, as argv takes writable characters and a string literal is constant.
    char name[] = "app";
    char* argv[] = {name, nullptr};
    return UIApplicationMain(1, argv, principal, delegate);
  }

  // Declared first, so that it exists before the constructor body asks for the shared application
  // and is destroyed after the other members.
  ZuTaskEnvironment env_;
  std::shared_ptr<std::string> log_ = std::make_shared<std::string>();
};

TEST_F(UIApplicationMainTest, LaunchesTheNamedDelegateThenRunsTheMainLoop) {
  bool ran = false;
  // The comparison is made inside a loop task: it holds only if launch and activation were both
  // over before the loop ran its first work.
  env_.loop().postTask([&] { ran = *log_ == "launch(0) active"; });
  EXPECT_EQ(runMain(std::nullopt, "Delegate"), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(std::dynamic_pointer_cast<Delegate>(UIApplication::sharedApplication()->delegate()));
  EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), nullptr);  // no main storyboard
}

TEST_F(UIApplicationMainTest, TheMainStoryboardGivesTheDelegateAWindowShownAfterLaunch) {
  auto board = std::make_shared<UIStoryboard>("Main");
  board->addSceneWithIdentifier("Start", [] { return std::make_shared<UIViewController>(); });
  board->setInitialSceneIdentifier("Start");
  UIStoryboard::registerStoryboard(board);
  // Set before runMain, as the launch reads the storyboard's name from the main bundle.
  NSBundle::setMainBundle(std::make_shared<NSBundle>(ZuValue::Dictionary{{"UIMainStoryboardFile", "Main"}}));

  EXPECT_EQ(runMain(std::nullopt, "Delegate"), 0);
  EXPECT_EQ(*log_, "launch(0) window active key");
  auto window = UIApplication::sharedApplication()->keyWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->rootViewController()->sceneIdentifier(), "Start");
}

TEST_F(UIApplicationMainTest, UnknownClassesAndStoryboardsAreRefused) {
  struct Case {
    std::optional<std::string> principal, delegate;
    std::optional<ZuValue> storyboard;  // a name of the wrong type is no name either
  };
  // In order: a delegate class nobody registered, a principal class other than UIApplication, a
  // storyboard nobody registered, and a number where the storyboard's name belongs.
  for (const auto& c : {Case{std::nullopt, "Missing", std::nullopt}, Case{"MyApplication", "Delegate", std::nullopt},
                        Case{std::nullopt, "Delegate", ZuValue("Missing")},
                        Case{std::nullopt, "Delegate", ZuValue(std::int64_t{7})}}) {
    SCOPED_TRACE(c.delegate.value_or("") + " " + c.principal.value_or("") + " " +
                 (c.storyboard ? c.storyboard->description() : ""));
    // Built anew for each case, so a storyboard entry from one case cannot reach the next.
    ZuValue::Dictionary info;
    if (c.storyboard) info["UIMainStoryboardFile"] = *c.storyboard;
    NSBundle::setMainBundle(std::make_shared<NSBundle>(info));
    try {
      runMain(c.principal, c.delegate);
      ADD_FAILURE() << "no exception";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), "NSInvalidArgumentException");
    }
    // The storyboard is looked up after the delegate is set but before its launch callback, so the
    // log stays empty in the storyboard cases too.
    EXPECT_EQ(*log_, "");
    // A refused launch never reaches the loop and leaves its quit task queued. Running it here
    // keeps it out of the next case.
    env_.runUntilIdle();
  }
}

}  // namespace

namespace {

TEST_F(UIApplicationMainTest, TheLaunchAddsTheBundlesArtworkByNameAndScaleAndTakesItsStatusBarStyle) {
  ZuTestHome home;
  const auto images = home.path() / "bundle" / "Images";
  std::filesystem::create_directories(images);
  auto write = [&](const std::string& file, const Bytes& data) {
    std::ofstream(images / file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                         static_cast<std::streamsize>(data.size()));
  };
  // 2 x 1 pixels: opaque red, half-transparent white.
  const Bytes pixels{255, 0, 0, 255, 255, 255, 255, 128};
  // Both files answer to "Arrow", so only one can be kept. Their pixels differ, which lets the
  // test tell which one it was.
  write("Arrow@2x.png", UIImagePNGRepresentation(UIImage(2, 1, pixels)));
  write("Arrow.png", UIImagePNGRepresentation(UIImage(1, 1, {0, 0, 0, 255})));
  // These two are left out for different reasons: the first has the right extension but is no PNG,
  // the second is passed over for its extension.
  write("Broken.png", {1, 2, 3});
  write("Notes.txt", {'a'});
  // The bundle's path is the folder above "Images", since the launch appends that name itself.
  NSBundle::setMainBundle(std::make_shared<NSBundle>(
      ZuValue::Dictionary{{"UIStatusBarStyle", "UIStatusBarStyleLightContent"}}, home.path() / "bundle"));
  EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::Default);

  runMain(std::nullopt, "Delegate");
  EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);
  auto arrow = UIImage::imageNamed("Arrow");
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->scale(), 2) << "the larger scale of the two files";
  EXPECT_EQ(arrow->pixels(), pixels);
  // The size is in points: 2 pixels at scale 2 make a width of 1.
  EXPECT_EQ(arrow->size().width, 1);
  EXPECT_EQ(arrow->name(), "Arrow");
  EXPECT_FALSE(UIImage::imageNamed("Broken"));
  EXPECT_FALSE(UIImage::imageNamed("Notes"));
}

}  // namespace
