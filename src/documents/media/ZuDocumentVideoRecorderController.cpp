/*
 * Records a video through the shared recorder and hands the path of the merged movie to a
 * callback. viewDidLoad starts the camera, attaches a new session and builds the bars; if the
 * start fails, the session and the controls stay null, and several methods test for that. After
 * that one mode value drives the screen: the record button and the recorder's completion callback
 * both go through updateRecordMode, which keeps recorder, icons and button visibility in step. The
 * time label is read from the session whenever frames arrive or the mode changes. Save merges the
 * segments asynchronously and closes the screen only on success.
 */
#include "documents/media/ZuDocumentVideoRecorderController.h"

#include <cstdio>

#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuClockText.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr std::int64_t kBitrate = 2000000;

}  // namespace

// maximumDuration counts in seconds; zero or a negative value means that no limit is shown and
// none is set on the recorder.
ZuDocumentVideoRecorderController::ZuDocumentVideoRecorderController(std::int32_t maximumLength,
                                                                     std::int32_t maximumDuration,
                                                                     OnFinishedRecording onFinishedRecording)
    : maximumLength_(maximumLength),
      maximumDuration_(maximumDuration),
      onFinishedRecording_(std::move(onFinishedRecording)) {}

std::string ZuDocumentVideoRecorderController::timeFormatted(std::int64_t totalSeconds) { return ZuClockText::fromSeconds(totalSeconds); }

// Uses shared_from_this, so the controller must already be owned by a shared_ptr; this is why the
// buttons are made in viewDidLoad and not in the constructor.
std::shared_ptr<UIButton> ZuDocumentVideoRecorderController::barButton(
    CGRect frame, void (ZuDocumentVideoRecorderController::*action)()) {
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  button->setFrame(frame);
  button->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  button->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentVideoRecorderController>(shared_from_this()),
                                          action, UIControlEventTouchUpInside);
  return button;
}

void ZuDocumentVideoRecorderController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  navigationItem()->setHidesBackButton(true);
  setTitle("Video opnemen");
  // The bars begin below the navigation bar.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  view()->setBackgroundColor(UIColor::blackColor());
  recorder_ = ZuVideoRecorder::sharedRecorder();
  // Returning here leaves recordSession_, timeLabel_ and the buttons null. The title is already
  // set, and recorder_ is not null, so a check on recorder_ alone does not tell whether the camera
  // started.
  if (!recorder_->startRunning()) {
    ZuSystemLog::write("Something wrong there: " + recorder_->error());
    return;
  }
  recordSession_ = std::make_shared<ZuRecordSession>();
  recorder_->setSession(recordSession_);
  recorder_->setCaptureSessionPreset(ZuVideoRecorder::kBestCompatiblePreset);
  recorder_->setDelegate(std::static_pointer_cast<ZuVideoRecorderDelegate>(
      std::static_pointer_cast<ZuDocumentVideoRecorderController>(shared_from_this())));
  recorder_->setAutoSetVideoOrientation(false);
  recorder_->setPreviewView(view());
  auto& configuration = recorder_->videoConfiguration();
  configuration.enabled = true;
  configuration.bitrate = kBitrate;
  configuration.scalingMode = "ResizeAspectFill";
  configuration.timeScale = 1.0;
  // A time scale of 1 makes the value whole seconds: 120 becomes 120/1.
  if (maximumDuration_ > 0) recorder_->setMaxRecordDuration(CMTime{maximumDuration_, 1});
  cameraMode_ = 0;
  recordMode_ = kNotStarted;

  const CGFloat W = view()->width(), H = view()->height();
  const bool pad = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
  auto top = std::make_shared<UIView>(CGRect{0, 0, W, 50});
  top->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.5));
  timeLabel_ = std::make_shared<UILabel>(CGRect{0, 0, W, 50});
  timeLabel_->setTextColor(UIColor::whiteColor());
  timeLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", pad ? 19 : 15));
  timeLabel_->setTextAlignment(NSTextAlignment::Center);
  top->addSubview(timeLabel_);
  switchCameraButton_ = barButton({W - 45, 5, 40, 40}, &ZuDocumentVideoRecorderController::switchCamera);
  switchCameraButton_->setImageEdgeInsets({8, 8, 8, 8});
  switchCameraButton_->setImageNamedForState("IconCameraFront", UIControlStateNormal);
  switchCameraButton_->setAccessibilityIdentifier("Switch camera");
  top->addSubview(switchCameraButton_);
  view()->addSubview(top);

  auto bottom = std::make_shared<UIView>(CGRect{0, H - 114, W, 50});
  bottom->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.5));
  // The bar is 50 high and starts at H - 114, so it ends 64 points above the bottom edge. The
  // flexible top margin keeps that distance when the view's height changes.
  bottom->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  cancelButton_ = barButton({0, 0, W * 0.5 - 20, 50}, &ZuDocumentVideoRecorderController::cancel);
  cancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  bottom->addSubview(cancelButton_);
  saveButton_ = barButton({W * 0.5 + 20, 0, W * 0.5 - 20, 50}, &ZuDocumentVideoRecorderController::save);
  saveButton_->setTitleForState(ZuVapraSettings::localizedString("DVSave"), UIControlStateNormal);
  // Save stays hidden until a recording has been paused.
  saveButton_->setHidden(true);
  bottom->addSubview(saveButton_);
  // At a width of 375 Cancel ends at 167.5 and Save starts at 207.5, while this button spans 157.5
  // to 217.5. It overlaps both by 10 points and is added last so that it lies on top.
  recordButton_ = barButton({bottom->width() * 0.5 - 30, 0, 60, 50}, &ZuDocumentVideoRecorderController::updateRecordMode);
  recordButton_->setImageEdgeInsets({5, 10, 5, 10});
  recordButton_->setImageNamedForState("IconRecord", UIControlStateNormal);
  recordButton_->setAccessibilityIdentifier("Record");
  bottom->addSubview(recordButton_);
  view()->addSubview(bottom);
  // Fills in the zero time before the first frame arrives.
  updateTimeRecordedLabel();
}

