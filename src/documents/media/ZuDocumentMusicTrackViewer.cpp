/*
 * Builds the panel for one track, plays its audio and keeps the time labels and the position
 * slider in step with the player. The factory reads the names and the audio from the topics, then
 * setUI tries to create a player and falls back to a notice when there is none. While the controls
 * are laid out, posY_ runs down the panel, and it ends up as the viewer's height. From then on
 * playing_ steers the rest: a tap or the end of the sound flips it, and the refresh goes on only
 * while it is true.
 */
#include "documents/media/ZuDocumentMusicTrackViewer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/media/ZuDocumentMusicReader.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISlider.h"

namespace {

// Text starts out black with the label's default alignment; callers that want it centred or paler
// change that on the returned label.
std::shared_ptr<UILabel> trackLabel(CGRect frame, const std::string& text, const char* font, CGFloat size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setTextColor(UIColor::blackColor());
  label->setFont(UIFont::fontWithNameSize(font, size));
  return label;
}

}  // namespace

std::shared_ptr<ZuDocumentMusicTrackViewer> ZuDocumentMusicTrackViewer::initWithFrameDocumentDocumentTopicUpdateManager(
    CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentTopic> documentTopic,
    std::shared_ptr<ZuDocumentUpdateManager> updateManager) {
  // The document is copied, not moved, because the album search below still needs it. setUI has to
  // wait until make_shared has returned: it may call shared_from_this, which finds no owner inside
  // the constructor.
  auto viewer = std::make_shared<ZuDocumentMusicTrackViewer>(Passkey{}, frame, document, std::move(updateManager));
  if (documentTopic) {
    viewer->trackName_ = documentTopic->documentTopicName();
    viewer->audioFile_ = ZuDocumentMusicReader::lastDataOfType(*documentTopic, ZuDocumentMusicReader::kAudio);
    viewer->artistName_ = ZuDocumentMusicReader::lastSettingValue(*documentTopic, "Artist");
  }
  // The first album topic gives the name. Without a document the loop runs over an empty list and
  // albumName_ stays empty, which later leaves out the album label.
  for (const auto& topic : document ? document->documentTopics() : ZuDocument::Topics{}) {
    if (ZuDocumentMusicReader::isAlbum(*topic)) {
      viewer->albumName_ = topic->documentTopicName();
      break;
    }
  }
  viewer->setUI();
  // The height that came in with the frame is replaced by the bottom of what was laid out: 200
  // with a player, 90 with the notice.
  viewer->setHeight(viewer->posY_);
  return viewer;
}

ZuDocumentMusicTrackViewer::ZuDocumentMusicTrackViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                                                       std::shared_ptr<ZuDocumentUpdateManager> updateManager)
    : UIView(frame), document_(std::move(document)), updateManager_(std::move(updateManager)) {}

ZuDocumentMusicTrackViewer::~ZuDocumentMusicTrackViewer() = default;

