// Framing 1 MB of reply-like text: stored, zlib-compressed and encrypted
// frames, made and opened, each against its floor on the same bytes: a
// memory copy, zlib's one-call compress and uncompress, and nettle's
// Blowfish over the same blocks.

#include <benchmark/benchmark.h>
#include <nettle/blowfish.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "ZuAgainstFloor.h"
#include "platform/foundation/Bytes.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuCompress.h"

namespace {

// The content's exact size in bytes, 1 << 20 = 1,048,576. The floors copy and compress this many
// bytes without checking, so every buffer they use must hold at least as much.
constexpr std::size_t kSize = 1 << 20;
// The bytes of a frame that the floors skip, so that zlib and nettle get only the body that
// follows.
constexpr std::size_t kHeader = 5;

// Attributes with varying values, as a LoadDocuments reply carries them.
Bytes replyText() {
  // The fixed seed gives the same sequence of numbers on every run, so results of separate runs
  // compare the same content.
  std::mt19937 generator(7);
  std::string text;
  while (text.size() < kSize) {
    text += "<Attribute Name=\"Property" + std::to_string(generator() % 100) + "\">" +
            std::to_string(generator()) + "</Attribute>";
  }
  // The loop stops only after reaching or passing kSize, so the cut may fall inside the last
  // element. It makes the length exact, which the copying floor relies on.
  return Bytes(text.begin(), text.begin() + kSize);
}

// Built at the first call and then shared by reference, so work and floor read the same bytes.
const Bytes& content() {
  static const Bytes bytes = replyText();
  return bytes;
}

Bytes frame(std::uint32_t threshold) {
  Bytes target;
  ZuCompress::compressToTargetCompressionThreshold(content(), target, threshold);
  return target;
}

// The largest 32-bit value, 4,294,967,295, lies far above the content's 1,048,576 bytes, so the
// content stays below the threshold and is stored as it is.
constexpr std::uint32_t kNeverCompress = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kRequestThreshold = 1024;

// The copy must already have kSize bytes, since memcpy does not grow it.
void copyFloor(Bytes& copy) {
  std::memcpy(copy.data(), content().data(), kSize);
  benchmark::DoNotOptimize(copy.data());
}

void BM_MakeStored(benchmark::State& state) {
  Bytes target;
  Bytes copy(kSize);
  ZuAgainstFloor::run(
      state,
      [&] {
        ZuCompress::compressToTargetCompressionThreshold(content(), target, kNeverCompress);
        benchmark::DoNotOptimize(target.data());
      },
      [&] { copyFloor(copy); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// A new frame every time, as every request gets.
void BM_MakeCompressed(benchmark::State& state) {
  // compressBound gives zlib's worst case, so the floor's compress cannot run out of room.
  Bytes packed(compressBound(kSize));
  ZuAgainstFloor::run(
      state,
      [&] {
        Bytes target;
        ZuCompress::compressToTargetCompressionThreshold(content(), target, kRequestThreshold);
        benchmark::DoNotOptimize(target.data());
      },
      [&] {
        // compress reads the room from length and overwrites it with the packed size, so it is set
        // anew each turn.
        uLongf length = packed.size();
        compress(packed.data(), &length, content().data(), kSize);
        benchmark::DoNotOptimize(packed.data());
      });
  // Content size over frame size: 4 would mean a frame a quarter as long. This frame is made
  // outside the measured turns.
  state.counters["compression"] = static_cast<double>(kSize) / static_cast<double>(frame(kRequestThreshold).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_MakeEncrypted(benchmark::State& state) {
  const ZuBlowfish blowfish("bench key");
  const Bytes stored = frame(kNeverCompress);
  // nettle takes whole 8-byte blocks only, so the size is rounded down: 1,048,581 bytes would give
  // 131,072 blocks, with 5 bytes left out.
  Bytes blocks(stored.size() / BLOWFISH_BLOCK_SIZE * BLOWFISH_BLOCK_SIZE);
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(blowfish.encrypt(stored)); },
      [&] {
        blowfish_ctx context;
        // 9 is the key's length without its closing zero. The key is set up within the floor's
        // turn and counts in its time.
        static_cast<void>(blowfish_set_key(&context, 9, reinterpret_cast<const std::uint8_t*>("bench key")));
        blowfish_encrypt(&context, blocks.size(), blocks.data(), stored.data());
        benchmark::DoNotOptimize(blocks.data());
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenStored(benchmark::State& state) {
  const Bytes stored = frame(kNeverCompress);
  Bytes target;
  Bytes copy(kSize);
  ZuAgainstFloor::run(
      state,
      [&] {
        ZuCompress::decompressToTargetWithOffset(stored, target, 0);
        benchmark::DoNotOptimize(target.data());
      },
      [&] { copyFloor(copy); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenCompressed(benchmark::State& state) {
  const Bytes compressed = frame(kRequestThreshold);
  Bytes target;
  Bytes inflated(kSize);
  ZuAgainstFloor::run(
      state,
      [&] {
        ZuCompress::decompressToTargetWithOffset(compressed, target, 0);
        benchmark::DoNotOptimize(target.data());
      },
      [&] {
        // Going in, length is the room in the buffer, which uncompress replaces with the size it
        // wrote.
        uLongf length = kSize;
        uncompress(inflated.data(), &length, compressed.data() + kHeader, compressed.size() - kHeader);
        benchmark::DoNotOptimize(inflated.data());
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_OpenEncrypted(benchmark::State& state) {
  const ZuBlowfish blowfish("bench key");
  const Bytes encrypted = blowfish.encrypt(frame(kNeverCompress));
  // What follows the header must be a whole number of blocks for nettle: a frame of 13 bytes would
  // leave 8, one block.
  Bytes blocks(encrypted.size() - kHeader);
  ZuAgainstFloor::run(
      state, [&] { benchmark::DoNotOptimize(blowfish.decryptWithOffset(encrypted, 0)); },
      [&] {
        blowfish_ctx context;
        static_cast<void>(blowfish_set_key(&context, 9, reinterpret_cast<const std::uint8_t*>("bench key")));
        blowfish_decrypt(&context, blocks.size(), blocks.data(), encrypted.data() + kHeader);
        benchmark::DoNotOptimize(blocks.data());
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

// Manual time takes each turn's time from what the loop reports, which here is left to
// ZuAgainstFloor::run.
BENCHMARK(BM_MakeStored)->UseManualTime();
BENCHMARK(BM_MakeCompressed)->UseManualTime();
BENCHMARK(BM_MakeEncrypted)->UseManualTime();
BENCHMARK(BM_OpenStored)->UseManualTime();
BENCHMARK(BM_OpenCompressed)->UseManualTime();
BENCHMARK(BM_OpenEncrypted)->UseManualTime();

BENCHMARK_MAIN();
