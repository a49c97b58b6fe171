/*
 * Reads and writes the few MPEG-4 boxes needed to carry a length. A box is a big-endian size, a
 * four-letter type and its content, and boxes nest, so reading looks for "moov" in the whole data
 * and then for "mvhd" inside it. Sizes come from the data, so each is checked against the
 * enclosing range before it is used. Writing builds the same nesting with fixed sizes, which must
 * match the bytes appended.
 */
#include "platform/media/ZuMovieFile.h"

#include <cstdint>
#include <string_view>

namespace {

// The caller makes sure the range lies within the data; up to 8 bytes fit. The bytes 00 00 02 58
// give 600.
std::uint64_t bigEndian(const Bytes& data, std::size_t at, std::size_t length) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < length; ++i) value = value << 8 | data[at + i];
  return value;
}

void appendBigEndian(Bytes& data, std::uint64_t value, std::size_t length) {
  // Counts from the highest byte kept down to 0; bits above the given length are dropped.
  for (std::size_t i = length; i-- > 0;) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendType(Bytes& data, std::string_view type) { data.insert(data.end(), type.begin(), type.end()); }

// The first box of that type among the boxes from `begin` to `end`: where
// its content starts and ends.
std::optional<std::pair<std::size_t, std::size_t>> findBox(const Bytes& data, std::size_t begin, std::size_t end,
                                                           std::string_view type) {
  std::size_t at = begin;
  while (at + 8 <= end) {
    std::uint64_t size = bigEndian(data, at, 4);
    std::size_t header = 8;
    // Size 1 means that the real size follows the type as 64 bits, which makes the head 16 bytes
    // long.
    if (size == 1) {
      if (at + 16 > end) return std::nullopt;
      size = bigEndian(data, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      // Size 0 means that the box runs to the end of the enclosing range.
      size = end - at;
    }
    // A size below the head's would stall the walk or misplace the content. Comparing with what is
    // left, rather than adding to the position, cannot overflow.
    if (size < header || size > end - at) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(&data[at + 4]), 4) == type) {
      return std::make_pair(at + header, at + static_cast<std::size_t>(size));
    }
    at += static_cast<std::size_t>(size);
  }
  return std::nullopt;
}

}  // namespace

std::optional<CMTime> ZuMovieFile::durationOfData(const Bytes& data) {
  auto movie = findBox(data, 0, data.size(), "moov");
  if (!movie) return std::nullopt;
  auto header = findBox(data, movie->first, movie->second, "mvhd");
  if (!header) return std::nullopt;
  const std::size_t at = header->first;
  const std::size_t length = header->second - at;
  if (length < 1) return std::nullopt;
  // Version 1 gives 64-bit times, version 0 32-bit ones.
  const bool wide = data[at] == 1;
  // Skips version and flags (4 bytes) and two times of 4 or 8 bytes: 4 + 4 + 4 = 12, or 4 + 8 + 8
  // = 20.
  const std::size_t timescaleAt = at + (wide ? 20 : 12);
  const std::size_t durationLength = wide ? 8 : 4;
  if (timescaleAt + 4 + durationLength > header->second) return std::nullopt;
  const auto timescale = static_cast<std::uint32_t>(bigEndian(data, timescaleAt, 4));
  const std::uint64_t duration = bigEndian(data, timescaleAt + 4, durationLength);
  // CMTime holds both numbers signed, so larger ones would turn negative in the casts below.
  if (timescale == 0 || timescale > INT32_MAX || duration > INT64_MAX) return std::nullopt;
  return CMTime{static_cast<std::int64_t>(duration), static_cast<std::int32_t>(timescale)};
}

Bytes ZuMovieFile::dataWithDuration(CMTime duration) {
  Bytes data;
  appendBigEndian(data, 24, 4);
  appendType(data, "ftyp");
  appendType(data, "isom");
  appendBigEndian(data, 0x200, 4);
  appendType(data, "isommp41");
  // The whole "mvhd" box with its 8-byte head; "moov" adds its own 8, giving 116.
  constexpr std::uint32_t kHeaderSize = 108;
  appendBigEndian(data, 8 + kHeaderSize, 4);
  appendType(data, "moov");
  appendBigEndian(data, kHeaderSize, 4);
  appendType(data, "mvhd");
  appendBigEndian(data, 0, 4);  // version 0, no flags
  appendBigEndian(data, 0, 8);  // made and changed at the epoch
  // A time scale not above 0 is written as 1, since durationOfData refuses 0.
  appendBigEndian(data, static_cast<std::uint32_t>(duration.timescale > 0 ? duration.timescale : 1), 4);
  appendBigEndian(data, static_cast<std::uint32_t>(duration.value > 0 ? duration.value : 0), 4);
  appendBigEndian(data, 0x00010000, 4);  // normal rate
  appendBigEndian(data, 0x0100, 2);      // full volume
  data.insert(data.end(), 10, 0);
  // The identity matrix.
  for (std::uint32_t value : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
    appendBigEndian(data, value, 4);
  }
  data.insert(data.end(), 24, 0);
  appendBigEndian(data, 1, 4);  // next track id
  return data;
}
