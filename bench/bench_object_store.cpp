// Keyed archives of a reply-sized element tree (1000 records of 10 fields),
// written and read in memory, and one document-sized object stored through
// the object store: as a cache of server data (replaced, not flushed) and as
// an answer (flushed with its folder), each against the bare system calls
// writing the same bytes the same way. And the clean-up that keeps the files
// a reply still lists, in a folder of 100 to 10,000 files all listed,
// against listing the same folder: each name is looked up once.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <unordered_set>

#include "ZuAgainstFloor.h"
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

// The floor: the archive's bytes written to a temporary file and renamed
// over the target, flushed (file, then folder) when `durable`.
void writeAndRename(const Bytes& bytes, const std::string& folder, bool durable) {
  const std::string temporary = folder + "/.floor";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  if (durable) ::fsync(fd);
  ::close(fd);
  std::rename(temporary.c_str(), (folder + "/floor").c_str());
  if (durable) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
}

// A stored document's size: a few dozen fields.
ZuValue documentSizedObject() {
  ZuValue::Dictionary fields;
  for (int k = 0; k < 40; ++k) fields["Field" + std::to_string(k)] = "value " + std::to_string(k);
  return fields;
}

void storeAgainstFloor(benchmark::State& state, ZuFiles::Keeping keeping) {
  ZuTestHome home;
  ZuFiles files("Bench", 1, keeping);
  const ZuValue object = documentSizedObject();
  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(object);
  const bool durable = keeping == ZuFiles::Keeping::kDurable;
  ZuAgainstFloor::run(
      state, [&] { files.archiveObjectToFile(object, "entry"); },
      [&] { writeAndRename(archive, files.rootFolderPath(), durable); });
  state.counters["bytes"] = static_cast<double>(archive.size());
}

void BM_CacheStoreWrite(benchmark::State& state) { storeAgainstFloor(state, ZuFiles::Keeping::kCache); }
BENCHMARK(BM_CacheStoreWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AnswerStoreWrite(benchmark::State& state) { storeAgainstFloor(state, ZuFiles::Keeping::kDurable); }
BENCHMARK(BM_AnswerStoreWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  ZuTestHome home;
  ZuFiles files("Bench", 1, ZuFiles::Keeping::kCache);
  files.archiveObjectToFile(documentSizedObject(), "entry");
  for (auto _ : state) benchmark::DoNotOptimize(files.unarchiveObjectFromFile("entry"));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

void BM_RemovingFilesNotKept(benchmark::State& state) {
  ZuTestHome home;
  ZuFiles files("Bench", 1, ZuFiles::Keeping::kCache);
  std::unordered_set<std::string> kept;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "{00000000-0000-0000-0001-" + std::to_string(100000000000 + i) + "}";
    files.archiveObjectToFile(i, name);
    kept.insert(name);
  }
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(files.removeFilesNotIn(kept)); },
      [&] { benchmark::DoNotOptimize(files.contentsOfFolder()); });
}
BENCHMARK(BM_RemovingFilesNotKept)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
