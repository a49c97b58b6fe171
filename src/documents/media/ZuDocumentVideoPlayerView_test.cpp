/*
 * Runs the video player view on a test clock: runUntilIdle lets pending loading finish,
 * fastForwardBy moves playback on. The fixture, the view and the checks share one movie path, so
 * what the view writes to disk can be read back. The record and delete callbacks append words to
 * log_, which shows both that a tap arrived and in which order. The last test skips the window and
 * the callbacks and looks only at time texts and loading.
 */
#include "documents/media/ZuDocumentVideoPlayerView.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSData.h"
#include "platform/media/AVPlayerView.h"
#include "platform/media/ZuMovieFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDocumentVideoPlayerViewTest : public ::testing::Test {
 protected:
  ZuDocumentVideoPlayerViewTest() {
    window_->makeKeyAndVisible();
    bundle_.setLocalizedString("DVRecordNewVideo", "Record a new video");
    bundle_.setLocalizedString("DVDeleteVideoRecording", "Delete the recording");
  }

  // The view is built, placed in the window and then given idle time, so callers see it after its
  // video has loaded. The callbacks capture the fixture, which must therefore outlive the player.
  std::shared_ptr<ZuDocumentVideoPlayerView> shownPlayer(std::optional<Bytes> data, bool viewMode) {
    auto player = std::make_shared<ZuDocumentVideoPlayerView>(
        CGRect{0, 0, 320, 400}, std::move(data), path_, viewMode, nullptr, nullptr, [this] { log_ += "record "; },
        [this] { log_ += "delete "; });
    player->build();
    window_->addSubview(player);
    env_.runUntilIdle();
    return player;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 568});
  // Members initialize in declaration order, so home_ has to stay above path_.
  const std::string path_ = home_.path().string() + "/answer.mp4";
  const Bytes clip_ = ZuMovieFile::dataWithDuration(CMTime::timeWithSeconds(90, 600));
  std::string log_;
};

TEST_F(ZuDocumentVideoPlayerViewTest, TheHeightFollowsWhetherThereIsAVideoToChangeOrDelete) {
  struct Case {
    const char* name;
    bool data;
    bool viewMode;
    CGFloat height;
    bool placeholder;
  };
  // Only a video that may be edited adds 88 points to the 400 of the frame, which gives 488; the
  // other three cases keep the plain height.
  const Case cases[] = {
      {"nothing, read-only", false, true, 400, true},
      {"a video, read-only", true, true, 400, false},
      {"a video to edit", true, false, 488, false},
      {"nothing to edit", false, false, 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto player = shownPlayer(c.data ? std::optional<Bytes>(clip_) : std::nullopt, c.viewMode);
    EXPECT_EQ(player->height(), c.height);
    EXPECT_EQ(player->unavailableView()->isHidden(), !c.placeholder);
    EXPECT_EQ(player->availableView()->isHidden(), c.placeholder);
    EXPECT_EQ(player->rowsView()->isHidden(), c.height == 400);
    // Takes this case's view out of the window before the next one is added.
    player->removeFromSuperview();
  }
}

TEST_F(ZuDocumentVideoPlayerViewTest, PlaysWithItsBarAndAfterDeletionAsksForANewRecording) {
  auto player = shownPlayer(clip_, false);
  EXPECT_EQ(NSData::dataWithContentsOfFile(path_), clip_) << "the answer's bytes are written for the player";
  ASSERT_TRUE(ZuUIDriver::tap(player->playVideoButton()));
  EXPECT_FALSE(player->controlsView()->isHidden());
  EXPECT_EQ(player->slider()->maximumValue(), 90);
  // 61.5 seconds into the 90-second clip the label drops the half second and reads "1:01", and
  // playback is still under way for the pause below.
  env_.fastForwardBy(std::chrono::milliseconds(61500));
  EXPECT_EQ(player->timeLabel()->text(), "1:01");
  ASSERT_TRUE(ZuUIDriver::tap(player->playPauseButton()));
  EXPECT_FALSE(player->player()->isPlaying());
  ASSERT_TRUE(ZuUIDriver::tapText("Record a new video"));
  EXPECT_EQ(log_, "record ");

  // A new recording replaces the file the screen keeps.
  const Bytes shorter = ZuMovieFile::dataWithDuration({10, 1});
  player->updateVideoWithData(shorter);
  env_.runUntilIdle();
  EXPECT_EQ(NSData::dataWithContentsOfFile(path_), shorter);
  EXPECT_EQ(player->slider()->value(), 0);
  EXPECT_FALSE(player->availableView()->isHidden());
  ASSERT_TRUE(ZuUIDriver::tap(player->playVideoButton()));
  // Eleven seconds pass the end of the ten-second clip, so the rewind to 0 is checked as well.
  env_.fastForwardBy(std::chrono::seconds(11));
  EXPECT_FALSE(player->availableView()->isHidden()) << "the end shows the play button again";
  EXPECT_DOUBLE_EQ(player->player()->currentTime().seconds(), 0);

  ASSERT_TRUE(ZuUIDriver::tapText("Delete the recording"));
  EXPECT_EQ(log_, "record delete ");
  // The delete callback here only logs, so the test itself tells the view that the video is gone.
  player->videoDeleted();
  EXPECT_EQ(player->height(), 400);
  EXPECT_FALSE(player->player());
  ASSERT_TRUE(ZuUIDriver::tapText("Nog geen video opgenomen.\rDruk hier om een video te maken."));
  EXPECT_EQ(log_, "record delete record ");
}

TEST_F(ZuDocumentVideoPlayerViewTest, TimesReadInMinutesAndTheSliderWaitsForTheLoadedLength) {
  EXPECT_EQ(ZuDocumentVideoPlayerView::getTimeFromMilliseconds(0), "0:00");
  EXPECT_EQ(ZuDocumentVideoPlayerView::getTimeFromMilliseconds(61500), "1:01");
  // 3723000 ms is 62 minutes and 3 seconds; whole hours are dropped, which leaves "2:03".
  EXPECT_EQ(ZuDocumentVideoPlayerView::getTimeFromMilliseconds(3723000), "2:03");
  auto player = std::make_shared<ZuDocumentVideoPlayerView>(CGRect{0, 0, 320, 400}, std::nullopt, path_, false, nullptr,
                                                            nullptr, nullptr, nullptr);
  player->build();
  EXPECT_EQ(player->getSliderMaximumValue(), 0);
  ASSERT_TRUE(NSData::writeToFileAtomically(clip_, path_));
  player->updateVideoWithUrl(path_);
  // The length arrives only once pending work has run, so the slider's maximum stays 0 until
  // runUntilIdle.
  EXPECT_EQ(player->getSliderMaximumValue(), 0) << "not yet loaded";
  env_.runUntilIdle();
  EXPECT_EQ(player->getSliderMaximumValue(), 90);
}

}  // namespace
