/*
 * Runs the video view in a window against canned HTTP replies, a temporary caches folder and a
 * clock that the tests move by hand. A test either queues a reply, so that the view has to
 * download, or puts a clip in the folder, so that it plays without the network. It then taps and
 * slides the view's controls and checks the player, the labels, the stored files and the idle
 * manager.
 */
#include "documents/media/ZuDocumentVideoFileView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/WovraIdleManager.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "platform/media/ZuMovieFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// The two properties the tests vary: the id, which becomes the request parameter and the file
// name, and the name, which decides whether there is a header.
std::shared_ptr<ZuDocumentElement> videoElement(const std::string& id, const std::string& name) {
  ZuDocumentElement::Properties properties{
      std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = "ElementId",
                                                                      .documentPropertyValue = id}),
      std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = "Name",
                                                                      .documentPropertyValue = name})};
  return std::make_shared<ZuDocumentElement>(12, 1, properties, std::nullopt, ZuDocumentElement::Expressions{});
}

class ZuDocumentVideoFileViewTest : public ::testing::Test {
 protected:
  // The server name set here is the host of the download address that the first test expects.
  ZuDocumentVideoFileViewTest() {
    window_->makeKeyAndVisible();
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", std::string("demo.example"));
  }

  // Returns once the loop has nothing left to do, so a download has ended and its outcome can be
  // checked at once. A reply therefore has to be queued before the call.
  std::shared_ptr<ZuDocumentVideoFileView> shownVideo(const std::string& id, bool advertisement = false) {
    auto video = std::make_shared<ZuDocumentVideoFileView>(CGRect{0, 0, 320, 180}, *videoElement(id, "Welcome"),
                                                           std::make_shared<ZuDocumentViewerStyle>(), advertisement);
    window_->addSubview(video);
    video->build();
    env_.runUntilIdle();
    return video;
  }

  // Members are built from top to bottom and destroyed in reverse, so the environment exists
  // before the window and outlives it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  const Bytes clip_ = ZuMovieFile::dataWithDuration(CMTime::timeWithSeconds(3723, 600));
};

TEST_F(ZuDocumentVideoFileViewTest, TheVideoIsDownloadedOnceKeptAndShownWithItsControls) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, clip_));
  auto first = shownVideo("{AB-12}");
  ASSERT_EQ(http_.requests().size(), 1u);
  // The braces of the id are cut off, here and in the file name below.
  EXPECT_EQ(http_.requests()[0].URL(),
            "http://demo.example/scripts/kawebconnector.dll/~services/Documents?DocumentElementVideoId=AB-12");
  EXPECT_TRUE(ZuFiles("DocumentVideos", 1).hasFile("AB-12.mp4"));
  ASSERT_TRUE(first->durationLabel());
  // 3723 s is 3600 + 123; without the hour, 123 s reads as 2:03.
  EXPECT_EQ(first->durationLabel()->text(), "2:03") << "1:02:03 drops its hour";
  EXPECT_EQ(ZuUIDriver::findViewWithText("Video wordt geladen..."), nullptr);

  // A second view of the element starts from the kept file at once.
  auto second = std::make_shared<ZuDocumentVideoFileView>(CGRect{0, 0, 320, 180}, *videoElement("{AB-12}", ""),
                                                          std::make_shared<ZuDocumentViewerStyle>(), false);
  window_->addSubview(second);
  // The loop is not run after this build, so what follows holds only if the kept file is loaded
  // within the call itself.
  second->build();
  EXPECT_EQ(ZuUIDriver::findViewWithText("Video wordt geladen...", second), nullptr);
  EXPECT_TRUE(second->startButton());
  EXPECT_FALSE(second->headerView()) << "no name, no header";
  EXPECT_EQ(http_.requests().size(), 1u);
}

TEST_F(ZuDocumentVideoFileViewTest, ARefusedOrUnsafeVideoStaysBlackAndIsNotKept) {
  // The body is a playable clip, so the status alone is the reason for the refusal.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(500, clip_));
  auto refused = shownVideo("{C-3}");
  EXPECT_FALSE(refused->player());
  EXPECT_FALSE(ZuFiles("DocumentVideos", 1).hasFile("C-3.mp4")) << "only a 2xx reply is kept";
  // Without their braces these are a parent folder, a name with a path separator and an empty
  // name. No reply is queued for them, and the request count stays at the one made for C-3.
  for (const char* id : {"{..}", "{a/b}", "{}"}) {
    SCOPED_TRACE(id);
    auto unsafe = shownVideo(id);
    EXPECT_FALSE(unsafe->player());
  }
  EXPECT_EQ(http_.requests().size(), 1u) << "unsafe ids are never asked for";
}

