#include "platform/foundation/ZuUTF8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// How many bytes from `at` on are printable ASCII (0x20 to 0x7F), read a
// block at a time: the first other byte's offset, or where the last whole
// block of `size` ends.
std::size_t printableAsciiRun(const char* at, std::size_t size) {
  std::size_t run = 0;
#if defined(__SSE2__)
  // As signed bytes, everything else is below 0x20.
  const __m128i space = _mm_set1_epi8(0x20);
  const auto below = [&](std::size_t offset) {
    return _mm_cmplt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset)), space);
  };
  // Four blocks a step with one test: the step that holds another byte is
  // read again a block at a time below.
  for (; run + 64 <= size; run += 64) {
    const __m128i other =
        _mm_or_si128(_mm_or_si128(below(run), below(run + 16)), _mm_or_si128(below(run + 32), below(run + 48)));
    if (_mm_movemask_epi8(other) != 0) break;
  }
  for (; run + 16 <= size; run += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + run));
    if (const int other = _mm_movemask_epi8(_mm_cmplt_epi8(block, space)); other != 0) {
      return run + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(other)));
    }
  }
#else
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (; run + 8 <= size; run += 8) {
    std::uint64_t word;
    std::memcpy(&word, at + run, sizeof word);
    // A byte below 0x20 borrows into its high bit when 0x20 is taken away
    // (a borrow reaches only bytes after it).
    if (const std::uint64_t other = (word | ((word - kEveryByte * 0x20) & ~word)) & kHighBits; other != 0) {
      return run + static_cast<std::size_t>(__builtin_ctzll(other)) / 8;
    }
  }
#endif
  return run;
}

}  // namespace

std::size_t firstNonXmlCharacter(std::string_view text) {
  // A packed message is almost all printable ASCII: a block at a time, down
  // to the byte where a block holds anything else.
  for (std::size_t i = 0; i < text.size();) {
    i += printableAsciiRun(text.data() + i, text.size() - i);
    if (i == text.size()) break;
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
