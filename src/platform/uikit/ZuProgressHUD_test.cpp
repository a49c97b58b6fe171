/*
 * Runs the panel through its life on a simulated clock: a call without a key window, two calls in
 * a row that must leave one panel, its place in the middle, and its removal.
 */
#include "platform/uikit/ZuProgressHUD.h"

#include <gtest/gtest.h>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuProgressHUDTest, AnErrorShowsOverTheKeyWindowForItsMinimumTime) {
  ZuTaskEnvironment env;
  ZuProgressHUD::showErrorWithStatus("nowhere to show");
  EXPECT_FALSE(ZuProgressHUD::shownHUD()) << "no key window";
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  ZuProgressHUD::showErrorWithStatus("Geen verbinding beschikbaar.");
  ZuProgressHUD::showErrorWithStatus("Geen verbinding beschikbaar.");
  ASSERT_TRUE(ZuProgressHUD::shownHUD());
  EXPECT_EQ(ZuProgressHUD::shownHUD()->statusLabel()->text(), "Geen verbinding beschikbaar.");
  EXPECT_EQ(window->subviews().size(), 1u) << "one panel at a time";
  EXPECT_EQ(ZuProgressHUD::shownHUD()->center(), (CGPoint{160, 240}));
  // The two steps stop at 1200 and 1300 ms, on either side of the 1.25 s display time, so a change
  // of that constant has to be followed here.
  env.fastForwardBy(std::chrono::milliseconds(1200));
  EXPECT_TRUE(ZuProgressHUD::shownHUD());
  env.fastForwardBy(std::chrono::milliseconds(100));
  EXPECT_FALSE(ZuProgressHUD::shownHUD());
}

}  // namespace
