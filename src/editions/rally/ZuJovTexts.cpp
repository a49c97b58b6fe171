/*
 * Maps each language suffix to its field, and archives and restores the five texts by walking
 * `kSuffixes` through that one mapping.
 */
#include "editions/rally/ZuJovTexts.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

std::optional<std::string>* ZuJovTexts::withSuffix(std::string_view suffix) {
  if (suffix.empty()) return &text;
  if (suffix == "DE") return &de;
  if (suffix == "EN") return &en;
  if (suffix == "FR") return &fr;
  if (suffix == "NL") return &nl;
  return nullptr;
}

const std::optional<std::string>* ZuJovTexts::withSuffix(std::string_view suffix) const {
  return const_cast<ZuJovTexts*>(this)->withSuffix(suffix);
}

// The result of `withSuffix` is dereferenced unchecked here and in decoding, so a suffix added to
// `kSuffixes` needs its own branch there, or null is dereferenced.
void ZuJovTexts::encodeWithCoderForKey(NSKeyedArchiver& coder, const std::string& key) const {
  for (const auto suffix : kSuffixes) coder.encodeObjectForKey(*withSuffix(suffix), key + std::string(suffix));
}

ZuJovTexts ZuJovTexts::decodeWithCoderForKey(NSKeyedUnarchiver& coder, const std::string& key) {
  ZuJovTexts texts;
  for (const auto suffix : kSuffixes) {
    *texts.withSuffix(suffix) = coder.decodeObjectOfClassForKey<std::string>(key + std::string(suffix));
  }
  return texts;
}
