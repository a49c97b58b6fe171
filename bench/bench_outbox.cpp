// Sending the outbox while it holds 100 to 10,000 entries, one entry at a
// time, against the floor of one entry's own file work: its document and
// answers written, read back and removed. Each iteration adds an entry and
// waits for one delivery from the demo organisation on loopback, so the
// outbox keeps its size; the ratio stays the same at every size when a send
// reads only the entry it sends. The outbox is filled once per size: the
// iterations are fixed, so the benchmark library calls the function once
// and never refills it to estimate them.
//
// Offline, with 10 to 1,000 answers queued and the organisation dropping
// every connection: one retry round, one more form added, and the whole
// queue drained with the outbox screen open once the organisation answers
// again, each against the same floor (per entry for the drain). The ratios
// stay the same at every size when the outbox keeps one retry however many
// entries wait, tries only the oldest, and the screen reads only the entry
// the store reports on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ZuAgainstFloor.h"
#include "ZuScreenBench.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/lists/ZuOutbox.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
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

// One entry's own file work: its document and answers written, read back
// and removed.
class EntryFloor {
 public:
  explicit EntryFloor(ZuDocumentManager::InputAnswers values) : values_(std::move(values)) {}
  void operator()() const {
    entryFolder_.archiveObjectToFile(document_, "entry");
    for (const auto& answer : values_) answerFolder_.archiveObjectToFile(answer, answer->inputAnswerTypeCode());
    benchmark::DoNotOptimize(entryFolder_.unarchiveObjectFromFile("entry"));
    for (const auto& answer : values_) {
      benchmark::DoNotOptimize(answerFolder_.unarchiveObjectFromFile(answer->inputAnswerTypeCode()));
    }
    entryFolder_.removeFile("entry");
    answerFolder_.removeAllFiles();
  }

 private:
  const ZuDocumentManager::InputAnswers values_;
  const std::shared_ptr<ZuDocument> document_ = form();
  const ZuFiles entryFolder_{"BenchOutboxEntry", 1};
  const ZuFiles answerFolder_{"BenchOutboxAnswers", 1};
};

// The outbox of a person working offline: the demo organisation drops every
// Post, and each form's send has failed before the next form comes.
class OfflineOutbox {
 public:
  OfflineOutbox() {
    started_ = demo.start() != 0;
    demo.keepReceived(16);
    demo.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
    goOffline();
    store = std::make_shared<ZuDocumentManager>(MapDemoLibrary::on(demo.server().address()), nullptr, "DEMO");
  }
  // False, the benchmark skipped, when the organisation did not start.
  bool ready(benchmark::State& state) const {
    if (!started_) state.SkipWithError("the demo organisation did not start");
    return started_;
  }

  void goOffline() { demo.failNext("Post", 1 << 30, ZuDevServer::Response::drop()); }
  void goOnline() { demo.failNext("Post", 0, ZuDevServer::Response::drop()); }

  // One more form, and its send's failure.
  void add() {
    bench.env.advanceClock(std::chrono::milliseconds(1));
    store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(values, form());
    settle();
  }
  // Adds `count` forms; the fill is not timed, so its writes skip the
  // disk's sync.
  void fill(std::int64_t count) {
    ZuEnvironment::current()->flushesReachTheDisk = false;
    for (std::int64_t i = 0; i < count; ++i) add();
    ZuEnvironment::current()->flushesReachTheDisk = true;
  }
  void settle() {
    bench.env.runUntil([&] { return !store->outboxSending(); });
  }

  ZuScreenBench bench{ZuTaskEnvironment::DiskSync::kWaitedFor};
  ZuDemoOrganisation demo{ZU_DEVSERVER_DEMO};
  std::shared_ptr<ZuDocumentManager> store;
  const ZuDocumentManager::InputAnswers values = answers();

 private:
  bool started_ = false;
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

  const EntryFloor floor(values);
  ZuAgainstFloor::run(
      state,
      [&] {
        env.advanceClock(1ms);
        store->addDocumentElementInputAnswersToOutboxWithAnswersDocument(values, form());
        const int before = deliveries->count;
        env.runUntil([&] { return deliveries->count > before; });
      },
      floor);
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

// A retry round while offline: the planned check tries the oldest entry once.
void BM_OutboxOfflineRetryRound(benchmark::State& state) {
  OfflineOutbox outbox;
  if (!outbox.ready(state)) return;
  outbox.fill(state.range(0));
  const EntryFloor floor(outbox.values);
  ZuAgainstFloor::run(
      state,
      [&] {
        // The retry after a connection failure.
        outbox.bench.env.fastForwardBy(std::chrono::seconds(10));
        outbox.settle();
      },
      floor);
}

// One more form while offline: its entry written and the oldest tried.
void BM_OutboxOfflineAddOne(benchmark::State& state) {
  OfflineOutbox outbox;
  if (!outbox.ready(state)) return;
  outbox.fill(state.range(0));
  const EntryFloor floor(outbox.values);
  ZuAgainstFloor::run(state, [&] { outbox.add(); }, floor);
}

// The whole queue delivered, once the organisation answers, with the
// outbox screen open; against the floor of as many entries. Filling the
// queue and opening the screen are not timed.
void BM_OutboxDrainWithListOpen(benchmark::State& state) {
  OfflineOutbox outbox;
  if (!outbox.ready(state)) return;
  const std::int64_t count = state.range(0);
  const EntryFloor floor(outbox.values);
  std::shared_ptr<ZuOutbox> screen;
  ZuAgainstFloor::run(
      state,
      [&] {
        outbox.goOnline();
        outbox.store->checkOutboxQueue();
        outbox.bench.env.runUntil(
            [&] { return screen->allOutboxDocuments().empty() && !outbox.store->outboxSending(); });
      },
      [&] {
        for (std::int64_t i = 0; i < count; ++i) floor();
      },
      [&] {
        outbox.bench.window->setRootViewController(nullptr);
        outbox.goOffline();
        outbox.fill(count);
        screen = std::make_shared<ZuOutbox>(outbox.store);
        outbox.bench.window->setRootViewController(std::make_shared<UINavigationController>(screen));
        outbox.bench.window->layoutIfNeeded();
        outbox.settle();
      });
  state.counters["rows_left"] = static_cast<double>(screen->tableView()->numberOfRowsInSection(0));
}

// The queue sizes of an offline outbox, a fixed count of turns each, so
// that each size fills its queue once.
void offlineSizes(benchmark::internal::Benchmark* bench, benchmark::IterationCount turns) {
  bench->Arg(10)->Arg(100)->Arg(1000)->Iterations(turns)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OutboxOfflineRetryRound)->Apply([](benchmark::internal::Benchmark* bench) { offlineSizes(bench, 30); });
BENCHMARK(BM_OutboxOfflineAddOne)->Apply([](benchmark::internal::Benchmark* bench) { offlineSizes(bench, 30); });
BENCHMARK(BM_OutboxDrainWithListOpen)->Apply([](benchmark::internal::Benchmark* bench) { offlineSizes(bench, 3); });

}  // namespace

BENCHMARK_MAIN();
