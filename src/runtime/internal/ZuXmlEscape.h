#pragma once
// ZuXmlEscape: the XML escape of texts and values ("&", the double quote,
// "'", ">" and "<" replaced by "&amp;", "&quot;", "&#39;", "&gt;" and
// "&lt;"), scanned eight or sixteen bytes at a time, as most texts hold none.
// NSString's escape functions and the element packers share it.
//
//   char* end = ZuXmlEscape::writeEscaped(to, value);

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/internal/ZuTextCopy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ZuXmlEscape {

// writeEscaped stores whole words and vectors: it may overwrite this many
// bytes after the escaped form.
inline constexpr std::size_t kSlack = 8;

// The entity that stands for each character the XML escape replaces.
inline constexpr auto kXmlEntityOf = [] {
  std::array<std::string_view, 256> entities{};
  entities['&'] = "&amp;";
  entities['"'] = "&quot;";
  entities['\''] = "&#39;";
  entities['>'] = "&gt;";
  entities['<'] = "&lt;";
  return entities;
}();

// How many bytes longer each character's escaped form is.
inline constexpr auto kXmlEntityGrowth = [] {
  std::array<std::uint8_t, 256> growth{};
  for (std::size_t c = 0; c < growth.size(); ++c) {
    if (!kXmlEntityOf[c].empty()) growth[c] = static_cast<std::uint8_t>(kXmlEntityOf[c].size() - 1);
  }
  return growth;
}();

// Whether any of the eight bytes of `word` is a character the escape
// replaces; texts are scanned a word at a time, as most hold none.
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// The zero bytes of `word`, each marked by its high bit.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = kEveryByte * 0x7f;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// How many bytes `marks` marks.
constexpr unsigned countMarked(std::uint64_t marks) { return static_cast<unsigned>(((marks >> 7) * kEveryByte) >> 56); }

// The characters the escape replaces among the eight bytes of `word`, by the
// growth of their entities: texts are scanned a word at a time, as most hold
// none. '&' and '\'' differ in the lowest bit only, '<' and '>' in the
// second.
struct XmlSpecials {
  explicit constexpr XmlSpecials(std::uint64_t word)
      : quotes(zeroBytes(word ^ (kEveryByte * '"'))),
        ampersandsAndApostrophes(zeroBytes((word | kEveryByte) ^ (kEveryByte * '\''))),
        angles(zeroBytes((word | (kEveryByte * 2)) ^ (kEveryByte * '>'))) {}
  constexpr std::uint64_t marks() const { return quotes | ampersandsAndApostrophes | angles; }
  constexpr bool any() const { return marks() != 0; }
  constexpr std::size_t growth() const {
    return 5 * countMarked(quotes) + 4 * countMarked(ampersandsAndApostrophes) + 3 * countMarked(angles);
  }
  std::uint64_t quotes;
  std::uint64_t ampersandsAndApostrophes;
  std::uint64_t angles;
};

inline std::uint64_t wordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The entity of each character the escape replaces, in the low bytes of a
// word, so that it is written without reading a table of texts, and its
// length in the top byte, so that one load gives both.
inline constexpr auto kXmlEntityWord = [] {
  std::array<std::uint64_t, 256> words{};
  for (std::size_t c = 0; c < words.size(); ++c) {
    for (std::size_t i = kXmlEntityOf[c].size(); i-- > 0;) {
      words[c] = (words[c] << 8) | static_cast<unsigned char>(kXmlEntityOf[c][i]);
    }
    words[c] |= static_cast<std::uint64_t>(kXmlEntityOf[c].size()) << 56;
  }
  return words;
}();

// Writes the entity of a character the escape replaces (four to six bytes)
// as a whole word; returns its length.
inline __attribute__((always_inline)) std::size_t writeXmlEntityOfLength(char* to, unsigned char byte) {
  const std::uint64_t word = kXmlEntityWord[byte];
  std::memcpy(to, &word, sizeof word);
  return static_cast<std::size_t>(word >> 56);
}

inline __attribute__((always_inline)) char* writeXmlEntity(char* to, unsigned char byte) {
  return to + writeXmlEntityOfLength(to, byte);
}

// Writes the escaped form of one character.
inline __attribute__((always_inline)) char* writeXmlEscapedCharacter(char* to, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (kXmlEntityGrowth[byte] != 0) return writeXmlEntity(to, byte);
  *to = c;
  return to + 1;
}

// The index of the first byte that `marks` marks; words are read as they
// lie in memory.
static_assert(std::endian::native == std::endian::little);
inline unsigned firstMarked(std::uint64_t marks) { return static_cast<unsigned>(__builtin_ctzll(marks)) / 8; }

// Sixteen bytes at once: texts of sixteen bytes or more are escaped a vector
// at a time (SSE2 on x86-64, scalar code where there are no vectors).
typedef char Lanes __attribute__((vector_size(16)));

inline Lanes lanesAt(const char* at) {
  Lanes lanes;
  std::memcpy(&lanes, at, sizeof lanes);
  return lanes;
}

inline Lanes splat(char c) {
  Lanes lanes;
  std::memset(&lanes, c, sizeof lanes);
  return lanes;
}

// The lanes of `lanes` holding a character the escape replaces, one bit
// each, lane 0 lowest.
struct XmlSpecialLanes {
  explicit XmlSpecialLanes(Lanes lanes, Lanes ignored) {
    const Lanes marked = ((lanes == splat('"')) | ((lanes | splat(1)) == splat('\'')) |
                          ((lanes | splat(2)) == splat('>'))) & ~ignored;
#if defined(__SSE2__)
    marks = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(marked)));
#else
    // The high bit of each lane's byte gathered into the word's top byte.
    std::uint64_t words[2];
    std::memcpy(words, &marked, sizeof words);
    constexpr std::uint64_t kGather = 0x0002040810204081ull;
    const auto gathered = [](std::uint64_t word) {
      return static_cast<unsigned>(((word & (kEveryByte * 0x80)) * kGather) >> 56);
    };
    marks = gathered(words[0]) | gathered(words[1]) << 8;
#endif
  }
  bool any() const { return marks != 0; }
  unsigned first() const { return static_cast<unsigned>(__builtin_ctz(marks)); }
  unsigned marks;
};

