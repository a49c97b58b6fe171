/*
 * Plays one video element from a file in the cache folder. build() uses the file if it is there
 * and otherwise downloads it first; both ways lead to loadVideo(), which creates the player and
 * its controls. The playback methods return early while videoPlayer_ is null, so they do nothing
 * before loading or after reset(). The selected state of the play button records whether the video
 * is playing, and videoStarted_ whether it was ever started. Callbacks that may arrive late hold
 * the view weakly.
 */
#include "documents/media/ZuDocumentVideoFileView.h"

#include <cmath>
#include <cstdio>

#include "app/WovraIdleManager.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSTimer.h"
#include "platform/media/AVPlayerView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISlider.h"
#include "runtime/ZuFiles.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr double kFadeSeconds = 0.3;

// Removes braces wherever they stand, so "{P1}" becomes "P1" and can serve as a file name.
std::string withoutBraces(std::string text) {
  std::erase(text, '{');
  std::erase(text, '}');
  return text;
}

// A label of the bar or header: white on the darkened picture.
std::shared_ptr<UILabel> shadowedLabel(CGRect frame, const std::string& text, CGFloat size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setTextColor(UIColor::whiteColor());
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", size));
  return label;
}

}  // namespace

// Only reads the element's properties. The views wait for build(), because their button targets
// need self(), which does not work inside a constructor. If a property code occurs twice, the last
// one counts.
ZuDocumentVideoFileView::ZuDocumentVideoFileView(CGRect frame, const ZuDocumentElement& documentElement,
                                                 std::shared_ptr<ZuDocumentViewerStyle> documentStyle,
                                                 bool advertisement)
    : UIView(frame), advertisement_(advertisement), style_(std::move(documentStyle)) {
  for (const auto& property : documentElement.documentProperties()) {
    if (!property) continue;
    if (property->documentPropertyCode() == "ElementId") elementId_ = withoutBraces(property->documentPropertyValue());
    if (property->documentPropertyCode() == "Name") videoName_ = property->documentPropertyValue();
  }
  // An id "{A1}" gives "A1.mp4", the name used both for the cache lookup and for the download.
  fileName_ = elementId_ + ".mp4";
}

// Needs a shared_ptr that already owns the view.
std::shared_ptr<ZuDocumentVideoFileView> ZuDocumentVideoFileView::self() {
  return std::static_pointer_cast<ZuDocumentVideoFileView>(shared_from_this());
}

// To be called once the view is owned by a shared_ptr. It ends in one of three ways: a black area
// for a refused name, the player for a cached file, or a download.
void ZuDocumentVideoFileView::build() {
  ZuFiles videos(kVideoFolder, 1, ZuFiles::Keeping::kCache);
  // An id that would leave the folder or name it is refused outright.
  if (!ZuFiles::isUsableName(elementId_) || !ZuFiles::isUsableName(fileName_)) return downloadFailed();
  fileFullPath_ = videos.fullPathForFile(fileName_);
  if (videos.hasFile(fileName_)) return loadVideo();
  downloadVideo();
}

// Covers the view with black and a loading text, which stay until the download's callback runs.
// The callback keeps both views itself, as no field refers to them.
void ZuDocumentVideoFileView::downloadVideo() {
  auto black = std::make_shared<UIView>(bounds());
  black->setBackgroundColor(UIColor::blackColor());
  addSubview(black);
  auto loading = std::make_shared<UILabel>(CGRect{15, 0, width() - 30, height()});
  loading->setText("Video wordt geladen...");
  loading->setTextAlignment(NSTextAlignment::Center);
  loading->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 16));
  loading->setTextColor(UIColor::whiteColor());
  addSubview(loading);
  // Through the main loop: nothing waits on it.
  const std::string url = ZuDocumentServices::urlWithServiceParameters("Documents", {{"DocumentElementVideoId", elementId_}});
  ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(
      url, ZuFiles(kVideoFolder, 1, ZuFiles::Keeping::kCache), fileName_,
      ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kVideo),
      [weak = std::weak_ptr<ZuDocumentVideoFileView>(self()), black, loading](const std::optional<NSError>& error) {
    auto view = weak.lock();
    // An empty file name means reset() ran while the download was under way; the result is then
    // dropped instead of building a player in a cleared view.
    if (!view || view->fileName_.empty()) return;
    if (!error) {
      black->removeFromSuperview();
      loading->removeFromSuperview();
      return view->loadVideo();
    }
    // The loading views are not removed here: the new black view is added last and so lies over
    // them.
    view->downloadFailed();
  });
}

