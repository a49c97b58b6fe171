#pragma once
// Readers shared by the document model's archives: a text key that is
// absent or holds another kind reads as "", a date key as no date.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/NSKeyedUnarchiver.h"

namespace ZuDocumentCoding {

inline std::string decodeText(NSKeyedUnarchiver& coder, std::string_view key) {
  return coder.decodeObjectOfClassForKey<std::string>(key).value_or("");
}

inline std::optional<std::chrono::system_clock::time_point> decodeDate(NSKeyedUnarchiver& coder,
                                                                       std::string_view key) {
  return coder.decodeObjectOfClassForKey<ZuValue::Date>(key);
}

}  // namespace ZuDocumentCoding
