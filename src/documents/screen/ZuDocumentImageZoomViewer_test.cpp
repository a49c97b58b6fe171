/*
 * Drives the zoom screen inside a real window and navigation stack of 400 by 600 points. open()
 * pushes a viewer with the given bytes, forces its view to load and drains the pending tasks, so
 * the tests see the finished screen or its alert. Taps are fed straight to the viewer's
 * recogniser.
 */
#include "documents/screen/ZuDocumentImageZoomViewer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentImageZoomViewerTest : public ::testing::Test {
 protected:
  ZuDocumentImageZoomViewerTest() {
    // The scale of 3 differs from the zoom scales expected below, so a mix-up of the two would
    // show.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 400, 600}, 3));
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // The zoom screen pushed with these bytes, in a 400 × 600 window.
  std::shared_ptr<ZuDocumentImageZoomViewer> open(std::optional<Bytes> data) {
    auto zoom = std::make_shared<ZuDocumentImageZoomViewer>();
    if (data) zoom->setImageDataToZoom(*data);
    navigation_->pushViewControllerAnimated(zoom, false);
    zoom->loadViewIfNeeded();
    env_.runUntilIdle();
    return zoom;
  }

  // Declared first, so it outlives the window and the navigation controller.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 400, 600});
  std::shared_ptr<UINavigationController> navigation_ =
      std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
};

TEST_F(ZuDocumentImageZoomViewerTest, StartsWhollyInViewAndDoubleTapsZoomInUpToTen) {
  // Four bytes a pixel, encoded as JPEG because the viewer is given data here and has to decode
  // it.
  auto zoom = open(UIImageJPEGRepresentation(UIImage(2000, 1000, Bytes(2000 * 1000 * 4, 0x80)), 1));
  EXPECT_EQ(zoom->title(), "Afbeelding");
  ASSERT_TRUE(zoom->imageView());
  // The smaller of 400 / 2000 and 600 / 1000.
  EXPECT_FLOAT_EQ(zoom->zoomScale(), 0.2f);
  EXPECT_FLOAT_EQ(zoom->minimumZoomScale(), 0.2f);
  // 400 × 200 shown: centred in height, halfway and not by the screen's scale.
  const CGRect shown = zoom->imageView()->frame();
  EXPECT_NEAR(shown.origin.x, 0, 1e-3);
  EXPECT_NEAR(shown.origin.y, 200, 1e-3);
  EXPECT_NEAR(shown.width(), 400, 1e-3);
  // The middle of the window: 0.2 * 1.5 = 0.3, which makes the content 2000 * 0.3 = 600 wide.
  zoom->doubleTap()->recognize({200, 300});
  EXPECT_FLOAT_EQ(zoom->zoomScale(), 0.3f);
  EXPECT_NEAR(zoom->scrollView()->contentSize().width, 600, 1e-3);
  // The tapped middle stays in the middle.
  EXPECT_NEAR(zoom->scrollView()->contentOffset().x, 100, 1e-3);
  // Eight more taps reach about 7.7; the ninth would pass 10 and is capped, and the rest stay
  // there.
  for (int tap = 0; tap < 20; ++tap) zoom->doubleTap()->recognize({200, 300});
  EXPECT_FLOAT_EQ(zoom->zoomScale(), 10);
}

TEST_F(ZuDocumentImageZoomViewerTest, WithoutAPictureItSaysSoOverAnEmptyScreen) {
  for (const char* given : {"nothing", "data that is no picture"}) {
    SCOPED_TRACE(given);
    // Both no data and two bytes that do not decode must end in the same alert.
    auto zoom = open(std::string(given) == "nothing" ? std::nullopt : std::optional<Bytes>(Bytes{'n', 'o'}));
    auto alert = ZuUIDriver::presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "Er is geen afbeelding gevonden.");
    EXPECT_FALSE(zoom->scrollView());
    EXPECT_TRUE(zoom->view()->subviews().empty());
    // Dismissed so that the next round finds its own alert and not this one.
    alert->dismissViewControllerAnimatedCompletion(false, nullptr);
    env_.runUntilIdle();
  }
}

}  // namespace
