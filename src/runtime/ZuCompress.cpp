#include "runtime/ZuCompress.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/foundation/ZuException.h"
#include "runtime/internal/ZuFrameHeader.h"

namespace {

constexpr std::uint32_t kMinimumThreshold = 50;

// Deflate cannot expand a stream by more than this factor, so a content length
// above payload * kMaxInflateRatio is a lie told to make us allocate.
constexpr std::size_t kMaxInflateRatio = 1032;
// No reply the app handles comes near this; a larger claim is refused outright.
constexpr std::size_t kMaxContentLength = std::size_t{256} << 20;

[[noreturn]] void failDecompression() {
  ZuException::throwExceptionWithNameReason("DecompressionFaillure", "Could not decompress data");
}

}  // namespace

void ZuCompress::compressToTargetCompressionThreshold(std::span<const std::uint8_t> source, Bytes& target,
                                                     std::uint32_t threshold) {
  target.clear();
  if (source.empty()) {
    return;
  }
  const std::uint32_t length = ZuFrameHeader::lengthOf(source.size());
  std::uint8_t header[ZuFrameHeader::kSize];
  if (length > std::max(threshold, kMinimumThreshold)) {
    // Room for exactly the content: zlib fails when its stream would not be
    // smaller or equal. zlib writes only the stream, so the room is not
    // cleared first: that would touch every page of it.
    uLongf packedLength = source.size();
    auto packed = std::make_unique_for_overwrite<std::uint8_t[]>(packedLength);
    if (compress(packed.get(), &packedLength, source.data(), source.size()) == Z_OK) {
      ZuFrameHeader::writeTo(header, length, kZlib);
      target.reserve(ZuFrameHeader::kSize + packedLength);
      target.insert(target.end(), header, header + ZuFrameHeader::kSize);
      target.insert(target.end(), packed.get(), packed.get() + packedLength);
      return;
    }
  }
  ZuFrameHeader::writeTo(header, length, kStored);
  target.reserve(ZuFrameHeader::kSize + source.size());
  target.insert(target.end(), header, header + ZuFrameHeader::kSize);
  target.insert(target.end(), source.begin(), source.end());
}

bool ZuCompress::canInflateTo(std::size_t payloadLength, std::size_t contentLength) {
  return contentLength <= payloadLength * kMaxInflateRatio;
}

void ZuCompress::decompressToTargetWithOffset(const Bytes& source, Bytes& target, std::uint32_t offset) {
  target.clear();
  if (source.empty()) {
    return;
  }
  const ZuFrameHeader header = ZuFrameHeader::readAt(source, offset);
  const std::uint8_t* payload = source.data() + offset + ZuFrameHeader::kSize;
  const std::size_t payloadLength = source.size() - offset - ZuFrameHeader::kSize;
  if (header.type != kZlib) {
    target.assign(payload, payload + payloadLength);
    return;
  }
  if (header.length > kMaxContentLength || !canInflateTo(payloadLength, header.length)) {
    failDecompression();
  }
  // A shorter inflated content leaves the tail of the claimed length as zero bytes.
  target.resize(header.length);
  uLongf inflatedLength = header.length;
  if (uncompress(target.data(), &inflatedLength, payload, payloadLength) != Z_OK) {
    target.clear();
    failDecompression();
  }
}