inline constexpr Lanes kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// writeEscaped for a text shorter than sixteen bytes, eight bytes at a
// time. A word is stored whole even when a special or the text's end cuts
// it short: what follows overwrites the rest, or it falls in the slack.
inline char* writeEscapedWords(char* to, const char* data, std::size_t n) {
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) to = writeXmlEscapedCharacter(to, data[i]);
    return to;
  }
  std::size_t i = 0;
  while (i < n) {
    // The next eight bytes, or the last few shifted down out of the text's
    // last word; zero bytes are no specials.
    std::size_t count = n - i;
    std::uint64_t word;
    if (count >= 8) {
      count = 8;
      word = wordAt(data + i);
    } else {
      word = wordAt(data + n - 8) >> (8 * (8 - count));
    }
    std::memcpy(to, &word, sizeof word);
    const XmlSpecials specials(word);
    if (!specials.any()) {
      to += count;
      i += count;
      continue;
    }
    const unsigned plain = firstMarked(specials.marks());
    to = writeXmlEntity(to + plain, static_cast<unsigned char>(word >> (8 * plain)));
    i += plain + 1;
  }
  return to;
}

// How much longer the escaped form of a text is, and where its first
// special lies (the text's size when it holds none).
struct Plan {
  std::size_t growth;
  std::size_t firstSpecial;
};

// The Plan of `text`, in one scan.
inline Plan planOf(std::string_view text) {
  const char* data = text.data();
  const std::size_t n = text.size();
  Plan plan{0, n};
  const auto count = [&](std::size_t at, const XmlSpecials& specials) {
    if (!specials.any()) return;
    if (plan.firstSpecial == n) plan.firstSpecial = at + firstMarked(specials.marks());
    plan.growth += specials.growth();
  };
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t growth = kXmlEntityGrowth[static_cast<unsigned char>(data[i])];
      if (growth != 0 && plan.firstSpecial == n) plan.firstSpecial = i;
      plan.growth += growth;
    }
    return plan;
  }
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) count(i, XmlSpecials(wordAt(data + i)));
  // The last eight bytes, without those counted already, moved down to the
  // word's low bytes; zero bytes are no specials.
  if (i < n) count(i, XmlSpecials(wordAt(data + n - 8) >> (8 * (8 - (n - i)))));
  return plan;
}

