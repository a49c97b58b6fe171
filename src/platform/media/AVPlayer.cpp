/*
 * Derives the position from the main loop's clock instead of counting ticks. While stopped,
 * position_ is the position; while playing it is the base to which the time since startedAt_ is
 * added, so the two must change together. Playing sets one timer for the end and a repeating one
 * for each observer, and pausing or reaching the end drops them all. Timer blocks find the player
 * through a weak pointer, so it must be owned by a shared_ptr for them to reach it.
 */
#include "platform/media/AVPlayer.h"

#include <algorithm>

#include "platform/foundation/NSNotificationCenter.h"

namespace {

constexpr std::int32_t kTimescale = 600;

NSRunLoop& mainLoop() { return *NSRunLoop::mainRunLoop(); }

}  // namespace

void AVPlayer::replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item) {
  // Drops the old item's end timer, which would otherwise stop the new item at the old one's
  // length.
  pause();
  item_ = std::move(item);
  position_ = {};
}

ZuDuration AVPlayer::length() const { return item_ ? std::max(ZuDuration{}, item_->duration().duration()) : ZuDuration{}; }

ZuDuration AVPlayer::position() const {
  if (!playing_) return position_;
  // The clock can pass the end before the end timer has run: from 8 s in a 10 s item, 4 s later
  // this gives 10, not 12.
  return std::min(length(), position_ + (mainLoop().now() - startedAt_));
}

CMTime AVPlayer::currentTime() const {
  return CMTime::timeWithSeconds(std::chrono::duration<double>(position()).count(), kTimescale);
}

void AVPlayer::play() {
  if (!item_ || playing_) return;
  // An item of length 0 also passes here; its end timer is then due at once, so the end still
  // arrives from the loop and not inside play().
  if (position_ >= length()) position_ = {};
  playing_ = true;
  startedAt_ = mainLoop().now();
  scheduleEnd();
  for (auto& [token, observer] : observers_) scheduleObserver(token);
}

void AVPlayer::pause() {
  if (!playing_) return;
  // Must come before playing_ is cleared, since position() then returns the old base without the
  // time played.
  position_ = position();
  playing_ = false;
  cancelTimers();
}

void AVPlayer::seekToTime(CMTime time) {
  if (!item_) return;
  const ZuDuration wanted = std::clamp(time.duration(), ZuDuration{}, length());
  position_ = wanted;
  startedAt_ = mainLoop().now();
  // The old end timer was reckoned from the earlier position. Observers' timers are left alone and
  // keep their rhythm.
  if (playing_) scheduleEnd();
  const CMTime now = currentTime();
  // A copy: a block may remove its own observer.
  auto observers = observers_;
  for (auto& [token, observer] : observers) {
    // Skips an observer that an earlier block in this round has removed.
    if (observers_.count(token)) observer.block(now);
  }
}

AVPlayer::ObserverToken AVPlayer::addPeriodicTimeObserverForIntervalUsingBlock(CMTime interval, TimeObserver block) {
  const ZuDuration every = interval.seconds() > 0 ? interval.duration() : ZuDuration(std::chrono::seconds(1));
  const ObserverToken token = nextToken_++;
  observers_[token] = Observer{every, std::move(block), nullptr};
  // Otherwise the next play() sets the timer.
  if (playing_) scheduleObserver(token);
  return token;
}

void AVPlayer::removeTimeObserver(ObserverToken token) { observers_.erase(token); }

void AVPlayer::scheduleEnd() {
  // Counts from the base, so position_ and startedAt_ must be up to date: at 8 s of 10 the timer
  // runs 2 s.
  endTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(length() - position_, false,
                                                                  [weak = weak_from_this()](NSTimer&) {
                                                                    if (auto self = weak.lock()) self->reachedEnd();
                                                                  });
}

void AVPlayer::scheduleObserver(ObserverToken token) {
  observers_.at(token).timer = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      observers_.at(token).interval, true, [weak = weak_from_this(), token](NSTimer&) {
        auto self = weak.lock();
        if (!self || !self->observers_.count(token)) return;
        // A copy: the block may remove its own observer.
        auto block = self->observers_.at(token).block;
        block(self->currentTime());
      });
}

void AVPlayer::cancelTimers() {
  endTimer_.reset();
  for (auto& [token, observer] : observers_) observer.timer.reset();
}

void AVPlayer::reachedEnd() {
  endTimer_.reset();
  // Set to the exact length, so that the next play() sees the end and begins again from 0.
  position_ = length();
  playing_ = false;
  cancelTimers();
  // Kept because the delegate may replace the item, and the notification must still name the one
  // that ended.
  auto item = item_;
  if (!item) return;
  // Keeps the player alive should the delegate give up its last owner.
  auto self = shared_from_this();
  if (auto delegate = delegate_.lock()) delegate->playerDidReachEndForItem(*this, *item);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(AVPlayerItemDidPlayToEndTimeNotification,
                                                                             item);
}
