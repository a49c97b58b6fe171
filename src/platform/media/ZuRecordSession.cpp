/*
 * Keeps recorded time as a list of finished lengths plus an optional start time for the run in
 * progress, both measured on the main loop's clock. beginSegment sets the start, endSegment turns
 * it into a length, and duration adds the two parts together. The merge writes a movie as long as
 * that total and hands back its path from a task posted to the main loop.
 */
#include "platform/media/ZuRecordSession.h"

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuUUID.h"
#include "platform/media/ZuMovieFile.h"

namespace {

constexpr std::int32_t kRecordTimescale = 600;

double secondsSince(ZuTimePoint start) {
  return std::chrono::duration<double>(NSRunLoop::mainRunLoop()->now() - start).count();
}

}  // namespace

CMTime ZuRecordSession::duration() const {
  double seconds = 0;
  for (const CMTime& segment : segments_) seconds += segment.seconds();
  if (segmentStart_) seconds += secondsSince(*segmentStart_);
  return CMTime::timeWithSeconds(seconds, kRecordTimescale);
}

void ZuRecordSession::removeAllSegments() {
  segments_.clear();
  if (segmentStart_) segmentStart_ = NSRunLoop::mainRunLoop()->now();
}

void ZuRecordSession::beginSegment() {
  // A second begin keeps the first start, so no time already counted is lost.
  if (!segmentStart_) segmentStart_ = NSRunLoop::mainRunLoop()->now();
}

void ZuRecordSession::endSegment() {
  if (!segmentStart_) return;
  segments_.push_back(CMTime::timeWithSeconds(secondsSince(*segmentStart_), kRecordTimescale));
  segmentStart_.reset();
}

void ZuRecordSession::mergeSegmentsUsingPresetCompletionHandler(const std::string& /*preset*/, OnMerged onMerged) {
  // The length is fixed at the call, while mergeFailure_ is read only when the task runs.
  const CMTime length = duration();
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this(), length, onMerged = std::move(onMerged)] {
    auto self = weak.lock();
    // The caller must keep the session alive until the answer, because without it onMerged is not
    // called.
    if (!self) return;
    if (self->mergeFailure_) return onMerged(std::nullopt, self->mergeFailure_);
    const std::string folder = NSTemporaryDirectory();
    const std::string path = folder + ZuUUID::randomString() + ".mp4";
    if (!NSData::createPrivateDirectory(folder) ||
        !NSData::writeToFileAtomically(ZuMovieFile::dataWithDuration(length), path, false)) {
      return onMerged(std::nullopt, NSError("ZuRecordSession", 1, "The movie could not be written."));
    }
    onMerged(path, std::nullopt);
  });
}
