// Framing 1 MB of reply-like text: stored, zlib-compressed and encrypted
// frames, made and opened, next to a plain copy of the same megabyte.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/foundation/Bytes.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuCompress.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

// Attributes with varying values, as a LoadDocuments reply carries them.
Bytes replyText() {
  std::mt19937 generator(7);
  std::string text;
  while (text.size() < kSize) {
    text += "<Attribute Name=\"Property" + std::to_string(generator() % 100) + "\">" +
            std::to_string(generator()) + "</Attribute>";
  }
  return Bytes(text.begin(), text.begin() + kSize);
}

const Bytes& content() {
  static const Bytes bytes = replyText();
  return bytes;
}

Bytes frame(std::uint32_t threshold) {
  Bytes target;
  ZuCompress::compressToTargetCompressionThreshold(content(), target, threshold);
  return target;
}

constexpr std::uint32_t kNeverCompress = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kRequestThreshold = 1024;

void BM_Memcpy(benchmark::State& state) {
  Bytes target(kSize);
  for (auto _ : state) {
    std::memcpy(target.data(), content().data(), kSize);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_MakeStored(benchmark::State& state) {
  Bytes target;
  for (auto _ : state) {
    ZuCompress::compressToTargetCompressionThreshold(content(), target, kNeverCompress);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_MakeCompressed(benchmark::State& state) {
  Bytes target;
  for (auto _ : state) {
    ZuCompress::compressToTargetCompressionThreshold(content(), target, kRequestThreshold);
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["ratio"] = static_cast<double>(kSize) / static_cast<double>(target.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_MakeEncrypted(benchmark::State& state) {
  const ZuBlowfish blowfish("bench key");
  const Bytes stored = frame(kNeverCompress);
  for (auto _ : state) {
    benchmark::DoNotOptimize(blowfish.encrypt(stored));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenStored(benchmark::State& state) {
  const Bytes stored = frame(kNeverCompress);
  Bytes target;
  for (auto _ : state) {
    ZuCompress::decompressToTargetWithOffset(stored, target, 0);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenCompressed(benchmark::State& state) {
  const Bytes compressed = frame(kRequestThreshold);
  Bytes target;
  for (auto _ : state) {
    ZuCompress::decompressToTargetWithOffset(compressed, target, 0);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenEncrypted(benchmark::State& state) {
  const ZuBlowfish blowfish("bench key");
  const Bytes encrypted = blowfish.encrypt(frame(kNeverCompress));
  for (auto _ : state) {
    benchmark::DoNotOptimize(blowfish.decryptWithOffset(encrypted, 0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_MakeStored);
BENCHMARK(BM_MakeCompressed);
BENCHMARK(BM_MakeEncrypted);
BENCHMARK(BM_OpenStored);
BENCHMARK(BM_OpenCompressed);
BENCHMARK(BM_OpenEncrypted);

BENCHMARK_MAIN();
