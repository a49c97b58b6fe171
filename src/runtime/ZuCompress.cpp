#include "runtime/ZuCompress.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/foundation/ZuException.h"
#include "runtime/internal/ZuFrameHeader.h"

namespace {

constexpr std::uint8_t kStored = 0;
constexpr std::uint8_t kZlib = 1;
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

void ZuCompress::compressToTargetCompressionThreshold(const Bytes& source, Bytes& target, std::uint32_t threshold) {
  target.clear();
  if (source.empty()) {
    return;
  }
  const std::uint32_t length = ZuFrameHeader::lengthOf(source.size());
  target.resize(ZuFrameHeader::kSize + source.size());
  if (length > std::max(threshold, kMinimumThreshold)) {
    // Room for exactly the content: zlib fails when its stream would not be smaller or equal.
    uLongf packedLength = source.size();
    if (compress(target.data() + ZuFrameHeader::kSize, &packedLength, source.data(), source.size()) == Z_OK) {
      ZuFrameHeader::writeTo(target.data(), length, kZlib);
      target.resize(ZuFrameHeader::kSize + packedLength);
      return;
    }
  }
  ZuFrameHeader::writeTo(target.data(), length, kStored);
  std::memcpy(target.data() + ZuFrameHeader::kSize, source.data(), source.size());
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
  if (header.length > kMaxContentLength || header.length > payloadLength * kMaxInflateRatio) {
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