void ZuDocumentVideoFileView::downloadFailed() {
  auto black = std::make_shared<UIView>(bounds());
  black->setBackgroundColor(UIColor::blackColor());
  addSubview(black);
}

// Needs fileFullPath_, and is also run again by replayVideo(). The order of addSubview matters:
// the button that catches taps on the picture goes in with the container, and the header, buttons
// and control bar are added later, so they lie above it and get their own touches. Once this
// method has finished, a non-null videoPlayer_ means that the slider, labels and play button exist
// too, which the playback methods rely on.
void ZuDocumentVideoFileView::loadVideo() {
  const CGFloat w = width(), h = height();
  videoPlayerItem_ = AVPlayerItem::playerItemWithURL(fileFullPath_);
  videoPlayer_ = std::make_shared<AVPlayer>(videoPlayerItem_);
  videoContainer_ = std::make_shared<AVPlayerView>(bounds(), videoPlayer_);
  videoContainer_->setBackgroundColor(UIColor::blackColor());
  addSubview(videoContainer_);
  // A button without an image over the whole picture, so a tap anywhere on it shows or hides the
  // controls.
  videoPressed_ = UIButton::buttonWithType(UIButtonType::Custom);
  videoPressed_->setFrame(bounds());
  videoPressed_->setAccessibilityIdentifier("Video");
  videoPressed_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::videoPressed, UIControlEventTouchUpInside);
  videoContainer_->addSubview(videoPressed_);
  // Without a name viewHeader_ is not created, which is why the fades check it for null.
  if (!videoName_.empty()) {
    viewHeader_ = std::make_shared<UIView>(CGRect{0, 0, w, 44});
    // Invisible until showControls() fades it in together with the control bar.
    viewHeader_->setAlpha(0);
    viewHeader_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.3));
    viewHeader_->addSubview(shadowedLabel({15, 0, w - 30, 44}, videoName_, 14));
    addSubview(viewHeader_);
  }
  if (advertisement_) {
    buttonReplay_ = UIButton::buttonWithType(UIButtonType::Custom);
    buttonReplay_->setFrame({w - 78, 15, 24, 25});
    buttonReplay_->setImageNamedForState("IconReplay", UIControlStateNormal);
    buttonReplay_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::replayVideo, UIControlEventTouchUpInside);
    addSubview(buttonReplay_);
    buttonMute_ = UIButton::buttonWithType(UIButtonType::Custom);
    buttonMute_->setFrame({w - 39, 15, 24, 25});
    buttonMute_->setImageNamedForState("IconVolumeOff", UIControlStateNormal);
    buttonMute_->setImageNamedForState("IconVolumeOn", UIControlStateSelected);
    buttonMute_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::muteUnmuteVolume,
                                                 UIControlEventTouchUpInside);
    addSubview(buttonMute_);
    // Advertisements start silent. This matches the fresh mute button, which is not selected and
    // so shows "IconVolumeOff".
    videoPlayer_->setVolume(0);
  } else {
    buttonStart_ = UIButton::buttonWithType(UIButtonType::Custom);
    // Centred: in a view 320 points wide the button starts at (320 - 115) × 0.5 = 102.5.
    buttonStart_->setFrame({(w - 115) * 0.5, (h - 115) * 0.5, 115, 115});
    buttonStart_->setImageNamedForState("IconStartVideo", UIControlStateNormal);
    buttonStart_->setAccessibilityIdentifier("Start video");
    buttonStart_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::startVideo, UIControlEventTouchUpInside);
    addSubview(buttonStart_);
  }
  // The bar is built for advertisements as well, although showControls() leaves it hidden there:
  // starting, pausing and resetting set its button, slider and label without checking them.
  viewVideoControls_ = std::make_shared<UIView>(CGRect{0, h - 44, w, 44});
  viewVideoControls_->setAlpha(0);
  viewVideoControls_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.3));
  buttonPlayPause_ = UIButton::buttonWithType(UIButtonType::Custom);
  buttonPlayPause_->setFrame({11, 9, 22, 25});
  buttonPlayPause_->setImageNamedForState("IconPlayWithShadow", UIControlStateNormal);
  buttonPlayPause_->setImageNamedForState("IconPauseWithShadow", UIControlStateSelected);
  buttonPlayPause_->setAccessibilityIdentifier("Play or pause");
  buttonPlayPause_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::playPauseVideo,
                                                    UIControlEventTouchUpInside);
  viewVideoControls_->addSubview(buttonPlayPause_);
  // Fills the room between the two time labels. At a width of 320 it runs from 90 to 260; the
  // current time ends at 80 and the duration starts at 265.
  sliderPlayer_ = std::make_shared<UISlider>(CGRect{90, 0, w - 150, 44});
  sliderPlayer_->addTargetActionForControlEvents(self(), &ZuDocumentVideoFileView::sliderValueChanged,
                                                 UIControlEventValueChanged);
  sliderPlayer_->setMinimumTrackTintColor(style_ ? style_->sliderTintColor() : nullptr);
  // The thumb takes the slider's tint.
  if (auto thumb = UIImage::imageNamed("IconSliderThumb")) {
    sliderPlayer_->setThumbImageForState(thumb->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate),
                                         UIControlStateNormal);
  }
  sliderPlayer_->setMinimumValue(0);
  const double duration = videoPlayerItem_->duration().seconds();
  // The slider counts in seconds, so its value can be passed straight on as a seek position.
  sliderPlayer_->setMaximumValue(static_cast<float>(duration));
  viewVideoControls_->addSubview(sliderPlayer_);
  labelCurrentTime_ = shadowedLabel({40, 0, 40, 44}, "0:00", 14);
  labelCurrentTime_->setTextAlignment(NSTextAlignment::Right);
  viewVideoControls_->addSubview(labelCurrentTime_);
  labelDuration_ = shadowedLabel({w - 55, 0, 40, 44},
                                 getTimeForValue(static_cast<std::int32_t>(std::floor(duration * 1000))), 14);
  viewVideoControls_->addSubview(labelDuration_);
  addSubview(viewVideoControls_);
  // Sent when the views are complete but before any automatic start, so observers hear of the
  // loading first.
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(kLoadedNotification, nullptr);
  if (ZuVapraSettings::bundleBool("DocumentViewerAutoPlayVideos")) startVideo();
}

