/*
 * Taps an info button inside a visible window and checks that its text arrives in an alert that
 * "OK" can close.
 */
#include "documents/components/ZuDocumentInfoButton.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

TEST(ZuDocumentInfoButtonTest, ATapShowsTheInfoTextInAnAlert) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  // The button goes into the view of the window's root controller, so the tap happens on a full
  // screen set-up and not on a loose view.
  auto screen = std::make_shared<UIViewController>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  auto info = ZuDocumentInfoButton::documentInfoButtonWithFrameTextPopupColor({10, 100, 35, 35}, "Rounded to kg",
                                                                              UIColor::blackColor());
  screen->view()->addSubview(info);
  EXPECT_EQ(info->imageView()->imageName(), "IconInfoAlternative1");
  // The button has no title, so the text found is its accessibility label. The expected value is
  // the localisation key itself.
  EXPECT_EQ(ZuUIDriver::textOfView(*info), "DVInfo") << "drawn by its image, read by its label";
  ASSERT_TRUE(ZuUIDriver::tap(info));
  // Lets pending tasks finish before the test looks for the alert.
  env.runUntilIdle();
  auto alert = ZuUIDriver::presentedAlert();
  ASSERT_TRUE(alert);
  // A missing title passes as well as an empty one; either way the alert shows no heading.
  EXPECT_EQ(alert->title().value_or(""), "");
  EXPECT_EQ(alert->message().value_or(""), "Rounded to kg");
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
}

}  // namespace
