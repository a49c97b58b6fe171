#include "runtime/ZuWireFrame.h"

#include <cstdint>

#include "runtime/ZuBlowfish.h"
#include "runtime/ZuCompress.h"
#include "runtime/internal/ZuFrameHeader.h"

namespace {

constexpr std::uint32_t kRequestCompressionThreshold = 1024;
constexpr std::uint32_t kOuterLengthSize = 4;

}  // namespace

Bytes ZuWireFrame::frameRequest(const Bytes& content, const std::shared_ptr<ZuBlowfish>& encryptor) {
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

Bytes ZuWireFrame::openReply(Bytes body, const std::shared_ptr<ZuBlowfish>& encryptor) {
  if (!isFramed(body)) {
    return body;
  }
  Bytes content;
  if (encryptor) {
    ZuCompress::decompressToTargetWithOffset(encryptor->decryptWithOffset(body, kOuterLengthSize), content, 0);
  } else {
    ZuCompress::decompressToTargetWithOffset(body, content, kOuterLengthSize);
  }
  return content;
}

Bytes ZuWireFrame::openRequest(const Bytes& body, const std::shared_ptr<ZuBlowfish>& encryptor) {
  Bytes content;
  ZuCompress::decompressToTargetWithOffset(encryptor ? encryptor->decryptWithOffset(body, 0) : body, content, 0);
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
