/*
 * Checks the track viewer through its public labels, slider and button, on a screen 320 points
 * wide. The fixture builds an album from topics and opens one of them; the tests then tap, drag
 * and move time forward, and compare the label texts and frames. They cover the time format, a
 * full run of play, pause, seek and end, and the variants without audio or without an album.
 */
#include "documents/media/ZuDocumentMusicTrackViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "documents/media/testing/ZuTestMusicAlbums.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISlider.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using namespace ZuTestMusicAlbums;

class ZuDocumentMusicTrackViewerTest : public ::testing::Test {
 protected:
  // The viewer takes its widths from the main screen, so the frames expected below hold only for a
  // width of 320. The slider image is registered under its name so that the lookup finds it; its
  // buffer has four bytes for each of the 4 x 6 pixels.
  ZuDocumentMusicTrackViewerTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2));
    UIAssetCatalog::mainCatalog()->setImageNamed("BackgroundTrackDurationSlider", UIImage(4, 6, Bytes(4 * 6 * 4, 0x60)));
  }

  std::shared_ptr<ZuDocumentMusicTrackViewer> open(ZuDocument::Topics topics, std::size_t trackIndex) {
    auto album = document("ALBUM", topics);
    return ZuDocumentMusicTrackViewer::initWithFrameDocumentDocumentTopicUpdateManager({0, 64, 320, 504}, album,
                                                                                        topics[trackIndex], nullptr);
  }
  // "elapsed remaining".
  static std::string timesOf(const ZuDocumentMusicTrackViewer& viewer) {
    return viewer.elapsedLabel()->text() + " " + viewer.remainingLabel()->text();
  }

  // The refresh timer and the player's position both have to follow this environment's time, or
  // the texts after fastForwardBy would not match.
  ZuTaskEnvironment env_;
};

TEST_F(ZuDocumentMusicTrackViewerTest, TimeTextsInMinutesAndSeconds) {
  const struct {
    float seconds;
    // 59.9 shows that seconds are cut, not rounded, and 3600 and 3725 that minutes do not roll
    // over into hours.
    const char* text;
  } cases[] = {{0, "0:00"}, {59.9f, "0:59"}, {185, "3:05"}, {3600, "60:00"}, {3725, "62:05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ZuDocumentMusicTrackViewer::getTimeForValue(c.seconds), c.text);
  }
}

TEST_F(ZuDocumentMusicTrackViewerTest, APanelOf200PointsThatPlaysPausesAndEnds) {
  auto viewer = open({albumTopic("Blue", {}), track("One", 185, "Ann")}, 1);
  // The frame passed in is 504 high; the viewer shrinks it to its own 200.
  EXPECT_EQ(viewer->frame(), (CGRect{0, 64, 320, 200}));
  EXPECT_EQ(timesOf(*viewer), "0:00 -3:05");
  EXPECT_EQ(viewer->positionSlider()->maximumValue(), 185);
  for (const auto& image : {viewer->positionSlider()->minimumTrackImageForState(UIControlStateNormal),
                            viewer->positionSlider()->maximumTrackImageForState(UIControlStateNormal)}) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "BackgroundTrackDurationSlider") << "the track on both sides of the thumb";
  }
  EXPECT_EQ(viewer->artistLabel()->text(), "Ann");
  ASSERT_TRUE(viewer->albumLabel());
  EXPECT_EQ(viewer->albumLabel()->text(), " - Blue");
  EXPECT_EQ(viewer->albumLabel()->frame().minX(), viewer->artistLabel()->frame().maxX()) << "one line";

  viewer->playPauseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(viewer->playing());
  env_.fastForwardBy(std::chrono::seconds(10));
  // 185 - 10 = 175 seconds remain, which is 2:55.
  EXPECT_EQ(timesOf(*viewer), "0:10 -2:55") << "refreshed once a second";
  viewer->playPauseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_FALSE(viewer->playing());

  // The drag happens while paused, so no timer is involved: the slider's own action has to update
  // both labels, with 185 - 120 = 65 seconds left.
  viewer->positionSlider()->dragToValue(120);
  EXPECT_EQ(timesOf(*viewer), "2:00 -1:05") << "moving the slider while paused";
  EXPECT_FALSE(viewer->player()->isPlaying());

  viewer->playPauseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Exactly the 65 seconds left after the seek, so the player reaches its end and calls its
  // delegate.
  env_.fastForwardBy(std::chrono::seconds(65));
  EXPECT_FALSE(viewer->playing()) << "the end returns to paused";
  EXPECT_EQ(viewer->playPauseButton()->accessibilityLabel(), "Play");
  // The text at the end is not fixed here, only that it no longer changes, which shows that the
  // refresh chain has stopped.
  const std::string atEnd = timesOf(*viewer);
  env_.fastForwardBy(std::chrono::seconds(5));
  EXPECT_EQ(timesOf(*viewer), atEnd) << "the labels stop changing";
}

// A track without sound shows no player but says, under its name, that it
// cannot be played: a person is never left with an empty page.
TEST_F(ZuDocumentMusicTrackViewerTest, NoAudioNoPlayerButASignAndNoAlbumNoAlbumText) {
  auto silent = open({albumTopic("Blue", {}), track("Silent", -1)}, 1);
  EXPECT_FALSE(silent->player());
  EXPECT_FALSE(silent->playPauseButton());
  ASSERT_TRUE(silent->unplayableLabel());
  EXPECT_EQ(silent->unplayableLabel()->text(), "This song cannot be played.");
  // The viewer is 90 high and the notice ends at 70, so the text is not cut off.
  EXPECT_GT(silent->height(), silent->unplayableLabel()->frame().maxY());
  // The title label has no accessor, so it is searched for among the subviews by its text.
  EXPECT_TRUE(std::any_of(silent->subviews().begin(), silent->subviews().end(), [](const auto& view) {
    auto label = std::dynamic_pointer_cast<UILabel>(view);
    return label && label->text() == "Silent";
  })) << "under its name";
  EXPECT_FALSE(open({track("One", 185, "Ann")}, 0)->unplayableLabel()) << "a track that plays says nothing of it";

  auto single = open({track("One", 185, "Ann")}, 0);
  EXPECT_FALSE(single->albumLabel());
  // The top is 15 + 31 + 40 = 86, and the width is 320 less 15 on either side.
  EXPECT_EQ(single->artistLabel()->frame(), (CGRect{15, 86, 290, 17})) << "full width and centred";
}

}  // namespace