// Whole seconds, rounded down: 185000 gives 185000 / 60000 = 3 minutes and 5000 / 1000 = 5
// seconds, so "3:05", while 999 still gives "0:00".
std::string ZuDocumentVideoFileView::getTimeForValue(std::int32_t milliseconds) {
  if (milliseconds == 0) return "0:00";
  const std::int32_t withinHour = milliseconds % 3600000;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", withinHour / 60000, (withinHour % 60000) / 1000);
  return text;
}

// Called by the time observer about once a second during playback. The checks cover a call that
// comes after reset() has released the controls.
void ZuDocumentVideoFileView::updateWithCurrentTime(CMTime time) {
  if (sliderPlayer_) sliderPlayer_->setValue(static_cast<float>(time.seconds()));
  if (labelCurrentTime_) {
    labelCurrentTime_->setText(getTimeForValue(static_cast<std::int32_t>(std::floor(time.seconds() * 1000))));
  }
}

void ZuDocumentVideoFileView::observePlayback() {
  // Every resume comes through here, so the earlier time observer is removed first; otherwise each
  // pause and resume would add one more.
  if (playbackTimeObserver_) videoPlayer_->removeTimeObserver(playbackTimeObserver_);
  playbackTimeObserver_ = videoPlayer_->addPeriodicTimeObserverForIntervalUsingBlock(
      {1000000000, 1000000000}, [weak = std::weak_ptr<ZuDocumentVideoFileView>(self())](CMTime time) {
        if (auto view = weak.lock()) view->updateWithCurrentTime(time);
      });
  // Limited to this view's own item, so the end of another video does not rewind this one.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      self(), &ZuDocumentVideoFileView::onVideoDidFinishPlaying, AVPlayerItemDidPlayToEndTimeNotification,
      videoPlayerItem_.get());
}

// Ends only the notifications. The player's time observer is separate and is removed where
// playbackTimeObserver_ is handled.
void ZuDocumentVideoFileView::stopObserving() { NSNotificationCenter::defaultCenter()->removeObserver(this); }

