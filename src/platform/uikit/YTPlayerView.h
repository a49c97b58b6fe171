#pragma once
// YTPlayerView: the embedded player of one YouTube video. A headless
// process plays nothing: the view records the video id and player
// variables it was given, shows a black area with a play or pause button,
// and reports each change of its state to its delegate. A person's tap on
// the button plays or pauses the video; the app stops it with stopVideo().
//
//   auto player = std::make_shared<YTPlayerView>(CGRect{0, 0, 320, 180});
//   player->setDelegate(screen);
//   player->loadWithVideoIdPlayerVars("M7lc1UVf-VE", {{"playsinline", 1}});
//   player->playVideo();   // the delegate hears kPlaying
//
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIButton;
class YTPlayerView;

// The player's states, numbered as the player numbers them.
enum class YTPlayerState : int {
  kUnstarted = 0,
  kEnded = 1,
  kPlaying = 2,
  kPaused = 3,
  kBuffering = 4,
  kQueued = 5,
};

class YTPlayerViewDelegate {
 public:
  virtual ~YTPlayerViewDelegate() = default;
  virtual void playerViewDidChangeToState(YTPlayerView& /*playerView*/, YTPlayerState /*state*/) {}
};

class YTPlayerView : public UIView {
 public:
  using PlayerVars = std::map<std::string, int>;

  explicit YTPlayerView(CGRect frame);

  // Cues the video; NO for an empty id.
  bool loadWithVideoIdPlayerVars(const std::string& videoId, const PlayerVars& playerVars);
  // Each reports the new state when the state changes; nothing before a
  // video is loaded.
  void playVideo();
  void pauseVideo();
  void stopVideo();

  const std::string& videoId() const { return videoId_; }
  const PlayerVars& playerVars() const { return playerVars_; }
  YTPlayerState playerState() const { return state_; }
  void setDelegate(std::weak_ptr<YTPlayerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // The play and pause button a person taps.
  const std::shared_ptr<UIButton>& playButton() const { return playButton_; }

 protected:
  std::string debugAttributes() const override;

 private:
  void changeToState(YTPlayerState state);
  void playButtonPressed();

  std::weak_ptr<YTPlayerViewDelegate> delegate_;
  std::string videoId_;
  PlayerVars playerVars_;
  YTPlayerState state_ = YTPlayerState::kUnstarted;
  std::shared_ptr<UIButton> playButton_;
};
