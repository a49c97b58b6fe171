#pragma once
// The MD5 digest of bytes, as identifiers and checksums are written: 32
// lower-case hexadecimal digits. Not for secrets.
//
//   ZuMD5::hexDigest(Bytes{'a', 'b', 'c'})   // "900150983cd24fb0d6963f7d28e17f72"

#include <cstdint>
#include <span>
#include <string>

namespace ZuMD5 {

// Digests every byte, zero bytes included; the empty input has a digest too.
std::string hexDigest(std::span<const std::uint8_t> bytes);

}  // namespace ZuMD5