void ZuDocumentVideoRecorderController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  UIApplication::sharedApplication()->setIdleTimerDisabled(true);
  // A session exists only if the camera started in viewDidLoad. This call brings the camera back
  // after viewWillDisappear has stopped it.
  if (recordSession_) recorder_->startRunning();
}

void ZuDocumentVideoRecorderController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  UIApplication::sharedApplication()->setIdleTimerDisabled(false);
  if (recorder_) recorder_->stopRunning();
}

// Moves one step on: not started to recording, recording to paused, paused to recording again. A
// tap and the end of the session both land here, so the current mode alone decides what happens.
void ZuDocumentVideoRecorderController::updateRecordMode() {
  if (!recorder_ || !recordSession_) return;
  switch (recordMode_) {
    case kNotStarted:
      recordMode_ = kRecording;
      recordButton_->setImageNamedForState("IconRecordStop", UIControlStateNormal);
      switchCameraButton_->setHidden(true);
      if (!recorder_->isRecording()) recorder_->record();
      break;
    case kRecording:
      recordMode_ = kPaused;
      recordButton_->setImageNamedForState("IconRecordRestart", UIControlStateNormal);
      // When the recorder completed the session by itself it may no longer be recording, hence the
      // check before pausing.
      if (recorder_->isRecording()) recorder_->pause();
      saveButton_->setHidden(false);
      switchCameraButton_->setHidden(false);
      break;
    default:
      // Recording again starts over.
      recordSession_->removeAllSegments();
      recordMode_ = kRecording;
      recordButton_->setImageNamedForState("IconRecordStop", UIControlStateNormal);
      recorder_->record();
      saveButton_->setHidden(true);
      switchCameraButton_->setHidden(true);
      break;
  }
  updateTimeRecordedLabel();
}

void ZuDocumentVideoRecorderController::updateTimeRecordedLabel() {
  if (!timeLabel_) return;
  // The cast cuts off the fraction, so 1.9 seconds still shows as 1.
  const auto seconds = recordSession_ ? static_cast<std::int64_t>(recordSession_->duration().seconds()) : 0;
  std::string text = "Tijd " + timeFormatted(seconds);
  std::shared_ptr<UIColor> color = UIColor::whiteColor();
  if (maximumDuration_ > 0) {
    text += " / " + timeFormatted(maximumDuration_);
    // With a maximum of 120 the border is 108: second 108 is still white, second 109 turns red.
    if (static_cast<double>(seconds) > 0.9 * maximumDuration_) color = UIColor::colorFromHex("fb7979");
  }
  timeLabel_->setText(text);
  timeLabel_->setTextColor(color);
}

void ZuDocumentVideoRecorderController::recorderDidAppendVideoSampleBufferInSession(ZuVideoRecorder&,
                                                                                    ZuRecordSession&) {
  updateTimeRecordedLabel();
}

void ZuDocumentVideoRecorderController::recorderDidCompleteSession(ZuVideoRecorder&, ZuRecordSession&) {
  // Relies on the mode being kRecording, from which the step leads to kPaused and shows Save, just
  // as a tap would.
  updateRecordMode();
}

void ZuDocumentVideoRecorderController::switchCamera() {
  if (!recorder_) return;
  // cameraMode_ is this screen's own record of the switch and picks the icon, while the recorder
  // flips its device itself; the two have to change together.
  cameraMode_ = cameraMode_ == 0 ? 1 : 0;
  switchCameraButton_->setImageNamedForState(cameraMode_ == 1 ? "IconCameraRear" : "IconCameraFront",
                                             UIControlStateNormal);
  recorder_->switchCaptureDevices();
}

void ZuDocumentVideoRecorderController::pop() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Leaves without calling onFinishedRecording_, so the owner hears nothing of a cancelled
// recording.
void ZuDocumentVideoRecorderController::cancel() { pop(); }

void ZuDocumentVideoRecorderController::save() {
  if (!recordSession_) return;
  // Keeps a second tap from starting another merge while the first is running.
  saveButton_->setEnabled(false);
  if (recordSession_->segments().empty()) {
    if (onFinishedRecording_) onFinishedRecording_(std::nullopt);
    return pop();
  }
  // The merge may finish after the screen is gone. The weak pointer does not keep the controller
  // alive for it, and in that case the callback is not called.
  std::weak_ptr<ZuDocumentVideoRecorderController> weak =
      std::static_pointer_cast<ZuDocumentVideoRecorderController>(shared_from_this());
  recordSession_->mergeSegmentsUsingPresetCompletionHandler(
      ZuRecordSession::kHighestQuality,
      [weak](const std::optional<std::string>& path, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self) return;
        // Without a path the screen stays open, the owner is not called and Save is enabled again,
        // so the same segments can be merged once more.
        if (!path) {
          ZuSystemLog::write("Bad things happened: " + (error ? error->localizedDescription() : std::string()));
          self->saveButton_->setEnabled(true);
          ZuSupportFunctions::showAlertWithTitleAndText(
              "", "Er is iets mis gegaan tijdens het opslaan. Probeer het later nogmaals.");
          return;
        }
        // The owner gets the path before the screen closes. The locked self keeps the controller
        // alive through the pop, so the button can still be reached afterwards.
        if (self->onFinishedRecording_) self->onFinishedRecording_(path);
        self->pop();
        self->saveButton_->setEnabled(true);
      });
}
