#pragma once
// ZuTextShaper: a line of text laid out as the font draws it, each glyph at
// the face's own advance with the face's kerning and marks placed (HarfBuzz
// shaping the FreeType faces of ZuFontFiles). Measuring (NSStringDrawing)
// and drawing (ZuScreenRenderer) both take their widths and positions from
// here, so a label holds exactly what it draws.
//
//   auto& shaper = ZuTextShaper::shared();
//   shaper.width("Confirm", *UIFont::systemFontOfSize(14));    // 55.5...
//   for (const auto& glyph : shaper.shape("AV", *font)) draw(glyph.index, glyph.x);
//
// Bold fonts (UIFont::isBold) take the bold face, every other the regular
// one. Positions are unhinted, so widths scale exactly with the size. A
// character the face lacks shows its placeholder glyph, at a full em for
// East Asian wide forms, Hangul, emoji and pictographs. The vertical metrics
// stay UIFont's own.
//
// Without the font files, widths fall back to fixed advances (a space 0.25
// em, wide forms 1 em, marks and joiners 0, others 0.5 em, bold 0.55 em),
// and shape() answers no glyphs. Safe to call from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIFont.h"

class ZuTextShaper {
 public:
  struct Glyph {
    std::uint32_t index = 0;  // in the face; 0 is its placeholder
    CGFloat x = 0;            // from the line's start to the glyph's origin, in points
    CGFloat y = 0;            // up from the baseline, in points
  };

  // The environment's one shaper: the font files are read-only and read
  // once, as the system keeps its fonts.
  static ZuTextShaper& shared();

  ZuTextShaper();
  ~ZuTextShaper();
  ZuTextShaper(const ZuTextShaper&) = delete;
  ZuTextShaper& operator=(const ZuTextShaper&) = delete;

  // Whether the font files were read.
  bool hasFaces() const;

  // The advance of the line at the font's size.
  CGFloat width(std::string_view text, const UIFont& font);
  // The glyphs of the line, left to right.
  std::vector<Glyph> shape(std::string_view text, const UIFont& font);

 private:
  struct Faces;
  struct Run {
    std::vector<Glyph> glyphs;  // in font units
    CGFloat advance = 0;        // in font units
  };
  Run shapeInUnits(std::string_view text, bool bold);
  static CGFloat fixedWidth(std::string_view text, const UIFont& font);

  std::unique_ptr<Faces> faces_;
  std::mutex mutex_;
  // Advances in font units by face and text; emptied when it grows past its bound.
  std::unordered_map<std::string, CGFloat> widths_;
};
