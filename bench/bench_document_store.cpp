// Finding a document by its code in a folder of 100 to 10,000 documents,
// against reading the one file that holds it: the lookup reads that file by
// name (and the copy under the document's id), whatever the folder's size.
// And the start's pick of the document of a type (the onboarding document,
// with no advertisements folder) by a store opened afresh over 100 to
// 10,000 stored documents, against opening the store and reading the one
// file that holds it: the store's index names the type's files, so only
// they are read. And what the index's journal costs a synchronisation that
// stores 100 to 10,000 documents, against writing the same archives to the
// same names without an index.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/internal/ZuDocumentIndex.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

std::shared_ptr<ZuDocument> bulletin(int index, const std::string& typeCode = "News") {
  const std::string n = std::to_string(index);
  return std::make_shared<ZuDocument>("{D" + n + "}", "BULK-" + n, "{ROOT}", "", "Bulletin " + n, typeCode, 1,
                                      std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
}

void BM_DocumentByCodeInAFolder(benchmark::State& state) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  auto documents = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "Acme");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) documents->setDocumentFolderId(bulletin(i), "{ROOT}");
  const std::string wanted = "BULK-" + std::to_string(count / 2);
  // The floor: the bytes of the one file that holds the document, read and
  // decoded.
  const std::string file = ZuFiles("DocumentsLoadedDocuments", 1).fullPathForFile("{D" + std::to_string(count / 2) + "}");
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(documents->getDocumentWithDocumentCodeFolderId(wanted, "{ROOT}")); },
      [&] { benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(*NSData::dataWithContentsOfFile(file))); });
}
BENCHMARK(BM_DocumentByCodeInAFolder)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StartPicksTheDocumentOfATypeAmongStoredDocuments(benchmark::State& state) {
  ZuTaskEnvironment env;
  ZuTestHome home;
  const int count = static_cast<int>(state.range(0));
  {
    auto earlier = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "Acme");
    for (int i = 0; i < count; ++i) earlier->setDocumentFolderId(bulletin(i), "{ROOT}");
    earlier->setDocumentFolderId(bulletin(count, "Onboarding"), "{ROOT}");
  }
  const std::string file = ZuFiles("DocumentsLoadedDocuments", 1).fullPathForFile("{D" + std::to_string(count) + "}");
  ZuAgainstFloor::run(
      state,
      [&] {
        auto documents = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "Acme");
        benchmark::DoNotOptimize(documents->getDocumentWithTypeCodeCheckFrequencyWeight("Onboarding", false));
      },
      [&] {
        auto documents = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "Acme");
        benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(*NSData::dataWithContentsOfFile(file)));
      });
}
BENCHMARK(BM_StartPicksTheDocumentOfATypeAmongStoredDocuments)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_IndexedWritesOfASynchronisation(benchmark::State& state) {
  ZuTaskEnvironment env{ZuTaskEnvironment::DiskSync::kWaitedFor};
  ZuTestHome home;
  const int count = static_cast<int>(state.range(0));
  std::vector<std::shared_ptr<ZuDocument>> documents;
  std::vector<Bytes> archives;
  for (int i = 0; i < count; ++i) {
    documents.push_back(bulletin(i));
    archives.push_back(*ZuFiles::archiveOf(documents.back()));
  }
  ZuFiles indexed("DocumentsLoadedDocuments", 1, ZuFiles::Keeping::kCache);
  ZuFiles index("DocumentsLoadedDocumentsIndex", 1, ZuFiles::Keeping::kCache);
  ZuFiles plain("DocumentsPlain", 1, ZuFiles::Keeping::kCache);
  ZuAgainstFloor::run(
      state,
      [&] {
        ZuDocumentIndex loaded(indexed, index);
        for (int i = 0; i < count; ++i)
          loaded.writeArchiveToFile(*documents[i], archives[i], documents[i]->folderDocumentId());
      },
      [&] {
        for (int i = 0; i < count; ++i) plain.writeArchiveToFile(archives[i], documents[i]->folderDocumentId());
      },
      [&] {
        indexed.removeAllFiles();
        index.removeAllFiles();
        plain.removeAllFiles();
      });
  state.counters["per_document"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexedWritesOfASynchronisation)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
