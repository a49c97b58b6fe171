#pragma once
// AVAudioPlayer: plays one sound file held in memory. Headless, nothing is
// heard: the player reads the file's length from its header (a RIFF WAVE
// file; any other data has no length and cannot play), and its position runs
// on the main run loop's clock while it plays, so that a test moves it by
// advancing the clock. When the position reaches the end the player stops at
// the start again and tells its delegate, on the main loop.
//
//   auto player = AVAudioPlayer::initWithData(bytes);    // none: not a sound
//   player->setDelegate(screen);
//   player->play();
//   env.fastForwardBy(std::chrono::seconds(10));         // currentTime() == 10
//
// Main thread only.

#include <memory>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuClock.h"

class AVAudioPlayer;
class NSTimer;

class AVAudioPlayerDelegate {
 public:
  virtual ~AVAudioPlayerDelegate() = default;
  // The sound played to its end.
  virtual void audioPlayerDidFinishPlayingSuccessfully(AVAudioPlayer& /*player*/, bool /*flag*/) {}
};

class AVAudioPlayer : public std::enable_shared_from_this<AVAudioPlayer> {
 public:
  // None for data that is no sound file the player reads.
  static std::shared_ptr<AVAudioPlayer> initWithData(const Bytes& data);
  explicit AVAudioPlayer(double duration) : duration_(duration) {}

  // Seconds.
  double duration() const { return duration_; }
  double currentTime() const;
  // Moves the position, held within the sound.
  void setCurrentTime(double seconds);
  float volume() const { return volume_; }
  void setVolume(float volume) { volume_ = volume; }
  bool isPlaying() const { return playing_; }

  // Starts or goes on from the position; NO for a sound of no length.
  bool play();
  // Keeps the position.
  void pause();
  // Keeps the position too, as the platform's player does.
  void stop() { pause(); }

  void setDelegate(std::weak_ptr<AVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void finish();

  double duration_;
  // The position when playback last started or stopped.
  double position_ = 0;
  ZuTimePoint startedAt_{};
  bool playing_ = false;
  float volume_ = 1;
  std::shared_ptr<NSTimer> endTimer_;
  std::weak_ptr<AVAudioPlayerDelegate> delegate_;
};
