#pragma once
// ZuAgainstFloor: runs a piece of the project and its floor (the same work
// done by the bare library or a memory copy, on the same bytes) in turns, and
// reports the ratio of their times as the counter "ratio", with the floor's
// own time per iteration as "floor_ms". Taking turns keeps a busy machine
// from weighing on one side only; "cpu_ratio" is the ratio of the thread's
// processor time (page faults included), which a machine busy with other
// work disturbs far less. The benchmark's time is the project's, so
// register it with UseManualTime().
//
//   void BM_Pack(benchmark::State& state) {
//     ZuAgainstFloor::run(state, [&] { pack(); }, [&] { copy(); });
//   }
//   BENCHMARK(BM_Pack)->UseManualTime();

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <chrono>

namespace ZuAgainstFloor {

// A running app keeps the pages of a freed tree for the next reply; glibc
// hands a large free back to the kernel, so that the next turn, work or
// floor, would pay page faults the app does not. Setting one threshold stops
// glibc from raising the other after a large free, so a tree's large blocks
// are kept too. Call before the turns.
inline void keepFreedPages() {
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// The calling thread's processor time in seconds.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// `prepare` runs before each turn, untimed: it puts back what the work used up.
template <typename Work, typename Floor, typename Prepare>
void run(benchmark::State& state, Work work, Floor floor, Prepare prepare) {
  using Clock = std::chrono::steady_clock;
  Clock::duration workTime{};
  Clock::duration floorTime{};
  double workCpu = 0;
  double floorCpu = 0;
  for (auto _ : state) {
    prepare();
    const double cpuStart = threadSeconds();
    const auto start = Clock::now();
    floor();
    const auto middle = Clock::now();
    const double cpuMiddle = threadSeconds();
    work();
    const auto end = Clock::now();
    const double cpuEnd = threadSeconds();
    floorTime += middle - start;
    workTime += end - middle;
    floorCpu += cpuMiddle - cpuStart;
    workCpu += cpuEnd - cpuMiddle;
    state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
  }
  state.counters["ratio"] = std::chrono::duration<double>(workTime) / std::chrono::duration<double>(floorTime);
  state.counters["cpu_ratio"] = workCpu / floorCpu;
  state.counters["floor_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(floorTime).count(),
                                                  benchmark::Counter::kAvgIterations);
}

template <typename Work, typename Floor>
void run(benchmark::State& state, Work work, Floor floor) {
  run(state, work, floor, [] {});
}

}  // namespace ZuAgainstFloor
