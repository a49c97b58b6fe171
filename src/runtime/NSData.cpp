/*
 * Writes bytes as upper-case hexadecimal text, with empty data giving no text at all.
 */
#include "runtime/NSData.h"

namespace NSData {

std::optional<std::string> dataToHex(const Bytes& data) {
  if (data.empty()) return std::nullopt;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(data.size() * 2, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The byte 171 (0xAB) gives 10 and 11, thus "AB".
    hex[2 * i] = kDigits[data[i] >> 4];
    hex[2 * i + 1] = kDigits[data[i] & 0x0F];
  }
  return hex;
}

}  // namespace NSData
