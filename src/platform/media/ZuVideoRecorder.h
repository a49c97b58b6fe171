#pragma once
// ZuVideoRecorder: the camera as a segmented video recorder: it runs (with
// a live preview in a view) once started, records into its session's
// segments between record() and pause(), reports each video sample (ten a
// second on the main loop's clock) and the session's completion when the
// maximum duration is reached, and switches between the rear and front
// cameras. A device without a camera (ZuDeviceMedia) does not start.
//
//   auto recorder = ZuVideoRecorder::sharedRecorder();
//   if (!recorder->startRunning()) log(recorder->error());
//   recorder->setSession(std::make_shared<ZuRecordSession>());
//   recorder->setDelegate(screen);
//   recorder->record();
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSTimer.h"
#include "platform/media/CMTime.h"
#include "platform/media/ZuRecordSession.h"

class UIView;
class ZuVideoRecorder;

class ZuVideoRecorderDelegate {
 public:
  virtual ~ZuVideoRecorderDelegate() = default;
  virtual void recorderDidAppendVideoSampleBufferInSession(ZuVideoRecorder& /*recorder*/,
                                                           ZuRecordSession& /*session*/) {}
  virtual void recorderDidBeginSegmentInSession(ZuVideoRecorder& /*recorder*/, ZuRecordSession& /*session*/) {}
  virtual void recorderDidCompleteSegmentInSession(ZuVideoRecorder& /*recorder*/, ZuRecordSession& /*session*/) {}
  // The maximum record duration was reached; the recorder has paused.
  virtual void recorderDidCompleteSession(ZuVideoRecorder& /*recorder*/, ZuRecordSession& /*session*/) {}
};

class ZuVideoRecorder : public std::enable_shared_from_this<ZuVideoRecorder> {
 public:
  enum class Device { Rear, Front };
  struct VideoConfiguration {
    bool enabled = true;
    std::int64_t bitrate = 0;
    std::string scalingMode;
    double timeScale = 1;
  };
  static constexpr const char* kBestCompatiblePreset = "BestCompatiblePreset";
  static constexpr ZuDuration kSampleInterval = std::chrono::milliseconds(100);

  // The environment's recorder, made on first use.
  static std::shared_ptr<ZuVideoRecorder> sharedRecorder();

  // NO, with the reason in error(), when the device has no camera.
  bool startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }
  const std::string& error() const { return error_; }

  const std::shared_ptr<ZuRecordSession>& session() const { return session_; }
  void setSession(std::shared_ptr<ZuRecordSession> session) { session_ = std::move(session); }
  void setDelegate(std::weak_ptr<ZuVideoRecorderDelegate> delegate) { delegate_ = std::move(delegate); }
  void setPreviewView(std::weak_ptr<UIView> view) { previewView_ = std::move(view); }
  std::shared_ptr<UIView> previewView() const { return previewView_.lock(); }
  const std::string& captureSessionPreset() const { return preset_; }
  void setCaptureSessionPreset(std::string preset) { preset_ = std::move(preset); }
  bool autoSetVideoOrientation() const { return autoSetVideoOrientation_; }
  void setAutoSetVideoOrientation(bool automatic) { autoSetVideoOrientation_ = automatic; }
  VideoConfiguration& videoConfiguration() { return videoConfiguration_; }
  // No limit when none or not above 0.
  std::optional<CMTime> maxRecordDuration() const { return maxRecordDuration_; }
  void setMaxRecordDuration(std::optional<CMTime> duration) { maxRecordDuration_ = duration; }

  // Begins a segment of the session; nothing unless running with a session.
  void record();
  // Ends the segment in progress.
  void pause();
  bool isRecording() const { return recording_; }

  Device device() const { return device_; }
  void switchCaptureDevices() { device_ = device_ == Device::Rear ? Device::Front : Device::Rear; }

 private:
  void sample();

  bool running_ = false;
  bool recording_ = false;
  std::string error_;
  std::shared_ptr<ZuRecordSession> session_;
  std::weak_ptr<ZuVideoRecorderDelegate> delegate_;
  std::weak_ptr<UIView> previewView_;
  std::string preset_;
  bool autoSetVideoOrientation_ = true;
  VideoConfiguration videoConfiguration_;
  std::optional<CMTime> maxRecordDuration_;
  Device device_ = Device::Rear;
  std::shared_ptr<NSTimer> sampleTimer_;
};