TEST_F(ZuDocumentVideoFileViewTest, AVideoPastTheVideoMaximumStaysBlackAndLeavesNothing) {
  // One byte less than the clip, so the download just exceeds the maximum.
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumVideoDownloadSize", static_cast<std::int64_t>(clip_.size()) - 1);
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, clip_, 1024));
  auto refused = shownVideo("{D-4}");
  EXPECT_FALSE(refused->player());
  EXPECT_EQ(http_.openTransferCount(), 0u);
  const std::filesystem::path folder = ZuFiles("DocumentVideos", 1).rootFolderPath();
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no part of it is kept, not even a temporary file";

  // A clip of exactly the maximum is accepted. The id is the same as before, so this also shows
  // that a refusal does not block a later attempt.
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumVideoDownloadSize", static_cast<std::int64_t>(clip_.size()));
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, clip_, 1024));
  EXPECT_TRUE(shownVideo("{D-4}")->startButton());
  EXPECT_TRUE(ZuFiles("DocumentVideos", 1).hasFile("D-4.mp4"));
}

TEST_F(ZuDocumentVideoFileViewTest, PlayingShowsTheBarForFourSecondsSeeksWholeSecondsAndEndsAtTheStart) {
  // A clip of 30 s (30 units of 1 s), stored under the id without braces, so no reply is needed.
  ASSERT_TRUE(ZuFiles("DocumentVideos", 1).writeDataToFile(ZuMovieFile::dataWithDuration({30, 1}), "V1.mp4"));
  auto video = shownVideo("{V1}");
  auto idle = WovraIdleManager::sharedInstance();
  ASSERT_TRUE(ZuUIDriver::tap(video->startButton()));
  EXPECT_TRUE(video->player()->isPlaying());
  EXPECT_TRUE(idle->ignoreTimeout()) << "the idle time-out waits while it plays";
  EXPECT_TRUE(video->playPauseButton()->isSelected());
  env_.fastForwardBy(std::chrono::milliseconds(300));
  EXPECT_TRUE(video->controlsShowing());
  EXPECT_EQ(video->controlsView()->alpha(), 1);
  // 2.3 s have been played by now, which the label cuts to 0:02.
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_EQ(video->currentTimeLabel()->text(), "0:02");

  ASSERT_TRUE(ZuUIDriver::slide(video->slider(), 12.7f));
  EXPECT_DOUBLE_EQ(video->player()->currentTime().seconds(), 12) << "cut to whole seconds";
  // The start at 0 s alone would have hidden the bar about 4 s later, some 1.7 s after the move
  // made at 2.3 s. Still showing 4.2 s after the move proves that the move began a new wait.
  env_.fastForwardBy(std::chrono::milliseconds(4200));
  EXPECT_TRUE(video->controlsShowing()) << "the move shows the bar 4 s more";
  env_.fastForwardBy(std::chrono::milliseconds(500));
  EXPECT_FALSE(video->controlsShowing());
  EXPECT_EQ(video->controlsView()->alpha(), 0);

  // Playback went on from 12 s for 4.7 s, to about 16.7 s. The 13.3 s that remain fit in these 20
  // s, so the end is reached.
  env_.fastForwardBy(std::chrono::seconds(20));
  EXPECT_FALSE(video->playPauseButton()->isSelected()) << "the end returns to paused";
  EXPECT_EQ(video->slider()->value(), 0);
  EXPECT_EQ(video->currentTimeLabel()->text(), "0:00");
  EXPECT_FALSE(idle->ignoreTimeout());
}

TEST_F(ZuDocumentVideoFileViewTest, AnAdvertisementStartsMutedAndShowsNoBar) {
  // An id without braces is used as it is.
  ASSERT_TRUE(ZuFiles("DocumentVideos", 1).writeDataToFile(ZuMovieFile::dataWithDuration({30, 1}), "AD.mp4"));
  auto video = shownVideo("AD", true);
  EXPECT_FALSE(video->startButton());
  EXPECT_EQ(video->player()->volume(), 0);
  video->playVideo();
  ASSERT_TRUE(ZuUIDriver::tap(video->tapButton()));
  // Ample time for a bar to appear: in the test above it is fully visible 300 ms after the start.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(video->controlsShowing());
  // Selected means that the sound is on, so the first tap selects the button and the second mutes
  // again.
  ASSERT_TRUE(ZuUIDriver::tap(video->muteButton()));
  EXPECT_EQ(video->player()->volume(), 1);
  EXPECT_TRUE(video->muteButton()->isSelected());
  ASSERT_TRUE(ZuUIDriver::tap(video->muteButton()));
  EXPECT_EQ(video->player()->volume(), 0);
}

}  // namespace
