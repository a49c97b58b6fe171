#pragma once
// Reading UTF-8 texts code point by code point: the one decoder of the
// process.
//
// Malformed input never stops the reading. Each maximal ill-formed part
// reads as one U+FFFD: a byte that cannot start a sequence, or the longest
// start of a sequence that breaks off (the practice the Unicode Standard
// recommends, and ICU's). Overlong forms, surrogates and values past U+10FFFF
// are ill-formed.
//
//   for (std::size_t i = 0; i < text.size();) {
//     const ZuUTF8::CodePoint c = ZuUTF8::decode(text, i);
//     ...                                   // c.value, text.substr(i, c.length)
//     i += c.length;
//   }
//   ZuUTF8::codePoints("a\xE2\x82" "b")     // U"a\uFFFDb"
//   ZuUTF8::previousPosition("a\xC3\xA9", 3)  // 1: deleting removes the "é"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZuUTF8 {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct CodePoint {
  char32_t value;      // kReplacementCharacter for an ill-formed part
  std::size_t length;  // bytes read, at least 1
  bool valid;          // false for an ill-formed part
};

// The code point that starts at `position`. Only valid for a position
// inside the text.
inline CodePoint decode(std::string_view text, std::size_t position) {
  const auto lead = static_cast<std::uint8_t>(text[position]);
  if (lead < 0x80) return {lead, 1, true};
  if (lead < 0xC2 || lead > 0xF4) return {kReplacementCharacter, 1, false};
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The second byte's range rules out overlong forms, surrogates and values
  // past U+10FFFF; later bytes are any continuation byte.
  std::uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  std::uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (position + k >= text.size()) return {kReplacementCharacter, k, false};
    const auto next = static_cast<std::uint8_t>(text[position + k]);
    if (next < low || next > high) return {kReplacementCharacter, k, false};
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {value, length, true};
}

// Stepping through a text one code point at a time, as decode() reads it:
// where the code point after the one at `position` starts (typing a text
// character by character), and where the one that ends at `position` starts
// (deleting backwards); zero at the start of the text. Only valid for a
// position inside the text, or at its end for previousPosition.
inline std::size_t nextPosition(std::string_view text, std::size_t position) {
  return position + decode(text, position).length;
}

inline std::size_t previousPosition(std::string_view text, std::size_t position) {
  if (position == 0) return 0;
  std::size_t start = position - 1;
  for (int back = 0; back < 3 && start > 0 && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80; ++back) --start;
  // A lead whose sequence breaks off before `position` leaves the byte alone.
  return start + decode(text, start).length == position ? start : position - 1;
}

// The code points of the text.
std::u32string codePoints(std::string_view text);

// Whether the text is well-formed UTF-8 throughout.
bool isValid(std::string_view text);

// Where the first character that XML 1.0 does not allow starts (a control
// character other than tab, line feed and carriage return, U+FFFE or
// U+FFFF) or the first ill-formed part; npos when there is none.
std::size_t firstNonXmlCharacter(std::string_view text);

// What a keyboard enters of `typed` (a paste, a script's line): without
// control characters (tab and line feed stay where `lineBreaks`), U+FFFE,
// U+FFFF and ill-formed parts, none of which a server takes in XML.
std::string keyboardText(std::string_view typed, bool lineBreaks);

// Appends the UTF-8 form of `codePoint`. Only valid for a code point up to
// U+10FFFF.
void append(std::string& out, char32_t codePoint);

}  // namespace ZuUTF8
