/*
 * Runs nettle's MD5 over the bytes in one update and spells the 16-byte digest as text.
 */
#include "platform/foundation/ZuMD5.h"

#include <nettle/md5.h>

namespace ZuMD5 {

std::string hexDigest(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), bytes.data());
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, sizeof digest, digest);
  std::string hex;
  hex.reserve(2 * sizeof digest);
  for (const std::uint8_t byte : digest) {
    // The high half goes first, and a byte below 16 keeps its leading zero: 0x0F gives "0f".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace ZuMD5
