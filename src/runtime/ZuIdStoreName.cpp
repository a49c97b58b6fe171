/*
 * Turns an outside id into a folder name by checking it byte by byte, then appending either the id
 * or a marked digest; no state is kept, so equal input gives an equal name.
 */
#include "runtime/ZuIdStoreName.h"

#include <nettle/sha2.h>

#include <array>
#include <cstdint>

#include "runtime/NSString.h"

namespace {

// Explicit ranges rather than isalnum, which depends on the locale and is undefined for negative
// char values such as UTF-8 bytes.
bool isSafeIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '{' || c == '}';
}

std::string sha256Hex(std::string_view text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : digest) {
    // High half first: 0xB6 becomes "b6", and 32 bytes give 64 characters.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xF];
  }
  return hex;
}

}  // namespace

bool ZuIdStoreName::isSafeId(std::string_view id) {
  // Refusing a leading dot also rules out "." and "..".
  if (id.empty() || id.size() > kLongestReadableId || id.front() == '.') return false;
  for (const char c : id) {
    if (!isSafeIdCharacter(c)) return false;
  }
  return true;
}

std::string ZuIdStoreName::forId(std::string_view prefix, std::string_view id) {
  std::string name(prefix);
  // "~" is no safe character, so a digest never equals a readable id.
  if (isSafeId(id)) {
    name += id;
  } else {
    name += '~';
    name += sha256Hex(id);
  }
  return name;
}

std::string ZuIdStoreName::forFolderId(std::string_view folderId) {
  return forId(kFolderPrefix, NSString::stringByStrippingBrackets(folderId));
}
