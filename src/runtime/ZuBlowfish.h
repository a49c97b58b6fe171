#pragma once
// ZuBlowfish: makes and opens encryption frames with one connection's key.
//
// An encryption frame is the plain length (32-bit little-endian), the type
// byte 2 and the enclosed compression frame, zero-padded to whole 8-byte
// blocks and encrypted with Blowfish in ECB mode. At most the first 56 bytes
// of the key take part. The key schedule is derived anew for every frame;
// nothing is kept between calls, so one encryptor may serve any number of
// frames.
//
//   auto encryptor = std::make_shared<ZuBlowfish>("connection key");
//   Bytes body = encryptor->encrypt(compressionFrame);
//   Bytes frame = encryptor->decryptWithOffset(replyBody, 4);

#include <cstdint>
#include <string>

#include "platform/foundation/Bytes.h"

class ZuBlowfish {
 public:
  explicit ZuBlowfish(std::string encryptionKey);

  // The encryption frame enclosing `frame`. Raises "InvalidEncryptionKey" when
  // the key is empty, "FrameTooLarge" for 4 GiB or more.
  Bytes encrypt(const Bytes& frame) const;

  // The compression frame enclosed by the encryption frame that starts at
  // `offset` in `bytes`. Raises "InvalidEncryptionKey" when the key is empty,
  // "FrameTooShort" when no five-byte header fits, "InvalidBufferTypeForDecryption"
  // when the type is not 2, and "InvalidBufferLengthForDecryption" when the
  // plain length claims more than the whole 8-byte blocks that follow.
  Bytes decryptWithOffset(const Bytes& bytes, std::uint32_t offset) const;

 private:
  std::string encryptionKey_;
};
