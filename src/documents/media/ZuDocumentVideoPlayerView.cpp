/*
 * Stacks a picture, a large play button, a placeholder, two action rows and a control bar, and
 * moves between its states by hiding and showing these layers. A recording given as bytes is first
 * written to the file path in the background; the reply then hands that file to the player. Call
 * build before the updates, videoDeleted or updatePlayerTime, because they use the views it makes
 * without checking for them. While the video plays, a timer that re-arms itself keeps the time and
 * position current.
 */
#include "documents/media/ZuDocumentVideoPlayerView.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "documents/media/ZuDocumentVideoFileView.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/media/AVPlayerView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISlider.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Half a second, so the shown second lags the player by about that much at most.
constexpr double kTimeRefreshSeconds = 0.5;

std::shared_ptr<UIColor> noVideoColor() { return UIColor::colorFromHex("dedede"); }

}  // namespace

// Stores its arguments only. The views are left to build, since their button targets need self(),
// which does not work inside a constructor.
ZuDocumentVideoPlayerView::ZuDocumentVideoPlayerView(CGRect frame, std::optional<Bytes> videoData,
                                                     std::string videoFilePath, bool viewMode, Block onPlay,
                                                     Block onPause, Block onModify, Block onDelete)
    : UIView(frame),
      videoPlayerSize_(frame.size),
      videoData_(std::move(videoData)),
      videoFilePath_(std::move(videoFilePath)),
      viewMode_(viewMode),
      onPlay_(std::move(onPlay)),
      onPause_(std::move(onPause)),
      onModify_(std::move(onModify)),
      onDelete_(std::move(onDelete)) {}

// Works only while a shared_ptr owns the view, so create it with make_shared.
std::shared_ptr<ZuDocumentVideoPlayerView> ZuDocumentVideoPlayerView::self() {
  return std::static_pointer_cast<ZuDocumentVideoPlayerView>(shared_from_this());
}

std::string ZuDocumentVideoPlayerView::getTimeFromMilliseconds(std::int32_t milliseconds) {
  return ZuDocumentVideoFileView::getTimeForValue(milliseconds);
}

// A time that is not finite, such as an unknown one, becomes 0, because converting it to an
// integer would be undefined. Otherwise 75.25 s becomes 75250 ms and reads 1:15.
std::string ZuDocumentVideoPlayerView::getTimeFromTime(CMTime time) {
  const double seconds = time.seconds();
  return getTimeFromMilliseconds(std::isfinite(seconds) ? static_cast<std::int32_t>(std::floor(seconds * 1000)) : 0);
}

// In seconds, the same unit in which updatePlayerTime sets the slider's value. An unknown duration
// must not reach the slider as NaN or infinity, hence the 0.
float ZuDocumentVideoPlayerView::getSliderMaximumValue() const {
  if (!videoPlayer_) return 0;
  const double duration = videoPlayer_->playableDuration();
  return std::isfinite(duration) ? static_cast<float>(duration) : 0;
}

