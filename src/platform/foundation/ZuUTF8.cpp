#include "platform/foundation/ZuUTF8.h"

namespace ZuUTF8 {

std::u32string codePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode(text, i);
    out += c.value;
    i += c.length;
  }
  return out;
}

bool isValid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

}  // namespace ZuUTF8
