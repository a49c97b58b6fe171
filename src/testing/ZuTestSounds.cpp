/*
 * Builds a WAVE file in memory, the header fields first and then the samples.
 */
#include "testing/ZuTestSounds.h"

#include <cstdint>
#include <string_view>

namespace {

void appendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Lowest byte first: 18536 in 4 bytes becomes 0x68, 0x48, 0, 0. At most 4 bytes, the width of
// value.
void appendLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes ZuTestSounds::wave(int seconds) {
  constexpr std::uint32_t kRate = 100;
  const auto samples = static_cast<std::uint32_t>(seconds) * kRate;
  Bytes out;
  appendText(out, "RIFF");
  // The size of all that follows this field: for 185 seconds 36 + 18500 = 18536.
  appendLittleEndian(out, 36 + samples, 4);
  appendText(out, "WAVEfmt ");
  appendLittleEndian(out, 16, 4);
  appendLittleEndian(out, 1, 2);      // PCM
  appendLittleEndian(out, 1, 2);      // one channel
  appendLittleEndian(out, kRate, 4);  // samples per second
  appendLittleEndian(out, kRate, 4);  // bytes per second
  appendLittleEndian(out, 1, 2);      // bytes per sample
  appendLittleEndian(out, 8, 2);      // bits per sample
  appendText(out, "data");
  appendLittleEndian(out, samples, 4);
  // 8-bit samples are unsigned, so silence is the middle value and not zero.
  out.insert(out.end(), samples, 0x80);
  return out;
}
