#include "platform/uikit/NSStringDrawing.h"

#include <algorithm>

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/internal/ZuTextShaper.h"

namespace {

std::string encode(const std::u32string& text, std::size_t begin, std::size_t end) {
  std::string out;
  for (std::size_t i = begin; i < end; ++i) ZuUTF8::append(out, text[i]);
  return out;
}

// The shaped width of the code points [begin, end), kerning within them included.
CGFloat advance(const std::u32string& text, std::size_t begin, std::size_t end, const UIFont& font) {
  return ZuTextShaper::shared().width(encode(text, begin, end), font);
}

// Breaks one paragraph (no "\n") into lines of at most `width`. The text is
// read as words, each with the spaces before it; spaces before the first
// word of a wrapped line are dropped.
void wrapParagraph(const std::u32string& text, std::size_t begin, std::size_t end, const UIFont& font, CGFloat width,
                   std::vector<std::string>& lines) {
  if (width <= 0) {
    lines.push_back(encode(text, begin, end));
    return;
  }
  bool open = false;  // a line holds at least one word
  std::size_t lineStart = begin;
  std::size_t lineEnd = begin;
  std::size_t i = begin;
  while (i < end) {
    std::size_t wordStart = i;
    while (wordStart < end && text[wordStart] == U' ') ++wordStart;
    if (wordStart == end) break;  // spaces at the end take no room
    std::size_t wordEnd = wordStart;
    while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;

    if (open) {
      // The whole line as it would be drawn, so kerning across the words counts.
      const CGFloat longer = advance(text, lineStart, wordEnd, font);
      if (longer <= width) {
        lineEnd = wordEnd;
        i = wordEnd;
        continue;
      }
      lines.push_back(encode(text, lineStart, lineEnd));
      open = false;
      i = wordStart;  // the word opens the next line without its spaces
    }
    // The word opens a line; one wider than the line is split between characters.
    lineStart = i;
    for (std::size_t k = i; k < wordEnd; ++k) {
      const CGFloat longer = advance(text, lineStart, k + 1, font);
      if (longer > width && k > lineStart) {
        lines.push_back(encode(text, lineStart, k));
        lineStart = k;
      }
    }
    lineEnd = wordEnd;
    open = true;
    i = wordEnd;
  }
  lines.push_back(open ? encode(text, lineStart, lineEnd) : std::string());
}

}  // namespace

namespace NSString {

std::size_t utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (char32_t c : ZuUTF8::codePoints(text)) length += c >= 0x10000 ? 2 : 1;
  return length;
}

CGFloat widthWithFont(std::string_view text, const UIFont& font) { return ZuTextShaper::shared().width(text, font); }

std::vector<std::string> linesWithFontWidth(std::string_view text, const UIFont& font, CGFloat width) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  const auto cps = ZuUTF8::codePoints(text);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      wrapParagraph(cps, start, i, font, width, lines);
      start = i + 1;
    }
  }
  return lines;
}

CGSize sizeWithFont(std::string_view text, const UIFont& font) {
  return boundingRectWithSizeFont(text, {0, 0}, font).size;
}

CGRect boundingRectWithSizeFont(std::string_view text, CGSize size, const UIFont& font, std::size_t maxLines) {
  auto lines = linesWithFontWidth(text, font, size.width);
  if (maxLines > 0 && lines.size() > maxLines) lines.resize(maxLines);
  CGFloat width = 0;
  for (const auto& line : lines) width = std::max(width, widthWithFont(line, font));
  return {0, 0, width, static_cast<CGFloat>(lines.size()) * font.lineHeight()};
}

}  // namespace NSString