// The length of the escaped form of `text`.
inline std::size_t escapedSize(std::string_view text) { return text.size() + planOf(text).growth; }

// Writes the escaped form of `text`, whose escapedSize is `growth` bytes
// longer than the text, at `to`, which has room for it and kSlack bytes
// more, and returns the end of the escaped form. Inlined into the packers,
// as it runs for every value that holds a special.
inline __attribute__((always_inline)) char* writeEscaped(char* to, std::string_view text, std::size_t growth) {
  // Replacing every character in one pass gives the same text as the five
  // ordered replacements, since only the ampersand's output holds a special.
  // Specials are found a vector at a time and the runs between them copied
  // from the text.
  const char* data = text.data();
  const std::size_t n = text.size();
  if (n < 16) return writeEscapedWords(to, data, n);
  std::size_t plain = 0;  // the start of the run of plain bytes
  std::size_t i = 0;      // the next byte to scan
  for (;;) {
    std::size_t special = n;
    if (n - i >= 16) {
      const XmlSpecialLanes specials(lanesAt(data + i), Lanes{});
      if (!specials.any()) {
        i += 16;
        continue;
      }
      special = i + specials.first();
    } else if (i < n) {
      // The text's last sixteen bytes, the first of them scanned already.
      const std::size_t done = 16 - (n - i);
      const XmlSpecialLanes specials(lanesAt(data + n - 16), kLaneIndex < splat(static_cast<char>(done)));
      if (specials.any()) special = n - 16 + specials.first();
    }
    to = ZuTextCopy::put(to, data + plain, special - plain);
    if (special == n) return to;
    const auto byte = static_cast<unsigned char>(data[special]);
    to = writeXmlEntity(to, byte);
    plain = i = special + 1;
    // Once the growth is spent, the rest holds no specials.
    growth -= kXmlEntityGrowth[byte];
    if (growth == 0) return ZuTextCopy::put(to, data + plain, n - plain);
  }
}

// writeEscaped for a text followed by sixteen readable bytes, at `to`,
// which has room for the escaped form and sixteen bytes more: the text is
// moved a vector at a time, whatever its length. `firstSpecial` is where
// its first special lies, when known (a value's Plan), or kScan.
inline constexpr std::size_t kScan = static_cast<std::size_t>(-1);

// Places the bytes from `data` to `end`, which hold no specials, so that
// they end the escaped form at `escapedEnd`. A plain function rather than a
// closure, so that the packers keep their state in registers.
inline __attribute__((always_inline)) void placeRest(char* escapedEnd, const char* data, const char* end) {
  const auto rest = static_cast<std::size_t>(end - data);
  ZuTextCopy::putVectors(escapedEnd - rest, data, rest);
}

inline __attribute__((always_inline)) void writeEscapedWithTail(char* to, std::string_view text, std::size_t growth,
                                                                std::size_t firstSpecial) {
  const char* data = text.data();
  const char* const end = data + text.size();
  char* const escapedEnd = to + text.size() + growth;
  if (firstSpecial != kScan) {
    // The plain bytes before a known first special go without a scan.
    to = ZuTextCopy::putVectors(to, data, firstSpecial);
    const std::size_t length = writeXmlEntityOfLength(to, static_cast<unsigned char>(data[firstSpecial]));
    to += length;
    data += firstSpecial + 1;
    growth -= length - 1;
    if (growth == 0) return placeRest(escapedEnd, data, end);
  }
  for (;;) {
    const Lanes lanes = lanesAt(data);
    std::memcpy(to, &lanes, sizeof lanes);
    const XmlSpecialLanes specials(lanes, Lanes{});
    const auto left = static_cast<std::size_t>(end - data);
    if (!specials.any()) {
      if (left <= 16) return;
      to += 16;
      data += 16;
      continue;
    }
    const std::size_t special = specials.first();
    if (special >= left) return;
    const std::size_t length = writeXmlEntityOfLength(to + special, static_cast<unsigned char>(data[special]));
    to += special + length;
    data += special + 1;
    // Once the growth is spent, the rest holds no specials and ends the
    // escaped form; placing it from that end spares waiting for the entity.
    growth -= length - 1;
    if (growth == 0) return placeRest(escapedEnd, data, end);
  }
}

}  // namespace ZuXmlEscape
