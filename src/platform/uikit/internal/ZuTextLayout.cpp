#include "platform/uikit/internal/ZuTextLayout.h"

#include <cmath>

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
// Room lost to rounding still counts as room.
constexpr CGFloat kLayoutSlack = 0.01;

// The byte offsets where code points start, and the text's end.
std::vector<std::size_t> boundaries(const std::string& text) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < text.size(); i += ZuUTF8::decode(text, i).length) offsets.push_back(i);
  offsets.push_back(text.size());
  return offsets;
}

}  // namespace

std::string ZuTextLayout::truncate(const std::string& line, const UIFont& font, CGFloat width, NSLineBreakMode mode) {
  if (NSString::widthWithFont(line, font) <= width + kLayoutSlack) return line;
  if (mode == NSLineBreakMode::ByClipping || mode == NSLineBreakMode::ByWordWrapping ||
      mode == NSLineBreakMode::ByCharWrapping) {
    return line;
  }
  const auto cuts = boundaries(line);
  const std::size_t count = cuts.size() - 1;
  // Keep the most code points that fit with the ellipsis: from the start,
  // the end, or both ends.
  for (std::size_t keep = count; keep-- > 0;) {
    std::string candidate;
    if (mode == NSLineBreakMode::ByTruncatingHead) {
      candidate = kEllipsis + line.substr(cuts[count - keep]);
    } else if (mode == NSLineBreakMode::ByTruncatingMiddle) {
      const std::size_t head = (keep + 1) / 2;
      candidate = line.substr(0, cuts[head]) + kEllipsis + line.substr(cuts[count - (keep - head)]);
    } else {
      candidate = line.substr(0, cuts[keep]) + kEllipsis;
    }
    if (NSString::widthWithFont(candidate, font) <= width + kLayoutSlack) return candidate;
  }
  return kEllipsis;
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
    const CGFloat width = NSString::sizeWithFont(label.text(), *font).width;
    if (width > box.width && width > 0) {
      const CGFloat scale = std::max(label.minimumScaleFactor(), box.width / width);
      if (scale > 0) font = font->fontWithSize(font->pointSize() * scale);
    }
  }
  return ofText(label.text(), font, box, label.numberOfLines(), label.lineBreakMode());
}