std::string ZuDocumentMusicTrackViewer::getTimeForValue(float seconds) {
  // Both parts are rounded down, so a second counts only once it has fully passed: 185 gives
  // floor(3.08) = 3 minutes and 185 - 180 = 5 seconds, "3:05", while 59.9 gives "0:59".
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int rest = static_cast<int>(std::floor(seconds - static_cast<float>(minutes) * 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
  return text;
}

void ZuDocumentMusicTrackViewer::setUI() {
  if (audioFile_) addMusicPlayer();
  // Testing player_ and not audioFile_ covers both cases: a track with no audio, and one whose
  // data gave no player.
  if (!player_) addUnplayableNotice();
}

void ZuDocumentMusicTrackViewer::addUnplayableNotice() {
  const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
  auto background = std::make_shared<UIView>(CGRect{0, 0, W, 90});
  background->setBackgroundColor(UIColor::whiteColor());
  addSubview(background);
  auto title = trackLabel({15, 20, W - 30, 20}, trackName_, "HelveticaNeue-Light", 17);
  title->setTextAlignment(NSTextAlignment::Center);
  addSubview(title);
  unplayableLabel_ = trackLabel({15, 52, W - 30, 18},
                                NSBundle::mainBundle()->localizedStringForKeyValueTable(
                                    "MusicTrackCannotPlay", "This song cannot be played.", std::nullopt),
                                "HelveticaNeue", 14);
  unplayableLabel_->setTextAlignment(NSTextAlignment::Center);
  unplayableLabel_->setTextColor(UIColor::darkGrayColor());
  addSubview(unplayableLabel_);
  // Equal to the height of the white background. The notice ends at 52 + 18 = 70, so 20 points
  // stay free below it.
  posY_ = 90;
}

void ZuDocumentMusicTrackViewer::addMusicPlayer() {
  player_ = AVAudioPlayer::initWithData(*audioFile_);
  // Data that is no sound the player reads plays nothing, like a track without audio.
  if (!player_) return;
  auto self = std::static_pointer_cast<ZuDocumentMusicTrackViewer>(shared_from_this());
  player_->setDelegate(self);
  iconPlay_ = UIImage::imageNamed("IconPlay");
  iconPause_ = UIImage::imageNamed("IconPause");
  const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
  const auto duration = static_cast<float>(player_->duration());

  // One point high for now, since the full height is known only after the last row is placed. It
  // is added first so that it lies behind the controls.
  auto background = std::make_shared<UIView>(CGRect{0, 0, W, 1});
  background->setBackgroundColor(UIColor::whiteColor());
  addSubview(background);

  posY_ = 15;
  trackCurrentDuration_ = trackLabel({20, 15, 30, 18}, "0:00", "HelveticaNeue-Light", 13);
  // Nothing has been played yet, so the time remaining is the whole duration.
  trackFullDuration_ = trackLabel({W - 50, 15, 35, 18}, "-" + getTimeForValue(duration), "HelveticaNeue-Light", 13);
  trackDuration_ = std::make_shared<UISlider>(CGRect{60, static_cast<CGFloat>(posY_ + 2), W - 120, 13});
  const auto track = UIImage::imageNamed("BackgroundTrackDurationSlider");
  // Both sides of the thumb get the same image, so the thumb alone marks the position.
  trackDuration_->setMinimumTrackImageForState(track, UIControlStateNormal);
  trackDuration_->setMaximumTrackImageForState(track, UIControlStateNormal);
  trackDuration_->setThumbImageForState(UIImage::imageNamed("IconTrackDurationThumb"), UIControlStateNormal);
  trackDuration_->setThumbImageForState(UIImage::imageNamed("IconTrackDurationThumb"), UIControlStateHighlighted);
  trackDuration_->setMinimumValue(0);
  // The slider counts in seconds, so its value passes to and from the player's current time
  // without scaling.
  trackDuration_->setMaximumValue(duration);
  trackDuration_->addTargetActionForControlEvents(self, &ZuDocumentMusicTrackViewer::trackCurrentTimeChanged,
                                                  UIControlEventValueChanged);
  posY_ += 31;

  auto title = trackLabel({15, static_cast<CGFloat>(posY_), W - 30, 20}, trackName_, "HelveticaNeue-Light", 17);
  title->setTextAlignment(NSTextAlignment::Center);
  posY_ += 40;

  artistLabel_ = trackLabel({15, static_cast<CGFloat>(posY_), W - 30, 17}, artistName_, "HelveticaNeue", 14);
  artistLabel_->setTextAlignment(NSTextAlignment::Center);
  // Two labels of different colour have to read as one centred line, so both are measured and
  // placed side by side. With W = 320, an artist 40 wide and an album 60 wide, x is (320 - 100) /
  // 2 = 110; the artist takes 110 to 150 and the album 150 to 210. Without an album the artist
  // label keeps its full width and its centred text.
  if (!albumName_.empty()) {
    albumLabel_ = trackLabel(CGRectZero, " - " + albumName_, "HelveticaNeue", 14);
    albumLabel_->setTextColor(UIColor::colorWithWhiteAlpha(0.8, 1));
    const CGFloat artistWidth = artistLabel_->sizeThatFits({0, 0}).width;
    const CGFloat albumWidth = albumLabel_->sizeThatFits({0, 0}).width;
    const CGFloat x = std::floor((W - (artistWidth + albumWidth)) * 0.5);
    artistLabel_->setFrame({x, static_cast<CGFloat>(posY_), artistWidth, 17});
    albumLabel_->setFrame({x + artistWidth, static_cast<CGFloat>(posY_), albumWidth, 17});
    // Added here and not in the list at the end, because without an album name this label is null.
    addSubview(albumLabel_);
  }
  posY_ += 24;

  buttonPlayPause_ = UIButton::buttonWithType(UIButtonType::Custom);
  buttonPlayPause_->setFrame({(W - 38) * 0.5, static_cast<CGFloat>(posY_), 38, 41});
  buttonPlayPause_->setImageEdgeInsets({5, 5, 5, 5});
  buttonPlayPause_->setImageForState(iconPlay_, UIControlStateNormal);
  buttonPlayPause_->setAccessibilityLabel("Play");
  buttonPlayPause_->addTargetActionForControlEvents(self, &ZuDocumentMusicTrackViewer::playOrPause,
                                                    UIControlEventTouchUpInside);
  posY_ += 50;

  auto volumeMin = std::make_shared<UIImageView>(CGRect{27, static_cast<CGFloat>(posY_), 20, 20});
  volumeMin->setImageNamed("IconVolumeMin");
  volume_ = std::make_shared<UISlider>(CGRect{53, static_cast<CGFloat>(posY_), W - 111, 20});
  volume_->setMinimumValue(0);
  volume_->setMaximumValue(1);
  volume_->setValue(player_->volume());
  volume_->setTintColor(UIColor::blackColor());
  volume_->addTargetActionForControlEvents(self, &ZuDocumentMusicTrackViewer::volumeValueChanged,
                                           UIControlEventValueChanged);
  auto volumeMax = std::make_shared<UIImageView>(CGRect{W - 44, static_cast<CGFloat>(posY_), 20, 20});
  volumeMax->setImageNamed("IconVolumeMax");
  posY_ += 40;

  // The rows add up to 15 + 31 + 40 + 24 + 50 + 40 = 200. A change to any step moves the rows
  // after it and the viewer's height.
  background->setHeight(posY_);
  auto separator = std::make_shared<UIView>(CGRect{0, static_cast<CGFloat>(posY_), W, 1});
  separator->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.784, 0.78, 0.8, 1));
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{
           trackCurrentDuration_, trackFullDuration_, trackDuration_, title, artistLabel_, buttonPlayPause_,
           volumeMin, volume_, volumeMax, separator}) {
    addSubview(view);
  }
}

