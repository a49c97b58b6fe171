#pragma once
// ZuDocumentMusicTrackViewer: the player of one track of a music album: a
// 200-point panel with the elapsed and remaining time on either side of a
// position slider, the title, the artist and album as one centred line, a
// play/pause button and a volume slider. It plays the track's audio element
// from memory; while it plays the times refresh once a second. A track
// without audio gives a viewer of height 0 without controls.
//
//   auto track = ZuDocumentMusicTrackViewer::initWithFrameDocumentDocumentTopicUpdateManager(
//       frame, album, song, updateManager);
//   track->playOrPause();
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/AVAudioPlayer.h"
#include "platform/uikit/UIView.h"

class NSTimer;
class UIButton;
class UIImage;
class UILabel;
class UISlider;
class ZuDocument;
class ZuDocumentTopic;
class ZuDocumentUpdateManager;

class ZuDocumentMusicTrackViewer : public UIView, public AVAudioPlayerDelegate {
  struct Passkey {};

 public:
  static std::shared_ptr<ZuDocumentMusicTrackViewer> initWithFrameDocumentDocumentTopicUpdateManager(
      CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentTopic> documentTopic,
      std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ZuDocumentMusicTrackViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                             std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ~ZuDocumentMusicTrackViewer() override;

  // "m:ss" of whole seconds; minutes go on past the hour ("60:00").
  static std::string getTimeForValue(float seconds);

  void setUI();
  void addMusicPlayer();
  // A track without sound the player reads says so under its name.
  void addUnplayableNotice();
  // Plays when paused, pauses when playing.
  void playOrPause();
  void stop();
  void trackCurrentTimeChanged();
  void volumeValueChanged();
  // Shows the player's position; goes on once a second while playing.
  void setTrackTimeDuration();

  void audioPlayerDidFinishPlayingSuccessfully(AVAudioPlayer& player, bool flag) override;

  bool playing() const { return playing_; }
  const std::string& trackName() const { return trackName_; }
  const std::string& artistName() const { return artistName_; }
  const std::string& albumName() const { return albumName_; }
  const std::shared_ptr<AVAudioPlayer>& player() const { return player_; }
  const std::shared_ptr<UILabel>& elapsedLabel() const { return trackCurrentDuration_; }
  const std::shared_ptr<UILabel>& remainingLabel() const { return trackFullDuration_; }
  const std::shared_ptr<UISlider>& positionSlider() const { return trackDuration_; }
  const std::shared_ptr<UIButton>& playPauseButton() const { return buttonPlayPause_; }
  const std::shared_ptr<UILabel>& artistLabel() const { return artistLabel_; }
  const std::shared_ptr<UILabel>& albumLabel() const { return albumLabel_; }
  // The notice of a track that cannot be played; none for one that can.
  const std::shared_ptr<UILabel>& unplayableLabel() const { return unplayableLabel_; }

 private:
  std::string trackName_;
  std::string artistName_;
  std::string albumName_;
  std::optional<Bytes> audioFile_;
  std::shared_ptr<AVAudioPlayer> player_;
  std::shared_ptr<UILabel> trackCurrentDuration_;
  std::shared_ptr<UILabel> trackFullDuration_;
  std::shared_ptr<UISlider> trackDuration_;
  std::shared_ptr<UISlider> volume_;
  std::shared_ptr<UIButton> buttonPlayPause_;
  std::shared_ptr<UILabel> artistLabel_;
  std::shared_ptr<UILabel> albumLabel_;
  std::shared_ptr<UIImage> iconPlay_;
  std::shared_ptr<UIImage> iconPause_;
  std::int32_t posY_ = 0;
  std::shared_ptr<UILabel> unplayableLabel_;
  bool playing_ = false;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  std::shared_ptr<NSTimer> refresh_;
};
