/*
 * Keeps one background task open by polling: begin starts it, check repeats the busy test through
 * delayed main-loop tasks, and end closes it. The callbacks hold the state weakly, so one that
 * fires after destruction finds nothing and returns.
 */
#include "library/internal/MapBackgroundTask.h"

#include <chrono>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIApplication.h"

namespace {

constexpr auto kPoll = std::chrono::seconds(5);

}  // namespace

MapBackgroundTask::~MapBackgroundTask() { end(*state_); }

void MapBackgroundTask::begin(std::function<bool()> busy) {
  end(*state_);
  state_->busy = std::move(busy);
  std::weak_ptr<State> weak = state_;
  state_->identifier = UIApplication::sharedApplication()->beginBackgroundTaskWithExpirationHandler([weak] {
    if (auto state = weak.lock()) end(*state);
  });
  check(weak, state_->identifier);
}

void MapBackgroundTask::check(const std::weak_ptr<State>& weak, std::uint64_t identifier) {
  auto state = weak.lock();
  // Ended meanwhile, or a newer task took its place.
  if (!state || state->identifier != identifier) return;
  if (state->busy && state->busy()) {
    NSRunLoop::mainRunLoop()->postDelayedTask(kPoll, [weak, identifier] { check(weak, identifier); });
    return;
  }
  end(*state);
}

void MapBackgroundTask::end(State& state) {
  // Identifier 0 means no task, so ending twice, or before any begin, does nothing.
  if (state.identifier == 0) return;
  UIApplication::sharedApplication()->endBackgroundTask(state.identifier);
  state.identifier = 0;
  state.busy = nullptr;
}
