#pragma once
// ZuAgainstFloor: runs a piece of the project and its floor (the same work
// done by the bare library or a memory copy, on the same bytes) in turns, and
// reports the ratio of their times as the counter "ratio", with the floor's
// own time per iteration as "floor_ms". Taking turns keeps a busy machine
// from weighing on one side only. The benchmark's time is the project's, so
// register it with UseManualTime().
//
//   void BM_Pack(benchmark::State& state) {
//     ZuAgainstFloor::run(state, [&] { pack(); }, [&] { copy(); });
//   }
//   BENCHMARK(BM_Pack)->UseManualTime();

#include <benchmark/benchmark.h>

#include <chrono>

namespace ZuAgainstFloor {

template <typename Work, typename Floor>
void run(benchmark::State& state, Work work, Floor floor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration workTime{};
  Clock::duration floorTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    floor();
    const auto middle = Clock::now();
    work();
    const auto end = Clock::now();
    floorTime += middle - start;
    workTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
  }
  state.counters["ratio"] = std::chrono::duration<double>(workTime) / std::chrono::duration<double>(floorTime);
  state.counters["floor_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(floorTime).count(),
                                                  benchmark::Counter::kAvgIterations);
}

}  // namespace ZuAgainstFloor
