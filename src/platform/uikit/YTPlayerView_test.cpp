/*
 * Drives one player through direct calls and taps on its button, with a recorder as its delegate,
 * and compares the whole sequence of reported states at the end.
 */
#include "platform/uikit/YTPlayerView.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/uikit/UIButton.h"

namespace {

class PlayerStateRecorder : public YTPlayerViewDelegate {
 public:
  void playerViewDidChangeToState(YTPlayerView&, YTPlayerState state) override {
    states.push_back(static_cast<int>(state));
  }
  std::vector<int> states;
};

TEST(YTPlayerViewTest, ReportsEachChangeOfStateOnceAVideoIsCued) {
  auto player = std::make_shared<YTPlayerView>(CGRect{0, 0, 320, 180});
  auto recorder = std::make_shared<PlayerStateRecorder>();
  player->setDelegate(recorder);
  player->playVideo();
  EXPECT_FALSE(player->loadWithVideoIdPlayerVars("", {}));
  EXPECT_TRUE(recorder->states.empty()) << "nothing to play";
  ASSERT_TRUE(player->loadWithVideoIdPlayerVars("M7lc1UVf-VE", {{"playsinline", 1}}));
  EXPECT_EQ(player->playerVars().at("playsinline"), 1);
  player->playButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The tap has already started the video, so this call changes nothing and adds no entry.
  player->playVideo();
  player->playButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  player->stopVideo();
  // Cueing gives 5, the first tap 2, the second tap 3, and stopping goes back to 5, not to kEnded.
  EXPECT_EQ(recorder->states, (std::vector<int>{5, 2, 3, 5}));
}

}  // namespace