// The order of the addSubview calls is the stacking order: picture, play button, placeholder,
// rows, bar. The recording is loaded later, from the reply of the background task, so the views
// made further down exist by then.
void ZuDocumentVideoPlayerView::build() {
  const CGFloat w = videoPlayerSize_.width, h = videoPlayerSize_.height;
  viewUploadVideo_ = std::make_shared<UIView>(CGRect{0, 0, w, h});
  viewVideoPlayer_ = std::make_shared<AVPlayerView>(CGRect{0, 0, w, h});
  viewVideoPlayer_->setBackgroundColor(videoData_ ? UIColor::blackColor() : noVideoColor());
  viewUploadVideo_->addSubview(viewVideoPlayer_);
  // Made even without a recording. As its delegate, the view learns when the video ends and can
  // bring the play button back.
  videoPlayer_ = std::make_shared<AVPlayer>();
  videoPlayer_->setDelegate(std::static_pointer_cast<AVPlayerDelegate>(self()));
  if (videoData_) {
    // A file left from before is played as it is.
    const bool present = std::filesystem::exists(videoFilePath_);
    // The task gets its own copy of the bytes, as it runs on another thread while the view may
    // change or go away.
    auto data = *videoData_;
    // The first block captures plain values and not the view, so the write can finish without it.
    // An existing file skips the write.
    NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<bool>(
        [path = videoFilePath_, data = std::move(data), present] {
          const bool written = present || NSData::writeToFileAtomically(data, path, false);
          if (written) ZuSystemLog::write("Video saved to URL: " + path + " with length: " + std::to_string(data.size()));
          return written;
        },
        [weak = std::weak_ptr<ZuDocumentVideoPlayerView>(self())](bool) {
          // The weak pointer keeps a pending write from prolonging the view's life; if the view is
          // gone, the reply does nothing.
          if (auto view = weak.lock(); view && view->viewUploadVideo_) view->showPlayerOfFile(view->videoFilePath_);
        },
        [](const ZuException& failure) { ZuSystemLog::writeFailure("Saving the video", failure); });
  }

  // The bar covers the lowest 36 points of the picture rather than adding to the height.
  videoControlsView_ = std::make_shared<UIView>(CGRect{0, h - 36, w, 36});
  viewVideoPlayerAvailable_ = std::make_shared<UIView>(CGRect{0, 0, w, h});
  buttonPlayVideo_ = UIButton::buttonWithType(UIButtonType::Custom);
  buttonPlayVideo_->setFrame({0, 0, w, h});
  buttonPlayVideo_->setImageNamedForState("IconVideoPlay", UIControlStateNormal);
  // The button fills the picture, so a tap anywhere on it starts the video, while the insets leave
  // a centred square of 66 points for the icon. With w 320 and h 400 they are 127 at the sides and
  // 167 above and below.
  buttonPlayVideo_->setImageEdgeInsets({(h - 66) * 0.5, (w - 66) * 0.5, (h - 66) * 0.5, (w - 66) * 0.5});
  buttonPlayVideo_->setAccessibilityIdentifier("Play video");
  buttonPlayVideo_->addTargetActionForControlEvents(self(), &ZuDocumentVideoPlayerView::playPressed,
                                                    UIControlEventTouchUpInside);
  viewVideoPlayerAvailable_->addSubview(buttonPlayVideo_);
  viewUploadVideo_->addSubview(viewVideoPlayerAvailable_);

  viewVideoPlayerUnavailable_ = std::make_shared<UIView>(CGRect{0, 0, w, h});
  // The icon ends 15 points above the middle, where the text begins: with h 400 it runs from 158
  // to 185 and the text starts at 200.
  auto icon = std::make_shared<UIImageView>(CGRect{(w - 24) * 0.5, h * 0.5 - 42, 24, 27});
  icon->setImageNamed("IconVideo");
  viewVideoPlayerUnavailable_->addSubview(icon);
  auto invitation = std::make_shared<UILabel>(CGRect{0, 0, w, 0});
  invitation->setText("Nog geen video opgenomen.\rDruk hier om een video te maken.");
  invitation->setTextColor(UIColor::colorFromHex("b2b2b2"));
  invitation->setTextAlignment(NSTextAlignment::Center);
  invitation->setNumberOfLines(0);
  invitation->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 15));
  // Needs the text, font and line count set above. The measured size is then used to centre the
  // label.
  invitation->sizeToFit();
  invitation->setFrame({(w - invitation->width()) * 0.5, h * 0.5, invitation->width(), invitation->height()});
  auto record = UIButton::buttonWithType(UIButtonType::Custom);
  record->setFrame({0, 0, w, h});
  record->addTargetActionForControlEvents(self(), &ZuDocumentVideoPlayerView::modifyPressed, UIControlEventTouchUpInside);
  // The invitation lies on the button, so a tap on it asks for a recording.
  invitation->setUserInteractionEnabled(false);
  record->addSubview(invitation);
  viewVideoPlayerUnavailable_->addSubview(record);
  viewUploadVideo_->addSubview(viewVideoPlayerUnavailable_);

  // Right-aligned and 15 points narrower than the picture, which leaves a margin at the right
  // edge.
  labelPlayerTime_ = std::make_shared<UILabel>(CGRect{0, 0, w - 15, 36});
  labelPlayerTime_->setTextAlignment(NSTextAlignment::Right);
  labelPlayerTime_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
  labelPlayerTime_->setText("0:00");
  labelPlayerTime_->setTextColor(UIColor::whiteColor());
  videoControlsView_->addSubview(labelPlayerTime_);
  // Lies between the button on the left, which ends at 39, and the time on the right: with w 320
  // it runs from 55 to 265.
  sliderPlayerTime_ = std::make_shared<UISlider>(CGRect{55, 1, w - 110, 35});
  sliderPlayerTime_->setMinimumValue(0);
  // The player has no file at this point, so this is provisional; showPlayerOfFile, showReady and
  // playPressed set the maximum again.
  sliderPlayerTime_->setMaximumValue(getSliderMaximumValue());
  // The slider only displays the position: it cannot be dragged, and the empty thumb image below
  // leaves it without a knob.
  sliderPlayerTime_->setUserInteractionEnabled(false);
  sliderPlayerTime_->setMinimumTrackTintColor(
      UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or("")));
  sliderPlayerTime_->setThumbImageForState(std::make_shared<UIImage>(0, 0, Bytes{}), UIControlStateNormal);
  videoControlsView_->addSubview(sliderPlayerTime_);
  buttonPlayPause_ = UIButton::buttonWithType(UIButtonType::Custom);
  // The pause icon is the right first one, since the bar stays hidden until playPressed starts the
  // video.
  buttonPlayPause_->setFrame({15, 6, 24, 24});
  buttonPlayPause_->setImageNamedForState("IconPlayerPauseWhite", UIControlStateNormal);
  buttonPlayPause_->setImageEdgeInsets({5, 5, 5, 5});
  buttonPlayPause_->setAccessibilityIdentifier("Pause video");
  buttonPlayPause_->addTargetActionForControlEvents(self(), &ZuDocumentVideoPlayerView::playPausePressed,
                                                    UIControlEventTouchUpInside);
  videoControlsView_->addSubview(buttonPlayPause_);

  // Starts right below the picture; its two rows of 44 points make up kRowsHeight.
  boxButtons_ = std::make_shared<UIView>(CGRect{0, h, w, kRowsHeight});
  boxButtons_->addSubview(rowWithIconText(0, "IconVideoAction", ZuVapraSettings::localizedString("DVRecordNewVideo"),
                                         &ZuDocumentVideoPlayerView::modifyPressed));
  boxButtons_->addSubview(
      rowWithIconText(44, "IconDeleteGray", ZuVapraSettings::localizedString("DVDeleteVideoRecording"),
                      &ZuDocumentVideoPlayerView::deletePressed));
  viewUploadVideo_->addSubview(boxButtons_);

  videoControlsView_->setHidden(true);
  viewUploadVideo_->addSubview(videoControlsView_);
  // Exactly one of the placeholder and the play button shows, depending on whether there is a
  // recording. The rows need a recording and a view that is not read-only, and the height below
  // follows the same condition.
  viewVideoPlayerUnavailable_->setHidden(videoData_.has_value());
  viewVideoPlayerAvailable_->setHidden(!videoData_.has_value());
  boxButtons_->setHidden(viewMode_ || !videoData_);
  setHeights(videoData_ && !viewMode_);
  addSubview(viewUploadVideo_);
}

