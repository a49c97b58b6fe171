/*
 * Works out a sound's length from its WAVE chunks, then plays it as bookkeeping against the main
 * run loop's clock. While playing, the position is position_ plus the time since startedAt_;
 * paused, it is position_ alone. play() also arms a one-shot timer for the time left, pause()
 * cancels it, and finish(), which the timer calls, rewinds and tells the delegate.
 */
#include "platform/uikit/AVAudioPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"

namespace {

// The caller makes sure that four bytes are there. Bytes E8 03 00 00 give 232 + 3 * 256 = 1000.
std::uint32_t littleEndian32(const Bytes& data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
         static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

bool chunkIs(const Bytes& data, std::size_t at, std::string_view name) {
  return std::equal(name.begin(), name.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
}

// The seconds of sound of a RIFF WAVE file: the bytes its data chunk holds
// (no more than the file has) over the format's bytes per second; none for
// other data.
std::optional<double> waveDuration(const Bytes& data) {
  if (data.size() < 12 || !chunkIs(data, 0, "RIFF") || !chunkIs(data, 8, "WAVE")) return std::nullopt;
  std::uint32_t bytesPerSecond = 0;
  for (std::size_t at = 12; at + 8 <= data.size();) {
    const std::uint32_t size = littleEndian32(data, at + 4);
    const std::size_t body = at + 8;
    if (chunkIs(data, at, "fmt ") && size >= 16 && body + 16 <= data.size()) {
      bytesPerSecond = littleEndian32(data, body + 8);
    } else if (chunkIs(data, at, "data")) {
      // Zero means no usable format came before the data, and it can't be divided by.
      if (bytesPerSecond == 0) return std::nullopt;
      // The loop condition keeps body within the data, so the subtraction can't wrap.
      const std::size_t held = std::min<std::size_t>(size, data.size() - body);
      return static_cast<double>(held) / bytesPerSecond;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::initWithData(const Bytes& data) {
  const auto duration = waveDuration(data);
  return duration ? std::make_shared<AVAudioPlayer>(*duration) : nullptr;
}

double AVAudioPlayer::currentTime() const {
  if (!playing_) return position_;
  const double run = std::chrono::duration<double>(NSRunLoop::mainRunLoop()->now() - startedAt_).count();
  // Capped because the clock may pass the end before the timer's block has run.
  return std::min(duration_, position_ + run);
}

void AVAudioPlayer::setCurrentTime(double seconds) {
  const bool wasPlaying = playing_;
  // Pausing and playing again re-arms the end timer for the new position.
  if (wasPlaying) pause();
  position_ = std::clamp(seconds, 0.0, duration_);
  if (wasPlaying) play();
}

bool AVAudioPlayer::play() {
  if (duration_ <= 0) return false;
  if (playing_) return true;
  playing_ = true;
  startedAt_ = NSRunLoop::mainRunLoop()->now();
  const auto left = std::chrono::duration_cast<ZuDuration>(std::chrono::duration<double>(duration_ - position_));
  // Held weakly, so a pending timer doesn't keep a dropped player alive.
  endTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(left, false, [weak = weak_from_this()](NSTimer&) {
    if (auto self = weak.lock()) self->finish();
  });
  return true;
}

void AVAudioPlayer::pause() {
  if (!playing_) return;
  // Read while playing_ is still set; afterwards currentTime() would return the old position_.
  position_ = currentTime();
  playing_ = false;
  if (endTimer_) endTimer_->invalidate();
  endTimer_.reset();
}

void AVAudioPlayer::finish() {
  // The state is reset before the delegate is told, so the delegate may call play() again from its
  // callback.
  playing_ = false;
  position_ = 0;
  endTimer_.reset();
  if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlayingSuccessfully(*this, true);
}
