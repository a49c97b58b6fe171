#pragma once
// ZuRecordSession: what a video recorder has taken, as segments (each run
// from record to pause), and their merge into one movie file. The length
// of a segment in progress counts as it grows on the main loop's clock.
//
//   auto session = std::make_shared<ZuRecordSession>();
//   recorder->setSession(session);
//   recorder->record();  ...  recorder->pause();
//   session->mergeSegmentsUsingPresetCompletionHandler(ZuRecordSession::kHighestQuality,
//       [](const std::optional<std::string>& path, const std::optional<NSError>& error) { ... });
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"
#include "platform/foundation/ZuClock.h"
#include "platform/media/CMTime.h"

class ZuRecordSession : public std::enable_shared_from_this<ZuRecordSession> {
 public:
  static constexpr const char* kHighestQuality = "HighestQuality";
  using OnMerged = std::function<void(const std::optional<std::string>& path, const std::optional<NSError>& error)>;

  // The finished segments' lengths, in order.
  const std::vector<CMTime>& segments() const { return segments_; }
  // The whole length, the segment in progress included.
  CMTime duration() const;
  // Throws the segments away; one in progress starts again now.
  void removeAllSegments();

  // On the next pass of the main loop: a new movie file in the temporary
  // folder as long as the segments, or the failure to write it (or the one
  // a test set).
  void mergeSegmentsUsingPresetCompletionHandler(const std::string& preset, OnMerged onMerged);
  // Makes every merge fail, as a full disk does; for tests.
  void setMergeFailure(std::optional<NSError> failure) { mergeFailure_ = std::move(failure); }

  // For the recorder: a segment begins or ends now.
  void beginSegment();
  void endSegment();
  bool hasSegmentInProgress() const { return segmentStart_.has_value(); }

 private:
  std::vector<CMTime> segments_;
  std::optional<ZuTimePoint> segmentStart_;
  std::optional<NSError> mergeFailure_;
};