// Both rows are built here and differ in position, icon, text and the method that a tap calls.
std::shared_ptr<UIView> ZuDocumentVideoPlayerView::rowWithIconText(CGFloat y, const char* iconName, const std::string& text,
                                                                   void (ZuDocumentVideoPlayerView::*action)()) {
  const CGFloat w = videoPlayerSize_.width;
  // The row is its button, so a tap on its text is the row's.
  auto row = UIButton::buttonWithType(UIButtonType::Custom);
  row->setFrame({0, y, w, 44});
  row->setBackgroundColor(UIColor::whiteColor());
  row->addTargetActionForControlEvents(self(), action, UIControlEventTouchUpInside);
  auto icon = std::make_shared<UIImageView>(CGRect{8, 7, 30, 30});
  icon->setImageNamed(iconName);
  icon->setContentMode(UIViewContentMode::Center);
  icon->setUserInteractionEnabled(false);
  row->addSubview(icon);
  auto label = std::make_shared<UILabel>(CGRect{38, 0, w - 46, 44});
  label->setText(text);
  label->setTextColor(UIColor::colorFromHex("404040"));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light",
                                          UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? 18 : 14));
  label->setUserInteractionEnabled(false);
  row->addSubview(label);
  // The last of the row's 44 points, so the line separates it from what follows.
  auto border = std::make_shared<UIView>(CGRect{0, 43, w, 1});
  border->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.784, 0.78, 0.8, 1));
  border->setUserInteractionEnabled(false);
  row->addSubview(border);
  return row;
}

