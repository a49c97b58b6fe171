#include "runtime/NSString.h"

#include <cstring>

namespace NSString {

std::string xmlSimpleEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendXmlSimpleEscaped(out, text);
  return out;
}

void appendXmlSimpleEscaped(std::string& out, std::string_view text) {
  // Replacing every character in one pass gives the same text as the five
  // ordered replacements, since only the ampersand's output holds a special.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '"': entity = "&quot;"; break;
      case '\'': entity = "&#39;"; break;
      case '>': entity = "&gt;"; break;
      case '<': entity = "&lt;"; break;
      default: continue;
    }
    out.append(text.data() + start, i - start);
    out.append(entity, std::strlen(entity));
    start = i + 1;
  }
  out.append(text.data() + start, text.size() - start);
}

}  // namespace NSString
