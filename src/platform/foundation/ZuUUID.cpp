/*
 * Fills 16 bytes from the system's entropy, stamps the version and variant bits over them and
 * writes them as hyphenated hexadecimal.
 */
#include "platform/foundation/ZuUUID.h"

#include <sys/random.h>

#include <cstdint>
#include <random>

namespace ZuUUID {

std::string randomString() {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::uint8_t bytes[16];
  // A failed or short read redraws all 16 bytes from the standard library's device.
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
  }
  // Only the upper four bits are replaced: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    // Gives groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace ZuUUID
