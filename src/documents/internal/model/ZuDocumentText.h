#pragma once
// Text helpers shared by the document model.

#include <string_view>
#include <vector>

#include "runtime/NSString.h"

namespace ZuDocumentText {

// The pieces of `text` between every `separator`, untrimmed; one empty piece
// for the empty text.
inline std::vector<std::string_view> split(std::string_view text, char separator) {
  return NSString::componentsSeparatedByCharacter(text, separator);
}

}  // namespace ZuDocumentText
