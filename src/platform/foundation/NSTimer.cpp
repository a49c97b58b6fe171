/*
 * Runs a block after a delay, once or at whole intervals, through one delayed run-loop task at a
 * time. schedule() posts the task; fire() runs when it comes due and, for a repeating timer, posts
 * the next one before calling the block. schedule() needs a shared owner, so it follows
 * construction.
 */
#include "platform/foundation/NSTimer.h"

#include <algorithm>
#include <utility>

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(ZuDuration interval, bool repeats,
                                                                             Block block) {
  auto timer = std::make_shared<NSTimer>(NSRunLoop::mainRunLoop(), interval, repeats, std::move(block));
  timer->schedule();
  return timer;
}

NSTimer::NSTimer(std::shared_ptr<NSRunLoop> loop, ZuDuration interval, bool repeats, Block block)
    : loop_(loop),
      interval_(std::max(interval, ZuDuration::zero())),
      repeats_(repeats),
      block_(std::move(block)),
      fireDate_(loop->now() + interval_) {}

NSTimer::~NSTimer() { invalidate(); }

void NSTimer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  if (auto loop = loop_.lock()) loop->cancelTask(task_);
  // The block may hold what its owner holds; let it go now.
  Block released = std::exchange(block_, nullptr);
}

void NSTimer::schedule() {
  auto loop = loop_.lock();
  if (!loop) return;
  std::weak_ptr<NSTimer> weak = weak_from_this();
  task_ = loop->postDelayedTask(fireDate_ - loop->now(), [weak] {
    if (auto timer = weak.lock()) timer->fire();
  });
}

void NSTimer::fire() {
  if (!valid_) return;
  auto self = shared_from_this();  // the block may drop the owner's pointer
  if (repeats_) {
    auto loop = loop_.lock();
    if (!loop) return;
    ZuTimePoint now = loop->now();
    fireDate_ += interval_;
    // Skips missed dates: with interval 10, date 110 and now 135, 25 / 10 + 1 = 3 intervals are
    // added, giving 140.
    if (fireDate_ < now && interval_ > ZuDuration::zero()) {
      fireDate_ += ((now - fireDate_) / interval_ + 1) * interval_;
    }
    if (fireDate_ < now) fireDate_ = now;
    // Posted before the block runs, so an invalidate() from within the block cancels this task;
    // the copy below outlives the clearing of block_.
    schedule();
    Block block = block_;
    block(*this);
  } else {
    valid_ = false;
    Block block = std::move(block_);
    block_ = nullptr;
    block(*this);
  }
}