void ZuDocumentVideoFileView::onVideoDidFinishPlaying(const NSNotification& notification) {
  if (notification.object.get() == videoPlayerItem_.get()) resetVideo();
}

// The idle manager is shared by the app. The flag is set on start and resume and cleared on pause
// and reset, so the idle timeout counts again once nobody is watching.
void ZuDocumentVideoFileView::setIdleTimeoutIgnored(bool ignored) {
  WovraIdleManager::sharedInstance()->setIgnoreTimeout(ignored);
}

void ZuDocumentVideoFileView::fireVideoWillStart() {
  if (delegate_) delegate_->onVideoWillStart();
}

// The first start. Later ones go through playVideo(), which sends first calls here by way of
// videoStarted_.
void ZuDocumentVideoFileView::startVideo() {
  if (!videoPlayer_) return;
  // The delegate hears of it before playback begins, so it can still act before there is picture
  // or sound.
  fireVideoWillStart();
  observePlayback();
  videoPlayer_->play();
  setIdleTimeoutIgnored(true);
  // The large start button is gone for good after this; from then on the control bar's button
  // takes over.
  if (buttonStart_) buttonStart_->removeFromSuperview();
  buttonPlayPause_->setSelected(true);
  showControls();
  videoStarted_ = true;
}

// Resumes without telling the delegate. playPauseVideo() does that itself before calling here.
void ZuDocumentVideoFileView::playVideo() {
  if (!videoPlayer_) return;
  if (!videoStarted_) return startVideo();
  observePlayback();
  videoPlayer_->play();
  buttonPlayPause_->setSelected(true);
  setIdleTimeoutIgnored(true);
}

void ZuDocumentVideoFileView::pauseVideo() {
  if (!videoPlayer_) return;
  stopObserving();
  videoPlayer_->pause();
  buttonPlayPause_->setSelected(false);
  setIdleTimeoutIgnored(false);
}

void ZuDocumentVideoFileView::playPauseVideo() {
  if (!videoPlayer_) return;
  // Returns at once because startVideo() already tells the delegate and shows the controls; going
  // on would do both twice.
  if (!videoStarted_) return startVideo();
  if (buttonPlayPause_->isSelected()) {
    pauseVideo();
  } else {
    fireVideoWillStart();
    playVideo();
  }
  // Shown again after each press, so the bar stays visible for a while after the user's last
  // action.
  showControls();
}

void ZuDocumentVideoFileView::sliderValueChanged() {
  if (!videoPlayer_) return;
  // Seeks to whole seconds: a slider value of 12.7 becomes 12. Whether the video plays or is
  // paused stays as it was.
  videoPlayer_->seekToTime({static_cast<std::int64_t>(sliderPlayer_->value()), 1});
  showControls();
}

// Brings the position and controls back to the beginning, both at the end of the video and as the
// first step of reset(). videoStarted_ stays true, so the next play resumes through playVideo()
// and not as a first start.
void ZuDocumentVideoFileView::resetVideo() {
  if (!videoPlayer_) return;
  sliderPlayer_->setValue(0);
  labelCurrentTime_->setText("0:00");
  videoPlayer_->seekToTime(CMTime::zero());
  buttonPlayPause_->setSelected(false);
  setIdleTimeoutIgnored(false);
  stopObserving();
}

void ZuDocumentVideoFileView::muteUnmuteVolume() {
  if (!videoPlayer_ || !buttonMute_) return;
  // Selected means that sound is on. The volume is therefore worked out from the old state, before
  // the next line flips it.
  videoPlayer_->setVolume(buttonMute_->isSelected() ? 0 : 1);
  buttonMute_->setSelected(!buttonMute_->isSelected());
}

// Builds a new player from the same file instead of rewinding the old one.
void ZuDocumentVideoFileView::replayVideo() {
  if (!videoPlayer_) return;
  // The earlier player and its views go, so that one plays.
  videoPlayer_->pause();
  stopObserving();
  // The id is set to zero along with the removal. Otherwise observePlayback() would later ask the
  // new player to remove an observer that belonged to the old one.
  if (playbackTimeObserver_) videoPlayer_->removeTimeObserver(std::exchange(playbackTimeObserver_, 0));
  // The casts give the list one element type; the header is null for a video without a name, hence
  // the check in the loop.
  for (const auto& view : {std::static_pointer_cast<UIView>(videoContainer_), viewHeader_, viewVideoControls_,
                           std::static_pointer_cast<UIView>(buttonMute_), std::static_pointer_cast<UIView>(buttonReplay_)}) {
    if (view) view->removeFromSuperview();
  }
  // The new player has not been started yet, so its first play must go through startVideo() again.
  videoStarted_ = false;
  loadVideo();
}

