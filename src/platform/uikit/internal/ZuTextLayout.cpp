#include "platform/uikit/internal/ZuTextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
// Room lost to rounding still counts as room.
constexpr CGFloat kLayoutSlack = 0.01;

// A line of more code points than this is wider than any screen shows: only
// the parts its truncation can keep are measured.
constexpr std::size_t kMostCodePointsShown = 4096;

// The byte offsets where code points start, and the text's end.
std::vector<std::size_t> boundaries(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < text.size(); i += ZuUTF8::decode(text, i).length) offsets.push_back(i);
  offsets.push_back(text.size());
  return offsets;
}

// The bytes of the first `count` code points.
std::string_view headOf(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (; count > 0 && end < text.size(); --count) end += ZuUTF8::decode(text, end).length;
  return text.substr(0, end);
}

// The bytes of the last `count` code points, read from a window of at most
// four bytes each (and three of a code point cut at the window's start).
std::string_view tailOf(std::string_view text, std::size_t count) {
  const std::size_t window = std::min(text.size(), count * 4 + 3);
  const std::string_view last = text.substr(text.size() - window);
  const auto cuts = boundaries(last);
  const std::size_t have = cuts.size() - 1;
  return have <= count ? last : last.substr(cuts[have - count]);
}

}  // namespace

std::string ZuTextLayout::truncate(const std::string& line, const UIFont& font, CGFloat width, NSLineBreakMode mode) {
  if (mode == NSLineBreakMode::ByClipping || mode == NSLineBreakMode::ByWordWrapping ||
      mode == NSLineBreakMode::ByCharWrapping) {
    return line;
  }
  // A line far longer than any screen keeps only the ends truncation reads;
  // the part left out is never measured.
  std::string shortened;
  std::string_view text = line;
  if (headOf(line, kMostCodePointsShown + 1).size() < line.size()) {
    const std::size_t head = mode == NSLineBreakMode::ByTruncatingHead     ? 0
                             : mode == NSLineBreakMode::ByTruncatingMiddle ? kMostCodePointsShown / 2
                                                                           : kMostCodePointsShown;
    shortened = std::string(headOf(line, head)) + std::string(tailOf(line, kMostCodePointsShown - head));
    text = shortened;
  } else if (NSString::widthWithFont(line, font) <= width + kLayoutSlack) {
    return line;
  }
  const auto cuts = boundaries(text);
  const std::size_t count = cuts.size() - 1;
  // The line with `keep` code points kept: from the start, the end, or both ends.
  auto candidate = [&](std::size_t keep) {
    if (mode == NSLineBreakMode::ByTruncatingHead) return kEllipsis + std::string(text.substr(cuts[count - keep]));
    if (mode == NSLineBreakMode::ByTruncatingMiddle) {
      const std::size_t head = (keep + 1) / 2;
      return std::string(text.substr(0, cuts[head])) + kEllipsis + std::string(text.substr(cuts[count - (keep - head)]));
    }
    return std::string(text.substr(0, cuts[keep])) + kEllipsis;
  };
  // The most code points that fit with the ellipsis, found by halving: a
  // longer cut is never narrower, so each measure halves what is left.
  std::size_t fits = 0;
  std::size_t tooWide = count;
  while (tooWide - fits > 1) {
    const std::size_t keep = fits + (tooWide - fits) / 2;
    if (NSString::widthWithFont(candidate(keep), font) <= width + kLayoutSlack) {
      fits = keep;
    } else {
      tooWide = keep;
    }
  }
  return fits == 0 ? std::string(kEllipsis) : candidate(fits);
}

ZuTextLayout ZuTextLayout::ofText(const std::string& text, const std::shared_ptr<UIFont>& font, CGSize box,
                                  std::size_t maxLines, NSLineBreakMode mode) {
  ZuTextLayout layout;
  layout.font = font;
  if (text.empty() || !font) return layout;
  auto all = NSString::linesWithFontWidth(text, *font, maxLines == 1 ? 0 : box.width);
  // At least one line shows, however low the box. A label does not clip and
  // centres its line, so a box short of the line by no more than half the
  // spacing the line adds to the font's size still shows the letters whole:
  // designs give an 18-point line 20 points.
  auto fit = static_cast<std::size_t>(std::floor((box.height + kLayoutSlack) / font->lineHeight()));
  if (fit == 0) {
    fit = 1;
    const CGFloat leastHeight = font->pointSize() + (font->lineHeight() - font->pointSize()) / 2;
    if (box.height + kLayoutSlack < leastHeight) layout.cut = true;
  }
  if (maxLines != 0) fit = std::min(fit, maxLines);
  const bool leftOver = all.size() > fit;
  if (leftOver) all.resize(fit);
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string line = all[i];
    const bool truncating = mode == NSLineBreakMode::ByTruncatingHead || mode == NSLineBreakMode::ByTruncatingTail ||
                            mode == NSLineBreakMode::ByTruncatingMiddle;
    if (leftOver && i + 1 == all.size()) {
      layout.cut = true;
      if (truncating) line += kEllipsis;
    }
    std::string shown = truncate(line, *font, box.width, mode);
    if (shown != all[i]) layout.cut = true;
    if (NSString::widthWithFont(shown, *font) > box.width + kLayoutSlack) layout.cut = true;
    layout.lines.push_back(std::move(shown));
  }
  return layout;
}

ZuTextLayout ZuTextLayout::ofLabel(const UILabel& label) {
  auto font = label.font();
  const CGSize box = label.bounds().size;
  if (label.adjustsFontSizeToFitWidth() && label.numberOfLines() == 1 && !label.text().empty()) {
    // The font shrinks to fit the width, not below the minimum scale.
    // Past what any screen shows, the head alone says how far to shrink.
    const CGFloat width = NSString::sizeWithFont(headOf(label.text(), kMostCodePointsShown), *font).width;
    if (width > box.width && width > 0) {
      const CGFloat scale = std::max(label.minimumScaleFactor(), box.width / width);
      if (scale > 0) font = font->fontWithSize(font->pointSize() * scale);
    }
  }
  return ofText(label.text(), font, box, label.numberOfLines(), label.lineBreakMode());
}
