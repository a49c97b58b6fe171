#pragma once
// ZuDocumentPlayerGroup: the embedded players of one document screen, of
// which one plays at a time: when a player starts to play, the one that
// played before is stopped.
//
//   auto players = std::make_shared<ZuDocumentPlayerGroup>();
//   player->setDelegate(players);
//
// Main thread only.

#include <memory>

#include "platform/uikit/YTPlayerView.h"

class ZuDocumentPlayerGroup : public YTPlayerViewDelegate {
 public:
  void playerViewDidChangeToState(YTPlayerView& playerView, YTPlayerState state) override;
  // The player that started playing last; none before the first.
  std::shared_ptr<YTPlayerView> activePlayerView() const { return activePlayerView_.lock(); }

 private:
  std::weak_ptr<YTPlayerView> activePlayerView_;
};
