/*
 * Drives a record session from a repeating timer. record() opens a segment and starts the timer,
 * each tick either reports a sample or finds the limit reached, and pause() stops the timer and
 * closes the segment. Nothing records until startRunning has found a camera and a session is set.
 */
#include "platform/media/ZuVideoRecorder.h"

#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/ZuDeviceMedia.h"

std::shared_ptr<ZuVideoRecorder> ZuVideoRecorder::sharedRecorder() {
  return ZuEnvironment::current()->slot<ZuVideoRecorder>().getOrMake([] { return std::make_shared<ZuVideoRecorder>(); });
}

bool ZuVideoRecorder::startRunning() {
  if (!ZuDeviceMedia::shared()->hasCamera()) {
    error_ = "The device has no camera.";
    return false;
  }
  error_.clear();
  running_ = true;
  return true;
}

void ZuVideoRecorder::stopRunning() {
  pause();
  running_ = false;
}

void ZuVideoRecorder::record() {
  if (!running_ || !session_ || recording_) return;
  recording_ = true;
  session_->beginSegment();
  if (auto delegate = delegate_.lock()) delegate->recorderDidBeginSegmentInSession(*this, *session_);
  // The block holds the recorder weakly, since the recorder owns the timer and a strong capture
  // would form a cycle.
  sampleTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kSampleInterval, true,
                                                                     [weak = weak_from_this()](NSTimer&) {
                                                                       if (auto self = weak.lock()) self->sample();
                                                                     });
}

void ZuVideoRecorder::pause() {
  if (!recording_) return;
  // Cleared before the delegate is told, so a pause() from within its callback returns at once.
  recording_ = false;
  sampleTimer_.reset();
  auto session = session_;
  if (!session) return;
  session->endSegment();
  if (auto delegate = delegate_.lock()) delegate->recorderDidCompleteSegmentInSession(*this, *session);
}

void ZuVideoRecorder::sample() {
  if (!recording_ || !session_) return;
  // Both copies keep recorder and session alive while delegate callbacks run, even if one of them
  // sets another session.
  auto self = shared_from_this();
  auto session = session_;
  // With a limit of 10 s and 4 s already recorded, this turns true 6 s into the next segment.
  const bool full = maxRecordDuration_ && maxRecordDuration_->seconds() > 0 &&
                    session->duration().seconds() >= maxRecordDuration_->seconds();
  if (full) {
    pause();
    if (auto delegate = delegate_.lock()) delegate->recorderDidCompleteSession(*this, *session);
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->recorderDidAppendVideoSampleBufferInSession(*this, *session);
}
