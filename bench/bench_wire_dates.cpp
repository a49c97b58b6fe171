// Writing and reading the wire date texts that every date field of a reply
// passes through, next to a pattern formatter doing the same work.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

using namespace std::chrono;

// sys_days counts in UTC, so this is 13:00:00.042 UTC, which is 15:00:00.042 on an Amsterdam clock
// in July.
const system_clock::time_point kDate = sys_days{year{2024} / 7 / 5} + hours{13} + milliseconds{42};

// Setting TZ has no sure effect until tzset reads it again, so both calls come before a
// benchmark's first conversion; local time then doesn't depend on the machine's own zone.
void setZone() {
  setenv("TZ", "Europe/Amsterdam", 1);
  tzset();
}

void BM_WriteDateTime(benchmark::State& state) {
  setZone();
  for (auto _ : state) benchmark::DoNotOptimize(NSDate::toDateTime(kDate));
}
BENCHMARK(BM_WriteDateTime);

void BM_ReadDateTime(benchmark::State& state) {
  setZone();
  // Made once, ahead of the loop, so that only the reading is timed.
  const std::string text = NSDate::toDateTime(kDate);
  for (auto _ : state) benchmark::DoNotOptimize(NSString::toDateTime(text));
}
BENCHMARK(BM_ReadDateTime);

void BM_WriteDateTimeWithPatternFormatter(benchmark::State& state) {
  setZone();
  for (auto _ : state) {
    // The quoted separators are literals; SSS stands for the milliseconds.
    benchmark::DoNotOptimize(NSDate::stringWithDateFormat(kDate, "yyyy'/'MM'/'dd' 'HH':'mm':'ss':'SSS"));
  }
}
BENCHMARK(BM_WriteDateTimeWithPatternFormatter);

void BM_ReadDateTimeWithPatternFormatter(benchmark::State& state) {
  setZone();
  // Takes its text from the same writer as BM_ReadDateTime, so both readers parse identical input.
  const std::string text = NSDate::toDateTime(kDate);
  for (auto _ : state) {
    benchmark::DoNotOptimize(NSDate::dateFromStringDateFormat(text, "yyyy'/'MM'/'dd' 'HH':'mm':'ss':'SSS"));
  }
}
BENCHMARK(BM_ReadDateTimeWithPatternFormatter);

}  // namespace

BENCHMARK_MAIN();