// The inner view and this one change together, so that the rows lie within the bounds of both. A
// picture of 400 points gives 488 with rows and 400 without.
void ZuDocumentVideoPlayerView::setHeights(bool withRows) {
  const auto height = static_cast<float>(videoPlayerSize_.height + (withRows ? kRowsHeight : 0));
  viewUploadVideo_->setHeight(height);
  setHeight(height);
}

// Reuses the player if there is one. After videoDeleted there is none, and the new one needs its
// delegate set again, or the end of the video would go unnoticed.
void ZuDocumentVideoPlayerView::showPlayerOfFile(const std::string& path) {
  if (!videoPlayer_) {
    videoPlayer_ = std::make_shared<AVPlayer>();
    videoPlayer_->setDelegate(std::static_pointer_cast<AVPlayerDelegate>(self()));
  }
  videoPlayer_->replaceCurrentItemWithPlayerItem(AVPlayerItem::playerItemWithURL(path));
  // The old picture has to leave the view tree before its pointer is overwritten, or it would stay
  // there beneath the new one.
  viewVideoPlayer_->removeFromSuperview();
  viewVideoPlayer_ = std::make_shared<AVPlayerView>(CGRect{0, 0, videoPlayerSize_.width, videoPlayerSize_.height},
                                                    videoPlayer_);
  viewVideoPlayer_->setBackgroundColor(UIColor::blackColor());
  // Index 0 keeps the picture under the buttons and the bar, which would otherwise be covered.
  viewUploadVideo_->insertSubviewAtIndex(viewVideoPlayer_, 0);
  if (sliderPlayerTime_) sliderPlayerTime_->setMaximumValue(getSliderMaximumValue());
}

// Puts the layers in the state before a first start: position 0, bar hidden, large play button
// showing. The height is left to the callers.
void ZuDocumentVideoPlayerView::showReady() {
  sliderPlayerTime_->setMaximumValue(getSliderMaximumValue());
  sliderPlayerTime_->setValue(0);
  buttonPlayPause_->setImageNamedForState("IconPlayerPauseWhite", UIControlStateNormal);
  boxButtons_->setHidden(false);
  videoControlsView_->setHidden(true);
  viewUploadVideo_->bringSubviewToFront(videoControlsView_);
  viewVideoPlayerUnavailable_->setHidden(true);
  viewVideoPlayerAvailable_->setHidden(false);
}

// The height changes at once, while the new picture and the rows follow when the file has been
// written. Without data only the height shrinks; the placeholder comes back through videoDeleted.
void ZuDocumentVideoPlayerView::updateVideoWithData(const std::optional<Bytes>& data) {
  videoData_ = data;
  setHeights(data.has_value());
  if (!data) return;
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<bool>(
      [path = videoFilePath_, bytes = *data] {
        // Unlike build, which plays a file it finds, this replaces the old recording. The error
        // code keeps a missing file from throwing.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return NSData::writeToFileAtomically(bytes, path, false);
      },
      [weak = std::weak_ptr<ZuDocumentVideoPlayerView>(self())](bool) {
        auto view = weak.lock();
        if (!view || !view->viewUploadVideo_) return;
        view->showPlayerOfFile(view->videoFilePath_);
        view->showReady();
      },
      [](const ZuException& failure) { ZuSystemLog::writeFailure("Saving the video", failure); });
}

// For a recording that is already a file: nothing is written, so the player takes it within the
// call.
void ZuDocumentVideoPlayerView::updateVideoWithUrl(const std::string& path) {
  std::error_code ignored;
  // The earlier recording goes, unless the new one was stored under the same path; removing it
  // then would delete the new recording.
  if (path != videoFilePath_) std::filesystem::remove(videoFilePath_, ignored);
  showPlayerOfFile(path);
  showReady();
  setHeights(true);
}

