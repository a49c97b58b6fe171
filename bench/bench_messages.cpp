// Packing and parsing a large reply: 10,000 records of 10 fields, next to a
// bare libxml2 SAX parse of the same bytes and a plain memory copy.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuParser.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kFields = 10;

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

const std::string& largeText() {
  static const std::string text = [] {
    std::string out;
    largeRecordSet()->packToString(out);
    return out;
  }();
  return text;
}

void BM_PackLargeMessage(benchmark::State& state) {
  auto root = largeRecordSet();
  for (auto _ : state) {
    std::string out;
    out.reserve(1024);
    root->packToString(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * largeText().size()));
}
BENCHMARK(BM_PackLargeMessage)->Unit(benchmark::kMillisecond);

void BM_ParseLargeMessageIntoTree(benchmark::State& state) {
  const auto& text = largeText();
  for (auto _ : state) {
    auto target = std::make_shared<ZuClass>("Class");
    ZuParser parser(target);
    parser.unpackFromXmlString(text);
    benchmark::DoNotOptimize(target.get());
    // Freeing the tree is measured on its own below.
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargeMessageIntoTree)->Unit(benchmark::kMillisecond);

void BM_FreeLargeTree(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_shared<ZuClass>("Class");
    ZuParser(target).unpackFromXmlString(largeText());
    state.ResumeTiming();
    target.reset();
  }
}
BENCHMARK(BM_FreeLargeTree)->Unit(benchmark::kMillisecond);

void countStart(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                const xmlChar**) {
  ++*static_cast<long*>(ctx);
}
void countCharacters(void* ctx, const xmlChar*, int length) { *static_cast<long*>(ctx) += length; }

void BM_BareLibxml2SaxParse(benchmark::State& state) {
  const auto& text = largeText();
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = countStart;
  handler.characters = countCharacters;
  for (auto _ : state) {
    long count = 0;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &count, nullptr, 0, nullptr);
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE);
    xmlParseChunk(context, text.data(), static_cast<int>(text.size()), 1);
    xmlFreeParserCtxt(context);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareLibxml2SaxParse)->Unit(benchmark::kMillisecond);

void BM_MemoryCopy(benchmark::State& state) {
  const auto& text = largeText();
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A running app keeps its heap; without this every iteration would also
  // measure the kernel taking back and handing out the tree's pages again.
  // Run with --default-heap to see that figure.
  bool defaultHeap = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--default-heap") == 0) {
      defaultHeap = true;
      argv[i] = argv[--argc];
    }
  }
  if (!defaultHeap) mallopt(M_TRIM_THRESHOLD, 512 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