void ZuDocumentMusicTrackViewer::playOrPause() {
  if (!player_) return;
  // Flipped first, because setTrackTimeDuration reads it to decide whether to schedule another
  // refresh.
  playing_ = !playing_;
  if (!playing_) {
    // A refresh that is still pending is not cancelled here. If it fires, it updates the labels
    // once more, finds playing_ false and schedules no successor.
    player_->pause();
    buttonPlayPause_->setImageForState(iconPlay_, UIControlStateNormal);
    buttonPlayPause_->setAccessibilityLabel("Play");
    return;
  }
  player_->play();
  buttonPlayPause_->setImageForState(iconPause_, UIControlStateNormal);
  buttonPlayPause_->setAccessibilityLabel("Pause");
  setTrackTimeDuration();
}

void ZuDocumentMusicTrackViewer::stop() {
  if (player_) player_->stop();
}

// Needs a player; the slider that triggers this is created only after player_ is. The labels use
// the position read back from the player, not the slider's value, so they show where playback
// really stands.
void ZuDocumentMusicTrackViewer::trackCurrentTimeChanged() {
  player_->setCurrentTime(trackDuration_->value());
  trackCurrentDuration_->setText(getTimeForValue(static_cast<float>(player_->currentTime())));
  trackFullDuration_->setText("-" + getTimeForValue(static_cast<float>(player_->duration() - player_->currentTime())));
}

void ZuDocumentMusicTrackViewer::volumeValueChanged() { player_->setVolume(volume_->value()); }

// Each call schedules at most one further call through a one-shot timer, so the chain ends by
// itself as soon as playing_ is false. The labels are updated before that test, which is why the
// last position still shows after a pause.
void ZuDocumentMusicTrackViewer::setTrackTimeDuration() {
  refresh_.reset();
  if (!player_) return;
  const auto now = static_cast<float>(player_->currentTime());
  trackDuration_->setValue(now);
  trackCurrentDuration_->setText(getTimeForValue(now));
  trackFullDuration_->setText("-" + getTimeForValue(static_cast<float>(player_->duration()) - now));
  if (!playing_) return;
  // The viewer holds the timer, so a strong pointer in the block would keep the two alive through
  // each other. With the weak one, a refresh that comes after the viewer is gone does nothing.
  std::weak_ptr<ZuDocumentMusicTrackViewer> weak = std::static_pointer_cast<ZuDocumentMusicTrackViewer>(shared_from_this());
  refresh_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(std::chrono::seconds(1), false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->setTrackTimeDuration();
  });
}

// The sound ends while playing_ is true, so the toggle takes the pause branch and brings back the
// play icon and label. The success flag makes no difference.
void ZuDocumentMusicTrackViewer::audioPlayerDidFinishPlayingSuccessfully(AVAudioPlayer&, bool) { playOrPause(); }
