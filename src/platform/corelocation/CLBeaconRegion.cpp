/*
 * Checks a UUID text and brings it to upper case before a beacon region is built from it, so that
 * spellings differing only in case are stored alike.
 */
#include "platform/corelocation/CLBeaconRegion.h"

#include <cctype>

std::optional<std::string> CLBeaconRegion::canonicalUUID(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  std::string upper;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Hyphens belong at exactly these offsets, which gives groups of 8, 4, 4, 4 and 12 hex digits;
    // a digit here is refused just like a hyphen elsewhere.
    bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return upper;
}

std::shared_ptr<CLBeaconRegion> CLBeaconRegion::make(std::string_view uuid, std::optional<std::uint16_t> major,
                                                     std::optional<std::uint16_t> minor, std::string identifier) {
  auto canonical = canonicalUUID(uuid);
  if (!canonical) return nullptr;
  // The platform has no minor without a major.
  if (!major) minor.reset();
  return std::make_shared<CLBeaconRegion>(std::move(*canonical), major, minor, std::move(identifier));
}
