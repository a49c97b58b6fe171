#pragma once
// ZuCompress: makes and opens compression frames.
//
// A compression frame is the content length (32-bit little-endian), a type
// byte (0 stored, 1 zlib) and the payload: the content itself or its zlib
// stream. Content is offered to zlib only above the threshold (never at 50
// bytes or fewer), and stored whenever zlib would not make it smaller.
//
//   Bytes frame;
//   ZuCompress::compressToTargetCompressionThreshold(requestText, frame, 1024);
//   Bytes content;
//   ZuCompress::decompressToTargetWithOffset(replyBody, content, 4);

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/foundation/Bytes.h"

class ZuCompress {
 public:
  static constexpr std::uint8_t kStored = 0;
  static constexpr std::uint8_t kZlib = 1;

  // Empties `target` and fills it with the compression frame of `source`; an
  // empty source leaves it empty. Raises "FrameTooLarge" for 4 GiB or more.
  static void compressToTargetCompressionThreshold(std::span<const std::uint8_t> source, Bytes& target,
                                                   std::uint32_t threshold);

  // Empties `target` and fills it with the content of the compression frame
  // that starts at `offset` in `source`; an empty source leaves it empty.
  // Raises "FrameTooShort" when no five-byte header fits there, and
  // "DecompressionFaillure" when a zlib payload does not inflate into the
  // content length it claims. A claim beyond what the payload can inflate to
  // fails before anything is allocated.
  static void decompressToTargetWithOffset(const Bytes& source, Bytes& target, std::uint32_t offset);

  // Whether a zlib payload of `payloadLength` bytes can inflate to
  // `contentLength` bytes at all; deflate expands by no more than about 1032.
  static bool canInflateTo(std::size_t payloadLength, std::size_t contentLength);
};
