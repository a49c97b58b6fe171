#pragma once
// ZuFrameHeader: the five-byte head of a compression or encryption frame.
//
// A frame opens with a 32-bit little-endian length and a one-byte type. Reads
// check the bounds first, so a short or hostile buffer ends as a named failure
// and never as a read past its end.
//
//   ZuFrameHeader header = ZuFrameHeader::readAt(body, offset);
//   if (header.type == 2) ...
//   ZuFrameHeader::writeTo(frame.data(), ZuFrameHeader::lengthOf(content.size()), 1);

#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"

struct ZuFrameHeader {
  static constexpr std::size_t kSize = 5;

  std::uint32_t length = 0;
  std::uint8_t type = 0;

  // Reads the little-endian word at `at`. Only valid when at + 4 <= bytes.size().
  static std::uint32_t readLength(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  }

  // The header of the frame starting at `offset`. Raises "FrameTooShort" when
  // fewer than kSize bytes are left from there.
  static ZuFrameHeader readAt(const Bytes& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < kSize) {
      ZuException::throwExceptionWithNameReason("FrameTooShort", "Frame is shorter than its header");
    }
    return ZuFrameHeader{readLength(bytes, offset), bytes[offset + 4]};
  }

  // The length word for `size` bytes. Raises "FrameTooLarge" when it does not
  // fit in 32 bits, rather than writing a wrapped length.
  static std::uint32_t lengthOf(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
      ZuException::throwExceptionWithNameReason("FrameTooLarge", "Frame content exceeds 4 GiB");
    }
    return static_cast<std::uint32_t>(size);
  }

  // Writes length and type into the first kSize bytes at `to`.
  static void writeTo(std::uint8_t* to, std::uint32_t length, std::uint8_t type) {
    to[0] = static_cast<std::uint8_t>(length);
    to[1] = static_cast<std::uint8_t>(length >> 8);
    to[2] = static_cast<std::uint8_t>(length >> 16);
    to[3] = static_cast<std::uint8_t>(length >> 24);
    to[4] = type;
  }
};
