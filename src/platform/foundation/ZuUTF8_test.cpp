/*
 * Checks the decoder and the functions built on it against tables of well-formed and broken byte
 * sequences. Ill-formed input must give the expected replacement characters, the same boundaries
 * in both directions, and the right offset from the XML check. A last sweep moves one character
 * through a long text to reach the paths that read whole blocks.
 */
#include "platform/foundation/ZuUTF8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZuUTF8Test, Examples) {
  // One character of each encoded length, from one byte to four.
  EXPECT_EQ(ZuUTF8::codePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(ZuUTF8::codePoints(""), U"");
  EXPECT_TRUE(ZuUTF8::isValid("a\xC3\xA9"));
  EXPECT_FALSE(ZuUTF8::isValid("a\xC3"));
}

// Each maximal ill-formed part is one replacement character.
TEST(ZuUTF8Test, IllFormedParts) {
  const struct {
    const char* name;
    std::string text;
    std::u32string codePoints;
  } cases[] = {
      {"lone continuation bytes", "\x80\xBF", U"\uFFFD\uFFFD"},
      {"bytes that start nothing", "\xC0\xC1\xF5\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"last of each length", "\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\u07FF\uFFFF\U0010FFFF"},
      {"cut off at the end", "a\xF0\x9F\x98", U"a\uFFFD"},
      {"cut off before a letter", "\xE2\x82" "b", U"\uFFFDb"},
      {"cut off before a lead", "\xE2\xC3\xA9", U"\uFFFD\u00E9"},
      {"continuation bytes after a whole character", "\xE2\x82\xAC\x80\x80\x80", U"\u20AC\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuUTF8::codePoints(c.text), c.codePoints);
    // No case holds a genuine U+FFFD, so finding one in the expected text means that part of the
    // input was ill-formed.
    EXPECT_EQ(ZuUTF8::isValid(c.text), c.codePoints.find(U'\uFFFD') == std::u32string::npos);
    // Stepping back passes the same boundaries as stepping forward.
    std::vector<std::size_t> forward{0};
    while (forward.back() < c.text.size()) forward.push_back(ZuUTF8::nextPosition(c.text, forward.back()));
    std::vector<std::size_t> backward{c.text.size()};
    while (backward.back() > 0) backward.push_back(ZuUTF8::previousPosition(c.text, backward.back()));
    // The backward walk collects positions from the end, so it is reversed first. For "\xE2\x82"
    // "b" it gives 3, 2, 0, and the forward walk gives 0, 2, 3.
    EXPECT_EQ(std::vector<std::size_t>(backward.rbegin(), backward.rend()), forward);
    // The positions include both 0 and the end, one more than there are code points.
    EXPECT_EQ(forward.size() - 1, c.codePoints.size());
  }
}

TEST(ZuUTF8Test, FirstNonXmlCharacter) {
  constexpr auto kNone = std::string_view::npos;
  // The offsets count bytes, not characters, and the texts are std::string so that a zero byte can
  // stand inside one.
  const struct {
    const char* label;
    std::string text;
    std::size_t first;
  } cases[] = {
      {"plain", "abc", kNone},
      {"tab, line feed, carriage return", "a\tb\nc\r", kNone},
      {"letters and emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD", kNone},
      {"zero byte", std::string("ab\0c", 4), 2},
      {"control character", "ab\x1F", 2},
      {"delete is allowed", "a\x7F", kNone},
      {"lone continuation byte", "abc\xB6", 3},
      {"surrogate", "a\xED\xA0\x80", 1},
      {"U+FFFE", "a\xEF\xBF\xBE", 1},
      {"U+FFFF", "\xEF\xBF\xBF", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ZuUTF8::firstNonXmlCharacter(c.text), c.first);
  }
  // Long texts are read a block at a time, four blocks a step: a character
  // at every place of two steps, and across the last whole block and the
  // bytes after it.
  for (std::size_t at = 0; at < 150; ++at) {
    // The zero byte is built by count, because the literal "\0" would convert to an empty string.
    for (const std::string& inserted : {std::string(1, '\0'), std::string("\x1F"), std::string("\xB6"),
                                        std::string("\xEF\xBF\xBF"), std::string("\t"), std::string("\xC3\xA9"),
                                        std::string("\x7F")}) {
      // With 16-byte blocks, 150 bytes are two steps of 64, one single block and 6 bytes left
      // over.
      std::string text(150, 'x');
      // Overwrites as many bytes as it inserts, except at the end, where fewer are left: three
      // bytes put at 149 replace one and make the text 152 long.
      text.replace(at, inserted.size(), inserted);
      const bool allowed = inserted == "\t" || inserted == "\xC3\xA9" || inserted == "\x7F";
      SCOPED_TRACE("at " + std::to_string(at) + ", byte " + std::to_string(static_cast<unsigned char>(inserted[0])));
      EXPECT_EQ(ZuUTF8::firstNonXmlCharacter(text), allowed ? kNone : at);
    }
  }
}

}  // namespace
