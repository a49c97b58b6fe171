/*
 * Reacts only to a player entering the playing state; the group holds it weakly, and replaying it
 * stops nothing.
 */
#include "documents/screen/ZuDocumentPlayerGroup.h"

void ZuDocumentPlayerGroup::playerViewDidChangeToState(YTPlayerView& playerView, YTPlayerState state) {
  if (state != YTPlayerState::kPlaying) return;
  auto active = activePlayerView_.lock();
  if (active && active.get() != &playerView) active->stopVideo();
  activePlayerView_ = std::static_pointer_cast<YTPlayerView>(playerView.shared_from_this());
}