// controlsShowing_ changes only when a fade has finished, so a tap during the fade-in still counts
// as a wish to show the controls.
void ZuDocumentVideoFileView::videoPressed() {
  if (controlsShowing_) return hideControls();
  showControls();
}

// Fades in the bar and the header. Only when the fade is done does the time until hiding begin, so
// the controls are fully visible for kControlsShowSeconds.
void ZuDocumentVideoFileView::showControls() {
  if (advertisement_ || !viewVideoControls_) return;
  UIView::animateWithDurationAnimationsCompletion(
      kFadeSeconds,
      [this] {
        viewVideoControls_->setAlpha(1);
        if (viewHeader_) viewHeader_->setAlpha(1);
      },
      [weak = std::weak_ptr<ZuDocumentVideoFileView>(self())](bool) {
        auto view = weak.lock();
        if (!view) return;
        view->controlsShowing_ = true;
        view->hideControlsAfterDelay();
      });
}

void ZuDocumentVideoFileView::hideControls() {
  if (!viewVideoControls_) return;
  UIView::animateWithDurationAnimationsCompletion(
      kFadeSeconds,
      [this] {
        viewVideoControls_->setAlpha(0);
        if (viewHeader_) viewHeader_->setAlpha(0);
      },
      [weak = std::weak_ptr<ZuDocumentVideoFileView>(self())](bool) {
        if (auto view = weak.lock()) view->controlsShowing_ = false;
      });
}

// A timer that fires once. It holds the view weakly, so a waiting timer does not keep a closed
// viewer alive.
void ZuDocumentVideoFileView::hideControlsAfterDelay() {
  controlsTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      ZuClock::seconds(kControlsShowSeconds), false, [weak = std::weak_ptr<ZuDocumentVideoFileView>(self())](NSTimer&) {
        if (auto view = weak.lock()) view->hideControls();
      });
}

// Cuts the ties between the player and the view: time observer, notifications and picture. The
// player itself is kept in videoPlayer_. Setting the observer id to zero makes a second call
// harmless.
void ZuDocumentVideoFileView::viewWillDisappear() {
  if (!videoPlayer_) return;
  if (playbackTimeObserver_) videoPlayer_->removeTimeObserver(std::exchange(playbackTimeObserver_, 0));
  stopObserving();
  if (videoContainer_) videoContainer_->setPlayer(nullptr);
}

// Takes the view back to an empty state. It also works when no player was ever loaded, since
// resetVideo() then returns early and the loop skips null views.
void ZuDocumentVideoFileView::reset() {
  // Has to come first, while the player, slider and label still exist; it also lets the idle
  // timeout count again.
  resetVideo();
  for (const auto& view : {std::static_pointer_cast<UIView>(labelCurrentTime_), std::static_pointer_cast<UIView>(labelDuration_),
                           viewVideoControls_, viewHeader_, std::static_pointer_cast<UIView>(buttonStart_),
                           std::static_pointer_cast<UIView>(buttonPlayPause_), std::static_pointer_cast<UIView>(sliderPlayer_),
                           std::static_pointer_cast<UIView>(videoPressed_), std::static_pointer_cast<UIView>(buttonMute_),
                           std::static_pointer_cast<UIView>(buttonReplay_)}) {
    if (view) view->removeFromSuperview();
  }
  stopObserving();
  controlsTimer_.reset();
  labelCurrentTime_.reset();
  labelDuration_.reset();
  viewVideoControls_.reset();
  viewHeader_.reset();
  buttonStart_.reset();
  buttonPlayPause_.reset();
  sliderPlayer_.reset();
  videoPressed_.reset();
  buttonMute_.reset();
  buttonReplay_.reset();
  videoPlayer_.reset();
  videoPlayerItem_.reset();
  videoContainer_.reset();
  style_.reset();
  delegate_.reset();
  elementId_.clear();
  // The empty name is also the sign by which a download still under way knows that its result is
  // no longer wanted.
  fileName_.clear();
  fileFullPath_.clear();
  videoName_.clear();
}
