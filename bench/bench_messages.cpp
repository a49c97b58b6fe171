// The element tree against its floors, on the same bytes in one run: packing
// a 10,000-record reply (built, or read from its text) against a memory copy
// of its text, also as a send packs it into the request's bytes, parsing it
// (and freeing the tree) against a bare libxml2 SAX parse (libxml2's
// cheapest, the SAX1 call on the bytes in memory, and its SAX2 push parser),
// wide replies against the SAX2 parse, and reading a field at any position of a wide record
// against reading its first. Each reports "ratio" (project / floor) and the
// floor's own time; the parse reports the heap the tree holds per element
// and the peak heap of parsing against the tree and the text.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ZuAgainstFloor.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuPackedText.h"
#include "runtime/ZuParser.h"

namespace {

// The heap in use and its peak while a measure runs, counted by this
// program's operator new and delete and by libxml2's allocation functions
// (set in main), in usable bytes of the blocks. Blocks made before the
// measure and freed during it count below zero.
bool measuring = false;
long heapInUse = 0;
long heapPeak = 0;

void countAllocated(void* block) {
  if (!measuring || block == nullptr) return;
  heapInUse += static_cast<long>(malloc_usable_size(block));
  heapPeak = std::max(heapPeak, heapInUse);
}

void countFreed(void* block) {
  if (measuring && block != nullptr) heapInUse -= static_cast<long>(malloc_usable_size(block));
}

void startMeasure() {
  heapInUse = 0;
  heapPeak = 0;
  measuring = true;
}

void* countedMalloc(std::size_t size) {
  void* block = std::malloc(size);
  countAllocated(block);
  return block;
}

void countedFree(void* block) {
  countFreed(block);
  std::free(block);
}

void* countedRealloc(void* block, std::size_t size) {
  countFreed(block);
  void* moved = std::realloc(block, size);
  // A failed realloc keeps the block.
  countAllocated(moved != nullptr || size == 0 ? moved : block);
  return moved;
}

char* countedStrdup(const char* text) {
  auto* copy = static_cast<char*>(countedMalloc(std::strlen(text) + 1));
  if (copy != nullptr) std::strcpy(copy, text);
  return copy;
}

constexpr int kRecords = 10000;
constexpr int kFields = 10;
// The list, and per record the item and its fields.
constexpr double kElements = 1 + kRecords * (1 + kFields);

std::shared_ptr<ZuClass> largeRecordSet() {
  auto root = std::make_shared<ZuClass>("QueryDocuments");
  auto list = root->list("Documents");
  for (int r = 0; r < kRecords; ++r) {
    auto item = list->append();
    for (int f = 0; f < kFields; ++f) {
      item->attribute("Field" + std::to_string(f))->setValue("value " + std::to_string(r * kFields + f) + " & more");
    }
  }
  return root;
}

std::string packed(const ZuClassElement& element) {
  std::string out;
  element.packToString(out);
  return out;
}

const std::string& largeText() {
  static const std::string text = packed(*largeRecordSet());
  return text;
}

// One class with `count` attributes of distinct names.
std::string wideText(int count) {
  auto root = std::make_shared<ZuClass>("Wide");
  for (int i = 0; i < count; ++i) root->attribute("N" + std::to_string(i))->setValue("v");
  return packed(*root);
}

void countStart(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                const xmlChar**) {
  ++*static_cast<long*>(ctx);
}
void countCharacters(void* ctx, const xmlChar*, int length) { *static_cast<long*>(ctx) += length; }

// The floor of every parse: libxml2's SAX parse of the bytes, with the
// options the reply parser uses, counting elements and characters.
void bareSaxParse(const std::string& text) {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = countStart;
  handler.characters = countCharacters;
  long count = 0;
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &count, nullptr, 0, nullptr);
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE);
  xmlParseChunk(context, text.data(), static_cast<int>(text.size()), 1);
  xmlFreeParserCtxt(context);
  benchmark::DoNotOptimize(count);
}

