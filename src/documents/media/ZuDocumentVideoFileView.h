#pragma once
// ZuDocumentVideoFileView: a document's video element. It downloads the
// element's video from the documents service once (a 2xx reply only) into
// the caches folder "DocumentVideos" as "<element id>.mp4", shared by
// every view of the element, and plays it with its own controls: a start
// button, and a header with the video's name and a bar (play/pause,
// position slider, elapsed time, duration) that a tap on the picture shows
// and that hide themselves 4 s later. In advertisement mode it starts muted
// with replay and mute buttons instead. The app's idle time-out waits while
// it plays.
//
//   auto video = std::make_shared<ZuDocumentVideoFileView>(CGRect{0, 0, 320, 180}, element, style, false);
//   video->build();
//   video->playVideo();   // the host starts it (advertisements)
//   video->reset();       // when the page is taken down
//
// Main thread only. An element id that is unsafe as a file name is neither
// downloaded nor stored: the view stays black.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/AVPlayer.h"
#include "platform/media/CMTime.h"
#include "platform/uikit/UIView.h"

class AVPlayerView;
class NSTimer;
class UIButton;
class UILabel;
class UISlider;
class ZuDocumentElement;
class ZuDocumentViewerStyle;

class ZuDocumentVideoFileViewDelegate {
 public:
  virtual ~ZuDocumentVideoFileViewDelegate() = default;
  // Before the first start and each resume through the bar, so that the
  // host can pause other media.
  virtual void onVideoWillStart() {}
};

class ZuDocumentVideoFileView : public UIView {
 public:
  static constexpr const char* kVideoFolder = "DocumentVideos";
  static constexpr const char* kLoadedNotification = "DocumentVideoFileViewLoaded";
  static constexpr double kControlsShowSeconds = 4.0;

  ZuDocumentVideoFileView(CGRect frame, const ZuDocumentElement& documentElement,
                          std::shared_ptr<ZuDocumentViewerStyle> documentStyle, bool advertisement);
  // Loads the cached file, or downloads it first.
  void build();

  void setDelegate(std::shared_ptr<ZuDocumentVideoFileViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void startVideo();
  void playVideo();
  void pauseVideo();
  void resetVideo();
  void replayVideo();
  void videoPressed();
  void showControls();
  void hideControls();
  // Leaves the player: no more time updates or end notice.
  void viewWillDisappear();
  // Takes the view apart; it is not used again.
  void reset();

  // "0:00", or minutes and seconds of the milliseconds, whole hours dropped.
  static std::string getTimeForValue(std::int32_t milliseconds);

  const std::string& elementId() const { return elementId_; }
  const std::string& fileFullPath() const { return fileFullPath_; }
  const std::shared_ptr<AVPlayer>& player() const { return videoPlayer_; }
  const std::shared_ptr<UIView>& controlsView() const { return viewVideoControls_; }
  const std::shared_ptr<UIView>& headerView() const { return viewHeader_; }
  const std::shared_ptr<UIButton>& startButton() const { return buttonStart_; }
  const std::shared_ptr<UIButton>& playPauseButton() const { return buttonPlayPause_; }
  const std::shared_ptr<UISlider>& slider() const { return sliderPlayer_; }
  const std::shared_ptr<UILabel>& currentTimeLabel() const { return labelCurrentTime_; }
  const std::shared_ptr<UILabel>& durationLabel() const { return labelDuration_; }
  const std::shared_ptr<UIButton>& muteButton() const { return buttonMute_; }
  const std::shared_ptr<UIButton>& tapButton() const { return videoPressed_; }
  bool controlsShowing() const { return controlsShowing_; }

 private:
  void downloadVideo();
  void downloadFailed();
  void loadVideo();
  void observePlayback();
  void stopObserving();
  void onVideoDidFinishPlaying(const struct NSNotification& notification);
  void playPauseVideo();
  void sliderValueChanged();
  void muteUnmuteVolume();
  void fireVideoWillStart();
  void hideControlsAfterDelay();
  void updateWithCurrentTime(CMTime time);
  void setIdleTimeoutIgnored(bool ignored);
  std::shared_ptr<ZuDocumentVideoFileView> self();

  bool advertisement_;
  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::shared_ptr<ZuDocumentVideoFileViewDelegate> delegate_;
  std::string elementId_;
  std::string fileName_;
  std::string fileFullPath_;
  std::string videoName_;

  std::shared_ptr<AVPlayer> videoPlayer_;
  std::shared_ptr<AVPlayerItem> videoPlayerItem_;
  std::shared_ptr<AVPlayerView> videoContainer_;
  AVPlayer::ObserverToken playbackTimeObserver_ = 0;
  std::shared_ptr<UIView> viewVideoControls_;
  std::shared_ptr<UIView> viewHeader_;
  std::shared_ptr<UIButton> buttonStart_;
  std::shared_ptr<UIButton> buttonPlayPause_;
  std::shared_ptr<UISlider> sliderPlayer_;
  std::shared_ptr<UILabel> labelCurrentTime_;
  std::shared_ptr<UILabel> labelDuration_;
  std::shared_ptr<UIButton> videoPressed_;
  std::shared_ptr<UIButton> buttonMute_;
  std::shared_ptr<UIButton> buttonReplay_;
  std::shared_ptr<NSTimer> controlsTimer_;
  bool controlsShowing_ = false;
  bool videoStarted_ = false;
};
