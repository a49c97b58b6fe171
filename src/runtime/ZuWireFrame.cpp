#include "runtime/ZuWireFrame.h"

#include <cstdint>
#include <string>

#include "runtime/ZuBlowfish.h"
#include "runtime/ZuCompress.h"
#include "runtime/internal/ZuFrameHeader.h"

namespace {

constexpr std::uint32_t kRequestCompressionThreshold = 1024;
constexpr std::uint32_t kOuterLengthSize = 4;

// The failure of a text beyond `maximumSize` bytes: a reply's, or a request's
// as the development server opens it.
using TooLarge = ZuException (*)(std::size_t maximumSize);

ZuException requestTooLarge(std::size_t maximumSize) {
  return ZuException("RequestTooLarge",
                     "The request is larger than the maximum of " + std::to_string(maximumSize) + " bytes");
}

void checkSize(std::size_t size, std::size_t maximumSize, TooLarge tooLarge) {
  if (size > maximumSize) throw tooLarge(maximumSize);
}

// Refuses a compression frame whose content is too large before it is
// opened. A zlib payload is sized by the length it claims to inflate to; any
// other payload is the content itself, and its length word is not read. A
// claim no zlib payload of that size could meet, and a frame too short for its
// header, are left to ZuCompress to refuse.
void checkContentSize(const Bytes& frame, std::size_t offset, std::size_t maximumSize, TooLarge tooLarge) {
  if (frame.size() < offset + ZuFrameHeader::kSize) return;
  const ZuFrameHeader header = ZuFrameHeader::readAt(frame, offset);
  const std::size_t payloadLength = frame.size() - offset - ZuFrameHeader::kSize;
  if (header.type != ZuCompress::kZlib) {
    checkSize(payloadLength, maximumSize, tooLarge);
  } else if (ZuCompress::canInflateTo(payloadLength, header.length)) {
    checkSize(header.length, maximumSize, tooLarge);
  }
}

}  // namespace

Bytes ZuWireFrame::frameRequest(std::span<const std::uint8_t> content, const std::shared_ptr<ZuBlowfish>& encryptor) {
  Bytes frame;
  ZuCompress::compressToTargetCompressionThreshold(content, frame, kRequestCompressionThreshold);
  if (encryptor) {
    return encryptor->encrypt(frame);
  }
  return frame;
}

bool ZuWireFrame::isFramed(const Bytes& body) {
  return body.size() >= kOuterLengthSize && ZuFrameHeader::readLength(body, 0) == body.size() - kOuterLengthSize;
}

ZuException ZuWireFrame::replyTooLarge(std::size_t maximumSize) {
  return ZuException("ReplyTooLarge", "The reply is larger than the maximum of " + std::to_string(maximumSize) + " bytes");
}

Bytes ZuWireFrame::openReply(Bytes body, const std::shared_ptr<ZuBlowfish>& encryptor, std::size_t maximumSize) {
  if (!isFramed(body)) {
    checkSize(body.size(), maximumSize, ZuWireFrame::replyTooLarge);
    return body;
  }
  Bytes content;
  if (encryptor) {
    Bytes frame = encryptor->decryptWithOffset(body, kOuterLengthSize);
    checkContentSize(frame, 0, maximumSize, ZuWireFrame::replyTooLarge);
    ZuCompress::decompressToTargetWithOffset(frame, content, 0);
  } else {
    checkContentSize(body, kOuterLengthSize, maximumSize, ZuWireFrame::replyTooLarge);
    ZuCompress::decompressToTargetWithOffset(body, content, kOuterLengthSize);
  }
  return content;
}

Bytes ZuWireFrame::openRequest(const Bytes& body, const std::shared_ptr<ZuBlowfish>& encryptor,
                               std::size_t maximumSize) {
  Bytes content;
  Bytes frame = encryptor ? encryptor->decryptWithOffset(body, 0) : body;
  checkContentSize(frame, 0, maximumSize, requestTooLarge);
  ZuCompress::decompressToTargetWithOffset(frame, content, 0);
  return content;
}

Bytes ZuWireFrame::frameReply(const Bytes& content, const std::shared_ptr<ZuBlowfish>& encryptor) {
  Bytes frame = frameRequest(content, encryptor);
  std::uint8_t header[ZuFrameHeader::kSize];
  ZuFrameHeader::writeTo(header, ZuFrameHeader::lengthOf(frame.size()), 0);
  Bytes body(header, header + kOuterLengthSize);
  body.insert(body.end(), frame.begin(), frame.end());
  return body;
}
