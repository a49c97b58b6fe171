/*
 * Keeps the state of a video player with a single button and plays nothing itself. A load records
 * the video and queues it; play, pause and stop then go through changeToState(), which keeps the
 * button's title and the delegate in step. Until a load brings a non-empty id, those three do
 * nothing and the button stays hidden.
 */
#include "platform/uikit/YTPlayerView.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"

namespace {

constexpr CGFloat kPlayerButtonWidth = 80;
constexpr CGFloat kPlayerButtonHeight = 44;

}  // namespace

YTPlayerView::YTPlayerView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::blackColor());
  // Centred in the frame given: in 320 x 180 the button sits at (120, 68).
  playButton_ = std::make_shared<UIButton>(CGRect{(frame.width() - kPlayerButtonWidth) / 2,
                                                  (frame.height() - kPlayerButtonHeight) / 2, kPlayerButtonWidth,
                                                  kPlayerButtonHeight});
  playButton_->setTitleForState("Play", UIControlStateNormal);
  playButton_->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  playButton_->setHidden(true);
  addSubview(playButton_);
}

bool YTPlayerView::loadWithVideoIdPlayerVars(const std::string& videoId, const PlayerVars& playerVars) {
  if (videoId.empty()) return false;
  videoId_ = videoId;
  playerVars_ = playerVars;
  // The target is added here because shared_from_this() cannot work in the constructor, before a
  // shared_ptr owns the view. The check keeps a second load from adding it again, which would
  // handle each tap twice.
  if (playButton_->allControlEvents() == 0) {
    playButton_->addTargetActionForControlEvents(std::static_pointer_cast<YTPlayerView>(shared_from_this()),
                                                 &YTPlayerView::playButtonPressed, UIControlEventTouchUpInside);
  }
  playButton_->setHidden(false);
  // Loading another video while one is already queued does not notify the delegate, since the
  // state stays the same.
  changeToState(YTPlayerState::kQueued);
  return true;
}

void YTPlayerView::playVideo() {
  if (!videoId_.empty()) changeToState(YTPlayerState::kPlaying);
}

void YTPlayerView::pauseVideo() {
  if (!videoId_.empty() && state_ == YTPlayerState::kPlaying) changeToState(YTPlayerState::kPaused);
}

void YTPlayerView::stopVideo() {
  // The id is kept, so a stopped video can be played again without a new load.
  if (!videoId_.empty() && state_ != YTPlayerState::kQueued) changeToState(YTPlayerState::kQueued);
}

void YTPlayerView::playButtonPressed() {
  if (state_ == YTPlayerState::kPlaying) {
    pauseVideo();
  } else {
    playVideo();
  }
}

void YTPlayerView::changeToState(YTPlayerState state) {
  if (state == state_) return;
  state_ = state;
  playButton_->setTitleForState(state == YTPlayerState::kPlaying ? "Pause" : "Play", UIControlStateNormal);
  // Comes last, so a delegate that reads the player or calls back into it meets the new state and
  // title.
  if (auto delegate = delegate_.lock()) delegate->playerViewDidChangeToState(*this, state);
}

std::string YTPlayerView::debugAttributes() const {
  return UIView::debugAttributes() + " video=" + videoId_ + " state=" + std::to_string(static_cast<int>(state_));
}
