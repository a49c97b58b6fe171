#pragma once
// ZuDocumentVideoPlayerView: the answer area of a video input. With a
// recording it shows the video with a large play button and, once playing,
// a small bar (play/pause, elapsed time, position); without one, a
// placeholder that asks for a recording. Below the video, unless read-only,
// two rows: record a new video and delete the recording. It records and
// stores nothing itself: the host's blocks react to the rows and the
// placeholder, and the host hands a new recording in (updateVideoWithData,
// updateVideoWithUrl) or says it was deleted (videoDeleted).
//
//   auto player = std::make_shared<ZuDocumentVideoPlayerView>(CGRect{0, 0, w, w * 1.25}, answerData,
//       tmp + "/video.mp4", false, nullptr, nullptr, [] { record(); }, [] { confirmDelete(); });
//   player->build();
//   player->height();   // the video area, plus 88 for the rows while there is a video
//
// Main thread only; the file is written on the background queue, and the
// player set up on the main loop once it is there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/media/AVPlayer.h"
#include "platform/uikit/UIView.h"

class AVPlayerView;
class NSTimer;
class UIButton;
class UILabel;
class UISlider;

class ZuDocumentVideoPlayerView : public UIView, public AVPlayerDelegate {
 public:
  using Block = std::function<void()>;
  static constexpr CGFloat kRowsHeight = 88;

  ZuDocumentVideoPlayerView(CGRect frame, std::optional<Bytes> videoData, std::string videoFilePath, bool viewMode,
                            Block onPlay, Block onPause, Block onModify, Block onDelete);
  void build();

  void play();
  void pause();
  void updateVideoWithData(const std::optional<Bytes>& data);
  void updateVideoWithUrl(const std::string& path);
  void videoDeleted();

  // "0:00", or minutes and seconds of the milliseconds, whole hours dropped.
  static std::string getTimeFromMilliseconds(std::int32_t milliseconds);
  static std::string getTimeFromTime(CMTime time);
  // The player's playable duration in seconds; 0 without a player or one
  // that does not know it yet.
  float getSliderMaximumValue() const;
  void updatePlayerTime();

  void playerDidReachEndForItem(AVPlayer& player, AVPlayerItem& item) override;

  const std::shared_ptr<AVPlayer>& player() const { return videoPlayer_; }
  const std::shared_ptr<AVPlayerView>& playerView() const { return viewVideoPlayer_; }
  const std::shared_ptr<UIButton>& playVideoButton() const { return buttonPlayVideo_; }
  const std::shared_ptr<UIButton>& playPauseButton() const { return buttonPlayPause_; }
  const std::shared_ptr<UILabel>& timeLabel() const { return labelPlayerTime_; }
  const std::shared_ptr<UISlider>& slider() const { return sliderPlayerTime_; }
  const std::shared_ptr<UIView>& rowsView() const { return boxButtons_; }
  const std::shared_ptr<UIView>& controlsView() const { return videoControlsView_; }
  const std::shared_ptr<UIView>& availableView() const { return viewVideoPlayerAvailable_; }
  const std::shared_ptr<UIView>& unavailableView() const { return viewVideoPlayerUnavailable_; }

 private:
  std::shared_ptr<ZuDocumentVideoPlayerView> self();
  void setHeights(bool withRows);
  // The player takes the file; the picture shows it, ready to play.
  void showPlayerOfFile(const std::string& path);
  void showReady();
  void playPressed();
  void playPausePressed();
  void modifyPressed();
  void deletePressed();
  std::shared_ptr<UIView> rowWithIconText(CGFloat y, const char* icon, const std::string& text,
                                          void (ZuDocumentVideoPlayerView::*action)());

  CGSize videoPlayerSize_;
  std::optional<Bytes> videoData_;
  std::string videoFilePath_;
  bool viewMode_;
  Block onPlay_, onPause_, onModify_, onDelete_;
  std::shared_ptr<AVPlayer> videoPlayer_;
  std::shared_ptr<AVPlayerView> viewVideoPlayer_;
  std::shared_ptr<UIButton> buttonPlayPause_;
  std::shared_ptr<UILabel> labelPlayerTime_;
  std::shared_ptr<UIButton> buttonPlayVideo_;
  std::shared_ptr<UISlider> sliderPlayerTime_;
  std::shared_ptr<UIView> boxButtons_;
  std::shared_ptr<UIView> videoControlsView_;
  std::shared_ptr<UIView> viewVideoPlayerAvailable_;
  std::shared_ptr<UIView> viewVideoPlayerUnavailable_;
  std::shared_ptr<UIView> viewUploadVideo_;
  std::shared_ptr<NSTimer> timeTimer_;
};
