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

std::size_t firstNonXmlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte >= 0x20 && byte < 0x80) {
      ++i;
      continue;
    }
    const CodePoint c = decode(text, i);
    const bool allowed = c.valid && (c.value >= 0x20 || c.value == '\t' || c.value == '\n' || c.value == '\r') &&
                         c.value != 0xFFFE && c.value != 0xFFFF;
    if (!allowed) return i;
    i += c.length;
  }
  return std::string_view::npos;
}

std::string keyboardText(std::string_view typed, bool lineBreaks) {
  std::string kept;
  kept.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size();) {
    const CodePoint c = decode(typed, i);
    const bool control = c.value < 0x20 || c.value == 0x7F;
    const bool allowed = c.valid && c.value != 0xFFFE && c.value != 0xFFFF &&
                         (!control || (lineBreaks && (c.value == '\t' || c.value == '\n')));
    if (allowed) kept.append(typed.substr(i, c.length));
    i += c.length;
  }
  return kept;
}

void append(std::string& out, char32_t codePoint) {
  const char32_t c = codePoint;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace ZuUTF8
