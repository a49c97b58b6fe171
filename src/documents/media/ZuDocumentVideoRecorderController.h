#pragma once
// ZuDocumentVideoRecorderController: the screen that records a video
// answer: the camera's preview with a time bar on top ("Tijd 00:12", with
// " / 02:00" and a red tint past 90 % when there is a maximum), a camera
// switch, and below Cancel, record (start, pause, start over) and Save,
// which merges the segments into one movie and hands its path back. The
// device stays awake while the screen shows.
//
//   auto recorder = std::make_shared<ZuDocumentVideoRecorderController>(maximumLength, 120,
//       [](const std::optional<std::string>& movie) { if (movie) store(*movie); });
//   navigationController->pushViewControllerAnimated(recorder, true);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/ZuVideoRecorder.h"
#include "ui/ZuViewController.h"

class UIButton;
class UILabel;

class ZuDocumentVideoRecorderController : public ZuViewController, public ZuVideoRecorderDelegate {
 public:
  using OnFinishedRecording = std::function<void(const std::optional<std::string>& moviePath)>;
  enum RecordMode : std::int32_t { kNotStarted = 0, kRecording = 1, kPaused = 2 };

  ZuDocumentVideoRecorderController(std::int32_t maximumLength, std::int32_t maximumDuration,
                                    OnFinishedRecording onFinishedRecording);

  // "%02d:%02d" below an hour, "%02d:%02d:%02d" from an hour on.
  static std::string timeFormatted(std::int64_t totalSeconds);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Portrait and both landscapes, never upside down.
  bool shouldAutorotate() const override { return true; }
  std::uint32_t supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }

  void updateRecordMode();
  void updateTimeRecordedLabel();
  void switchCamera();
  void cancel();
  void save();

  void recorderDidAppendVideoSampleBufferInSession(ZuVideoRecorder& recorder, ZuRecordSession& session) override;
  void recorderDidCompleteSession(ZuVideoRecorder& recorder, ZuRecordSession& session) override;

  std::int32_t recordMode() const { return recordMode_; }
  std::int32_t cameraMode() const { return cameraMode_; }
  std::int32_t maximumLength() const { return maximumLength_; }
  const std::shared_ptr<ZuVideoRecorder>& recorder() const { return recorder_; }
  const std::shared_ptr<ZuRecordSession>& recordSession() const { return recordSession_; }
  const std::shared_ptr<UILabel>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<UIButton>& recordButton() const { return recordButton_; }
  const std::shared_ptr<UIButton>& saveButton() const { return saveButton_; }
  const std::shared_ptr<UIButton>& switchCameraButton() const { return switchCameraButton_; }

 private:
  std::shared_ptr<UIButton> barButton(CGRect frame, void (ZuDocumentVideoRecorderController::*action)());
  void pop();

  std::int32_t maximumLength_;
  std::int32_t maximumDuration_;
  OnFinishedRecording onFinishedRecording_;
  std::shared_ptr<ZuVideoRecorder> recorder_;
  std::shared_ptr<ZuRecordSession> recordSession_;
  std::int32_t cameraMode_ = 0;
  std::int32_t recordMode_ = kNotStarted;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UIButton> recordButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIButton> saveButton_;
  std::shared_ptr<UIButton> switchCameraButton_;
};
