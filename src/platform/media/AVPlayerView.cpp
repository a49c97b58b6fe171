/*
 * Holds the player and reads its state anew for each dump, so the text follows play, pause and
 * seeks.
 */
#include "platform/media/AVPlayerView.h"

#include <cstdio>

AVPlayerView::AVPlayerView(CGRect frame, std::shared_ptr<AVPlayer> player) : UIView(frame), player_(std::move(player)) {}

std::string AVPlayerView::debugAttributes() const {
  if (!player_ || !player_->currentItem()) return " player=none" + UIView::debugAttributes();
  char text[64];
  // snprintf cuts the text at the buffer's size.
  std::snprintf(text, sizeof text, " player=%s %.1f/%.1f s", player_->isPlaying() ? "playing" : "paused",
                player_->currentTime().seconds(), player_->currentItem()->duration().seconds());
  return text + UIView::debugAttributes();
}
