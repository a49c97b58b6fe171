#include "runtime/ZuBlowfish.h"

#include <nettle/blowfish.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/foundation/ZuException.h"
#include "runtime/internal/ZuFrameHeader.h"

namespace {

constexpr std::uint8_t kEncrypted = 2;

std::size_t roundUpToBlock(std::size_t length) {
  return (length + BLOWFISH_BLOCK_SIZE - 1) / BLOWFISH_BLOCK_SIZE * BLOWFISH_BLOCK_SIZE;
}

// The standard schedule of the key's first 56 bytes. nettle answers 0 for a
// weak key (a repeated S-box entry) but has completed the standard schedule by
// then, and the cipher is defined for every key: the other side encrypts with
// a weak key like any other, so the answer is ignored.
blowfish_ctx scheduleForKey(const std::string& key) {
  if (key.empty()) {
    // The schedule cycles through the key bytes; there are none to cycle.
    ZuException::throwExceptionWithNameReason("InvalidEncryptionKey", "Encryption key must not be empty");
  }
  blowfish_ctx context;
  const std::size_t length = std::min<std::size_t>(key.size(), BLOWFISH_MAX_KEY_SIZE);
  static_cast<void>(blowfish_set_key(&context, length, reinterpret_cast<const std::uint8_t*>(key.data())));
  return context;
}

}  // namespace

ZuBlowfish::ZuBlowfish(std::string encryptionKey) : encryptionKey_(std::move(encryptionKey)) {}

Bytes ZuBlowfish::encrypt(const Bytes& frame) const {
  const blowfish_ctx context = scheduleForKey(encryptionKey_);
  const std::uint32_t plainLength = ZuFrameHeader::lengthOf(frame.size());
  Bytes result(ZuFrameHeader::kSize + roundUpToBlock(frame.size()));
  ZuFrameHeader::writeTo(result.data(), plainLength, kEncrypted);
  std::uint8_t* blocks = result.data() + ZuFrameHeader::kSize;
  if (!frame.empty()) {
    std::memcpy(blocks, frame.data(), frame.size());
  }
  blowfish_encrypt(&context, result.size() - ZuFrameHeader::kSize, blocks, blocks);
  return result;
}

Bytes ZuBlowfish::decryptWithOffset(const Bytes& bytes, std::uint32_t offset) const {
  const blowfish_ctx context = scheduleForKey(encryptionKey_);
  const ZuFrameHeader header = ZuFrameHeader::readAt(bytes, offset);
  if (header.type != kEncrypted) {
    ZuException::throwExceptionWithNameReason("InvalidBufferTypeForDecryption", "Invalid buffer type for decryption");
  }
  const std::uint8_t* cipher = bytes.data() + offset + ZuFrameHeader::kSize;
  const std::size_t cipherLength = bytes.size() - offset - ZuFrameHeader::kSize;
  // Ragged ciphertext is never decrypted, so it holds no plain bytes at all.
  const std::size_t decryptable = cipherLength % BLOWFISH_BLOCK_SIZE == 0 ? cipherLength : 0;
  if (header.length > decryptable) {
    ZuException::throwExceptionWithNameReason("InvalidBufferLengthForDecryption",
                                              "Plain length exceeds the encrypted data");
  }
  // Decrypt only the blocks that hold plain bytes; the padding is dropped.
  Bytes plain(header.length);
  const std::size_t whole = header.length - header.length % BLOWFISH_BLOCK_SIZE;
  blowfish_decrypt(&context, whole, plain.data(), cipher);
  if (whole < header.length) {
    std::uint8_t last[BLOWFISH_BLOCK_SIZE];
    blowfish_decrypt(&context, BLOWFISH_BLOCK_SIZE, last, cipher + whole);
    std::memcpy(plain.data() + whole, last, header.length - whole);
  }
  return plain;
}
