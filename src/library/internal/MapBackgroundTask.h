#pragma once
// MapBackgroundTask: a platform background task that carries one piece of
// library work (an upload, a refetch) and ends once the work is no longer
// busy, asked every 5 s, or when the platform expires it.
//
//   task_.begin([weak] { auto self = weak.lock(); return self && self->uploadInProgress(); });
//   task_.running();
//
// The busy test runs on the main loop's timer rather than on a thread that
// sleeps and waits for the main loop. Only valid on the main thread.

#include <cstdint>
#include <functional>
#include <memory>

class MapBackgroundTask {
 public:
  MapBackgroundTask() = default;
  ~MapBackgroundTask();
  MapBackgroundTask(const MapBackgroundTask&) = delete;
  MapBackgroundTask& operator=(const MapBackgroundTask&) = delete;

  // Begins a task (ending one still running) that ends when `busy` answers no.
  void begin(std::function<bool()> busy);
  bool running() const { return state_->identifier != 0; }

 private:
  struct State {
    std::uint64_t identifier = 0;
    std::function<bool()> busy;
  };
  static void check(const std::weak_ptr<State>& weak, std::uint64_t identifier);
  static void end(State& state);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