// Returns to the placeholder and gives up the player. After this play and pause do nothing, the
// slider's maximum is 0, and a time refresh still pending shows 0:00 and sets no further timer.
void ZuDocumentVideoPlayerView::videoDeleted() {
  boxButtons_->setHidden(true);
  videoControlsView_->setHidden(true);
  viewUploadVideo_->bringSubviewToFront(videoControlsView_);
  viewVideoPlayerUnavailable_->setHidden(false);
  viewVideoPlayerAvailable_->setHidden(true);
  setHeights(false);
  viewVideoPlayer_->setBackgroundColor(noVideoColor());
  // The picture lets go of the player before the player is paused and released.
  viewVideoPlayer_->setPlayer(nullptr);
  if (videoPlayer_) videoPlayer_->pause();
  videoPlayer_.reset();
}

// Reached from both the placeholder and the first row. An empty block makes the tap do nothing.
void ZuDocumentVideoPlayerView::modifyPressed() {
  if (onModify_) onModify_();
}

// Merely asks the host; the view keeps its recording until the host calls videoDeleted.
void ZuDocumentVideoPlayerView::deletePressed() {
  if (onDelete_) onDelete_();
}

void ZuDocumentVideoPlayerView::play() {
  if (videoPlayer_) videoPlayer_->play();
}

void ZuDocumentVideoPlayerView::pause() {
  if (videoPlayer_) videoPlayer_->pause();
}

// The player has to start before updatePlayerTime is called, because that method goes on
// refreshing only if it finds the player playing.
void ZuDocumentVideoPlayerView::playPressed() {
  viewVideoPlayerAvailable_->setHidden(true);
  videoControlsView_->setHidden(false);
  viewUploadVideo_->bringSubviewToFront(videoControlsView_);
  if (videoPlayer_) videoPlayer_->play();
  buttonPlayPause_->setImageNamedForState("IconPlayerPauseWhite", UIControlStateNormal);
  // Read again here, as the duration may not have been known when the file was set.
  sliderPlayerTime_->setMaximumValue(getSliderMaximumValue());
  updatePlayerTime();
  if (onPlay_) onPlay_();
}

// Pausing leaves the timer alone: its next run finds the player paused and sets no new one.
// Resuming therefore has to call updatePlayerTime to start the refreshes again, after play for the
// same reason as in playPressed.
void ZuDocumentVideoPlayerView::playPausePressed() {
  if (videoPlayer_ && videoPlayer_->isPlaying()) {
    videoPlayer_->pause();
    buttonPlayPause_->setImageNamedForState("IconPlayerPlayWhite", UIControlStateNormal);
  } else if (videoPlayer_) {
    videoPlayer_->play();
    buttonPlayPause_->setImageNamedForState("IconPlayerPauseWhite", UIControlStateNormal);
    updatePlayerTime();
  }
  if (onPause_) onPause_();
}

// Shows the current position, then schedules one more run of itself while the video plays. Each
// timer fires once, so the refreshes end by themselves after a pause, the end of the video or the
// loss of the player.
void ZuDocumentVideoPlayerView::updatePlayerTime() {
  const CMTime now = videoPlayer_ ? videoPlayer_->currentTime() : CMTime::zero();
  labelPlayerTime_->setText(getTimeFromTime(now));
  sliderPlayerTime_->setValue(static_cast<float>(now.seconds()));
  if (!videoPlayer_ || !videoPlayer_->isPlaying()) return;
  timeTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      ZuClock::seconds(kTimeRefreshSeconds), false, [weak = std::weak_ptr<ZuDocumentVideoPlayerView>(self())](NSTimer&) {
        if (auto view = weak.lock()) view->updatePlayerTime();
      });
}

// Back at the start, so the next tap on the large button plays from the beginning. The bar is
// hidden with its old time still on it; playPressed refreshes that when it shows the bar again.
void ZuDocumentVideoPlayerView::playerDidReachEndForItem(AVPlayer& player, AVPlayerItem& /*item*/) {
  player.seekToTime(CMTime::zero());
  videoControlsView_->setHidden(true);
  viewVideoPlayerUnavailable_->setHidden(true);
  viewVideoPlayerAvailable_->setHidden(false);
}
