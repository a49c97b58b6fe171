/*
 * Pushes the recorder screen onto a real navigation stack and works it with taps and a test clock.
 * Movies handed back collect in results_, and the stack shows whether the screen has closed. The
 * tests follow the time label up to the maximum, a recording that is started over and then saved
 * after a failed merge, and a device without a camera.
 */
#include "documents/media/ZuDocumentVideoRecorderController.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSData.h"
#include "platform/media/ZuMovieFile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDocumentVideoRecorderControllerTest : public ::testing::Test {
 protected:
  ZuDocumentVideoRecorderControllerTest() {
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // Pushed without animation and given idle time, so the view has loaded and appeared when the
  // caller gets it. Passing -1 as maximumDuration records without a limit.
  std::shared_ptr<ZuDocumentVideoRecorderController> pushedRecorder(std::int32_t maximumDuration) {
    auto recorder = std::make_shared<ZuDocumentVideoRecorderController>(
        -1, maximumDuration, [this](const std::optional<std::string>& movie) { results_.push_back(movie); });
    navigation_->pushViewControllerAnimated(recorder, false);
    env_.runUntilIdle();
    return recorder;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  // The plain root controller stays beneath the recorder, so a pop has somewhere to return to.
  std::shared_ptr<UINavigationController> navigation_ =
      std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 375, 667});
  // An empty list means that the callback never ran, which differs from one entry holding nullopt.
  std::vector<std::optional<std::string>> results_;
};

TEST_F(ZuDocumentVideoRecorderControllerTest, TheTimeReadsAgainstTheMaximumAndTurnsRedNearIt) {
  EXPECT_EQ(ZuDocumentVideoRecorderController::timeFormatted(3725), "01:02:05");
  EXPECT_EQ(ZuDocumentVideoRecorderController::timeFormatted(59), "00:59");
  auto recorder = pushedRecorder(120);
  EXPECT_TRUE(UIApplication::sharedApplication()->isIdleTimerDisabled()) << "the device stays awake";
  EXPECT_EQ(recorder->timeLabel()->text(), "Tijd 00:00 / 02:00");
  ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
  // 75 seconds is 01:15 and below 108, which is 90 % of 120, so the label stays white.
  env_.fastForwardBy(std::chrono::seconds(75));
  EXPECT_EQ(recorder->timeLabel()->text(), "Tijd 01:15 / 02:00");
  EXPECT_TRUE(recorder->timeLabel()->textColor()->isEqualToColor(*UIColor::whiteColor()));
  // 75 + 34 = 109 seconds, the first whole second past 108.
  env_.fastForwardBy(std::chrono::seconds(34));
  EXPECT_EQ(recorder->timeLabel()->text(), "Tijd 01:49 / 02:00");
  EXPECT_TRUE(recorder->timeLabel()->textColor()->isEqualToColor(*UIColor::colorFromHex("fb7979")));
  // The clock would reach 129, beyond the 120 allowed, so the recorder completes the session and
  // the mode changes without a tap.
  env_.fastForwardBy(std::chrono::seconds(20));
  EXPECT_EQ(recorder->recordMode(), ZuDocumentVideoRecorderController::kPaused) << "the maximum ends it paused";
  EXPECT_FALSE(recorder->saveButton()->isHidden());
}

TEST_F(ZuDocumentVideoRecorderControllerTest, RecordingAgainStartsOverAndSaveHandsBackOneMovie) {
  auto recorder = pushedRecorder(-1);
  EXPECT_EQ(recorder->timeLabel()->text(), "Tijd 00:00");
  ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
  EXPECT_TRUE(recorder->switchCameraButton()->isHidden());
  env_.fastForwardBy(std::chrono::seconds(8));
  // This tap pauses after 8 seconds; the next one throws that take away and records anew.
  ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
  ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
  EXPECT_EQ(recorder->timeLabel()->text(), "Tijd 00:00") << "the earlier segments are thrown away";
  env_.fastForwardBy(std::chrono::seconds(5));
  // Pausing brings back the camera switch and Save, both of which are tapped next.
  ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
  ASSERT_TRUE(ZuUIDriver::tap(recorder->switchCameraButton()));
  EXPECT_EQ(recorder->recorder()->device(), ZuVideoRecorder::Device::Front);

  // Makes the next merge fail, to reach the path that shows the alert.
  recorder->recordSession()->setMergeFailure(NSError("Disk", 28, "full"));
  ASSERT_TRUE(ZuUIDriver::tap(recorder->saveButton()));
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message(),
            "Er is iets mis gegaan tijdens het opslaan. Probeer het later nogmaals.");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_TRUE(results_.empty()) << "nothing is handed back and the segments stay";
  EXPECT_TRUE(recorder->saveButton()->isEnabled());

  // The same session is merged again without recording anew.
  recorder->recordSession()->setMergeFailure(std::nullopt);
  ASSERT_TRUE(ZuUIDriver::tap(recorder->saveButton()));
  env_.runUntilIdle();
  ASSERT_EQ(results_.size(), 1u);
  ASSERT_TRUE(results_[0]);
  auto movie = NSData::dataWithContentsOfFile(*results_[0]);
  ASSERT_TRUE(movie);
  // 5 and not 13: the first take of 8 seconds is not part of the movie.
  EXPECT_DOUBLE_EQ(ZuMovieFile::durationOfData(*movie)->seconds(), 5);
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
  EXPECT_FALSE(UIApplication::sharedApplication()->isIdleTimerDisabled());
}

TEST_F(ZuDocumentVideoRecorderControllerTest, WithoutACameraOnlyTheTitleShowsAndCancelReportsNothing) {
  // Has to come before the push, because viewDidLoad tries to start the camera only once.
  ZuDeviceMedia::shared()->setHasCamera(false);
  auto recorder = pushedRecorder(60);
  EXPECT_EQ(recorder->title(), "Video opnemen");
  // The label is created after the camera check, so it is still null here.
  EXPECT_FALSE(recorder->timeLabel());
  ZuDeviceMedia::shared()->setHasCamera(true);
  auto working = pushedRecorder(60);
  ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
  env_.runUntilIdle();
  EXPECT_TRUE(results_.empty());
  // The screen without a camera is still on the stack below, so it is on top again once the
  // working one has been popped.
  EXPECT_EQ(navigation_->topViewController(), recorder) << "cancel closed the working one";
}

}  // namespace
