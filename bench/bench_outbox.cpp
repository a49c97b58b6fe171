// Sending the outbox while it holds 100 to 10,000 entries, one entry at a
// time, against the floor of one entry's own file work: its document and
// answers written, read back and removed. Each iteration adds an entry and
// waits for one delivery from the demo organisation on loopback, so the
// outbox keeps its size; the ratio stays the same at every size when a send
// reads only the entry it sends. The outbox is filled once per size: the
// iterations are fixed, so the benchmark library calls the function once
// and never refills it to estimate them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using namespace std::chrono_literals;

const char* const kIncident = "{00000000-0000-0000-0001-000000000004}";

std::shared_ptr<ZuDocument> form() {
  return std::make_shared<ZuDocument>(kIncident, "INCIDENT", "{F1}", "", "Incident", "Form", 3,
                                      std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
}

// Ten answers with a value each, as a small form sends.
ZuDocumentManager::InputAnswers answers() {
  ZuDocumentManager::InputAnswers made;
  for (int i = 0; i < 10; ++i) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Field" + std::to_string(i), 1, 0, 0, 5, "",
                                                                 nullptr, nullptr);
    answer->setInputAnswerValue("Value " + std::to_string(i));
    made.push_back(std::move(answer));
  }
  return made;
}

struct Deliveries {
  void heard(const NSNotification&) { ++count; }
  int count = 0;
};

void BM_OutboxSendPerEntry(benchmark::State& state) {
  ZuTaskEnvironment env{ZuTaskEnvironment::DiskSync::kWaitedFor};
  ZuTestHome home;
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO};
  if (demo.start() == 0) {
    state.SkipWithError("the demo organisation did not start");
    return;
  }
  demo.keepReceived(16);
  demo.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
  auto store = std::make_shared<ZuDocumentManager>(MapDemoLibrary::on(demo.server().address()), nullptr, "DEMO");
  auto deliveries = std::make_shared<Deliveries>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(deliveries, &Deliveries::heard,
                                                                       "RefreshInboxOutboxDrafts");
  const auto values = answers();
  // The outbox fills while the first send waits for its reply; the fill is
  // not timed, so its writes skip the disk's sync.
  demo.holdReplies();
  ZuEnvironment::current()->flushesReachTheDisk = false;
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) {
    env.advanceClock(1ms);
    store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(values, form());
  }
  env.runUntilIdle();
  ZuEnvironment::current()->flushesReachTheDisk = true;
  demo.releaseReplies();

  const ZuFiles entryFolder("BenchOutboxEntry", 1);
  const ZuFiles answerFolder("BenchOutboxAnswers", 1);
  const auto document = form();
  ZuAgainstFloor::run(
      state,
      [&] {
        env.advanceClock(1ms);
        store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(values, form());
        const int before = deliveries->count;
        env.runUntil([&] { return deliveries->count > before; });
      },
      [&] {
        entryFolder.archiveObjectToFile(document, "entry");
        for (const auto& answer : values) answerFolder.archiveObjectToFile(answer, answer->inputAnswerTypeCode());
        benchmark::DoNotOptimize(entryFolder.unarchiveObjectFromFile("entry"));
        for (const auto& answer : values) {
          benchmark::DoNotOptimize(answerFolder.unarchiveObjectFromFile(answer->inputAnswerTypeCode()));
        }
        entryFolder.removeFile("entry");
        answerFolder.removeAllFiles();
      });
}
// Enough sends for a steady ratio; a fixed count fills the outbox once.
constexpr benchmark::IterationCount kSends = 200;

BENCHMARK(BM_OutboxSendPerEntry)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kSends)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
