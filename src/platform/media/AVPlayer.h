#pragma once
// AVPlayer: plays one item at a time on the main loop's clock. Nothing is
// decoded: the position runs with the clock while the player plays, up to
// the item's end, where the player stops, its delegate hears it and
// AVPlayerItemDidPlayToEndTimeNotification is posted with the item.
// Periodic observers are called at their interval while it plays.
//
//   auto player = std::make_shared<AVPlayer>(AVPlayerItem::playerItemWithURL(path));
//   auto token = player->addPeriodicTimeObserverForIntervalUsingBlock(
//       CMTime::timeWithSeconds(1, 600), [](CMTime time) { showTime(time); });
//   player->play();
//   ... 
//   player->removeTimeObserver(token);
//
// Main thread only. The player's timers go with it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/foundation/NSTimer.h"
#include "platform/media/AVPlayerItem.h"
#include "platform/media/CMTime.h"

class AVPlayer;

class AVPlayerDelegate {
 public:
  virtual ~AVPlayerDelegate() = default;
  // The player reached the end of its item and stopped there.
  virtual void playerDidReachEndForItem(AVPlayer& /*player*/, AVPlayerItem& /*item*/) {}
};

class AVPlayer : public std::enable_shared_from_this<AVPlayer> {
 public:
  using TimeObserver = std::function<void(CMTime time)>;
  using ObserverToken = std::uint64_t;

  explicit AVPlayer(std::shared_ptr<AVPlayerItem> item = nullptr) : item_(std::move(item)) {}
  AVPlayer(const AVPlayer&) = delete;
  AVPlayer& operator=(const AVPlayer&) = delete;

  void setDelegate(std::weak_ptr<AVPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<AVPlayerItem>& currentItem() const { return item_; }
  // Stops, and starts the new item (or none) at its beginning.
  void replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item);

  // Plays from the position; at the end, from the beginning again. Nothing
  // without an item.
  void play();
  void pause();
  // 1 while playing, 0 otherwise.
  float rate() const { return playing_ ? 1.0f : 0.0f; }
  bool isPlaying() const { return playing_; }

  // Where the player is, at a time scale of 600.
  CMTime currentTime() const;
  // Moves to the time, kept within the item; observers hear the new time.
  void seekToTime(CMTime time);
  // The loaded length of the item in seconds (AVPlayerItem); 0 without one.
  double playableDuration() const { return item_ ? item_->playableDuration() : 0; }

  // 0 silent to 1 full.
  float volume() const { return volume_; }
  void setVolume(float volume) { volume_ = volume; }

  // Calls the block every interval while playing (and once at each seek),
  // on the main loop; an interval not above 0 counts as 1 s.
  ObserverToken addPeriodicTimeObserverForIntervalUsingBlock(CMTime interval, TimeObserver block);
  void removeTimeObserver(ObserverToken token);
  std::size_t timeObserverCount() const { return observers_.size(); }

 private:
  struct Observer {
    ZuDuration interval;
    TimeObserver block;
    std::shared_ptr<NSTimer> timer;
  };
  ZuDuration position() const;
  ZuDuration length() const;
  void scheduleEnd();
  void scheduleObserver(ObserverToken token);
  void cancelTimers();
  void reachedEnd();

  std::shared_ptr<AVPlayerItem> item_;
  std::weak_ptr<AVPlayerDelegate> delegate_;
  bool playing_ = false;
  // The position when the player last started or stopped, and when.
  ZuDuration position_{};
  ZuTimePoint startedAt_{};
  float volume_ = 1;
  std::shared_ptr<NSTimer> endTimer_;
  std::map<ObserverToken, Observer> observers_;
  ObserverToken nextToken_ = 1;
};