void countStartSax1(void* ctx, const xmlChar*, const xmlChar**) { ++*static_cast<long*>(ctx); }

// The cheapest parse of the bytes libxml2 offers: the SAX1 call on a text
// in memory, counting elements and characters.
void bareSax1Parse(const std::string& text) {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.startElement = countStartSax1;
  handler.characters = countCharacters;
  long count = 0;
  xmlSAXUserParseMemory(&handler, &count, text.data(), static_cast<int>(text.size()));
  benchmark::DoNotOptimize(count);
}

std::shared_ptr<ZuClass> parsed(const std::string& text) {
  auto target = std::make_shared<ZuClass>("Class");
  ZuParser(target).unpackFromXmlString(text);
  return target;
}

// Packs the record set with `pack`, against a copy of its text.
template <typename Pack>
void packAgainstCopy(benchmark::State& state, Pack pack) {
  const std::shared_ptr<ZuClass> root = largeRecordSet();
  const std::string& text = largeText();
  std::string copy(text.size(), '\0');
  ZuAgainstFloor::run(
      state, [&] { pack(*root); },
      [&] {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Packing as a send does it, into a new text, on the heap as the app has it:
// registered first, so no freed tree lies ready for the text to grow into.
void BM_PackLargeMessage(benchmark::State& state) {
  packAgainstCopy(state, [](const ZuClass& root) {
    ZuPackedText text;
    root.packToText(text);
    benchmark::DoNotOptimize(text.view().data());
  });
}
BENCHMARK(BM_PackLargeMessage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Packing into a text kept from the previous pack, whose pages are in place.
void BM_PackLargeMessageIntoKeptText(benchmark::State& state) {
  ZuPackedText text;
  packAgainstCopy(state, [&](const ZuClass& root) {
    text.clear();
    root.packToText(text);
    benchmark::DoNotOptimize(text.view().data());
  });
}
BENCHMARK(BM_PackLargeMessageIntoKeptText)->UseManualTime()->Unit(benchmark::kMillisecond);

// Packing as a send does, into the text its connection kept from the last
// send, checked for characters XML cannot carry, ended by the zero the
// request's bytes carry, which the frame reads in place.
void BM_PackLargeMessageAsTheSendDoes(benchmark::State& state) {
  ZuConnection connection("gw1", std::nullopt);
  packAgainstCopy(state, [&](const ZuClass& root) {
    connection.packIntoKeptText([&](ZuPackedText& text) {
      root.packToText(text);
      benchmark::DoNotOptimize(text.firstNonXmlCharacter());
      benchmark::DoNotOptimize(text.bytesWithClosingZero().data());
    });
  });
}
BENCHMARK(BM_PackLargeMessageAsTheSendDoes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first pack of a tree read from the text, as a reply kept or sent on is
// packed: each turn packs a tree parsed afresh before it.
void BM_PackParsedLargeMessage(benchmark::State& state) {
  const std::string& text = largeText();
  std::string copy(text.size(), '\0');
  std::shared_ptr<ZuClass> root;
  ZuAgainstFloor::run(
      state,
      [&] {
        ZuPackedText packed;
        root->packToText(packed);
        benchmark::DoNotOptimize(packed.view().data());
      },
      [&] {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
      },
      [&] {
        root.reset();
        root = parsed(text);
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PackParsedLargeMessage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Packing into a new std::string, which takes one more copy of the text.
void BM_PackLargeMessageToString(benchmark::State& state) {
  packAgainstCopy(state, [](const ZuClass& root) {
    std::string out;
    root.packToString(out);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_PackLargeMessageToString)->UseManualTime()->Unit(benchmark::kMillisecond);

// The freed pages are kept, as in a running app (ZuAgainstFloor); with
// --default-heap they go back to the kernel after every reply.
bool keepHeap = true;
void keepFreedPages(const benchmark::State&) {
  if (keepHeap) ZuAgainstFloor::keepFreedPages();
}

void BM_ParseAndFreeLargeMessage(benchmark::State& state) {
  const std::string& text = largeText();
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(parsed(text).get()); }, [&] { bareSaxParse(text); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndFreeLargeMessage)->Setup(keepFreedPages)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ParseAndFreeLargeMessageAgainstSax1(benchmark::State& state) {
  const std::string& text = largeText();
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(parsed(text).get()); }, [&] { bareSax1Parse(text); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndFreeLargeMessageAgainstSax1)
    ->Setup(keepFreedPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ParseLargeMessage(benchmark::State& state) {
  const std::string& text = largeText();
  std::shared_ptr<ZuClass> tree;
  ZuAgainstFloor::run(
      state,
      [&] {
        tree = parsed(text);
        benchmark::DoNotOptimize(tree.get());
      },
      [&] {
        // The previous tree goes here, outside the work's time.
        tree.reset();
        bareSaxParse(text);
      });
  tree.reset();
  const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
  startMeasure();
  tree = parsed(text);
  measuring = false;
  const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
  state.counters["heap_per_element"] = static_cast<double>(after - before) / kElements;
  // About the tree plus one copy of the text (libxml2's input buffer).
  const double treeBytes = static_cast<double>(heapInUse);
  state.counters["peak_mb"] = static_cast<double>(heapPeak) / (1 << 20);
  state.counters["tree_mb"] = treeBytes / (1 << 20);
  state.counters["text_mb"] = static_cast<double>(text.size()) / (1 << 20);
  state.counters["peak_over_tree_and_text"] = static_cast<double>(heapPeak) / (treeBytes + static_cast<double>(text.size()));
  // What of the peak is libxml2's own: its input buffer and its parse.
  startMeasure();
  bareSaxParse(text);
  measuring = false;
  state.counters["sax_peak_mb"] = static_cast<double>(heapPeak) / (1 << 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargeMessage)->Setup(keepFreedPages)->UseManualTime()->Unit(benchmark::kMillisecond);

// One class with up to 160,000 distinct attribute names: the ratio stays
// level as the width grows when finding a name does not depend on it.
void BM_ParseWideReply(benchmark::State& state) {
  const std::string text = wideText(static_cast<int>(state.range(0)));
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(parsed(text).get()); }, [&] { bareSaxParse(text); });
}
BENCHMARK(BM_ParseWideReply)
    ->Setup(keepFreedPages)
    ->RangeMultiplier(4)
    ->Range(10000, 160000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Reading the field at a position of a record with 64 fields, against the
// first field; the getters of the typed records read this way.
void BM_ReadFieldAtPosition(benchmark::State& state) {
  constexpr int kWide = 64;
  ZuClass record("Record");
  for (int i = 0; i < kWide; ++i) record.attribute("DocumentPropertyField" + std::to_string(i))->setValue("v");
  const std::string first = "DocumentPropertyField0";
  const std::string wanted = "DocumentPropertyField" + std::to_string(state.range(0));
  constexpr int kReads = 1000;
  ZuAgainstFloor::run(
      state,
      [&] {
        for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(record.attribute(wanted)->value().size());
      },
      [&] {
        for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(record.attribute(first)->value().size());
      });
}
BENCHMARK(BM_ReadFieldAtPosition)->Arg(0)->Arg(15)->Arg(63)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// The program's own operator new and delete, counted; they take their
// blocks from malloc, which GCC cannot tell once it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  countAllocated(block);
  return block;
}

void operator delete(void* block) noexcept {
  countFreed(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

int main(int argc, char** argv) {
  xmlMemSetup(countedFree, countedMalloc, countedRealloc, countedStrdup);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--default-heap") == 0) {
      keepHeap = false;
      argv[i] = argv[--argc];
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
