// Keyed archives of a reply-sized element tree (1000 records of 10 fields),
// written and read in memory, and one small object stored through the object
// store, whose every write is flushed to disk.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTestHome.h"

namespace {

std::shared_ptr<ZuClass> reply() {
  auto reply = std::make_shared<ZuClass>("Reply");
  auto records = reply->list("Records");
  for (int i = 0; i < 1000; ++i) {
    auto record = records->append();
    for (int k = 0; k < 10; ++k) {
      record->attribute("Field" + std::to_string(k))->setValue("value " + std::to_string(i * 10 + k));
    }
  }
  return reply;
}

void BM_ArchiveTree(benchmark::State& state) {
  auto tree = reply();
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedArchiver::archivedDataWithRootObject(tree));
}
BENCHMARK(BM_ArchiveTree)->Unit(benchmark::kMillisecond);

void BM_UnarchiveTree(benchmark::State& state) {
  Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(reply());
  state.counters["archive bytes"] = static_cast<double>(archive.size());
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(archive));
}
BENCHMARK(BM_UnarchiveTree)->Unit(benchmark::kMillisecond);

void BM_StoreSmallObject(benchmark::State& state) {
  ZuTestHome home;
  ZuFiles files("Bench", 1);
  ZuValue entry = ZuValue::Dictionary{{"code", "D1"}, {"tries", 2}};
  for (auto _ : state) {
    files.archiveObjectToFile(entry, "entry");
    benchmark::DoNotOptimize(files.unarchiveObjectFromFile("entry"));
  }
}
BENCHMARK(BM_StoreSmallObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
