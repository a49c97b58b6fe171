#pragma once
// AVPlayerView: the view that shows a player's picture (the platform's
// player layer). Headless, it shows its background colour and names its
// player's item in dumps.
//
//   auto picture = std::make_shared<AVPlayerView>(CGRect{0, 0, 320, 180}, player);
//   picture->setPlayer(nullptr);   // shows nothing more

#include <memory>
#include <string>

#include "platform/media/AVPlayer.h"
#include "platform/uikit/UIView.h"

class AVPlayerView : public UIView {
 public:
  explicit AVPlayerView(CGRect frame, std::shared_ptr<AVPlayer> player = nullptr);

  const std::shared_ptr<AVPlayer>& player() const { return player_; }
  void setPlayer(std::shared_ptr<AVPlayer> player) { player_ = std::move(player); }

  // " player=playing 12.0/75.0 s", " player=paused ..." or " player=none".
  std::string debugAttributes() const override;

 private:
  std::shared_ptr<AVPlayer> player_;
};
