#pragma once
// ZuGlyphRasterizer: glyph coverage from the system's sans-serif font files
// (FreeType), squeezed where needed so that each glyph fits the advance the
// toolkit's fixed metrics give it. Text in a picture therefore stands exactly
// where layout measured it.
//
//   ZuGlyphRasterizer glyphs;                           // raises when no font
//   const auto& g = glyphs.glyph(U'A', UIFontWeight::Regular, 24, 12);  // 24-pixel em, 12-pixel cell
//
// Bold glyphs come from the bold face; medium and light ones are the
// regular face's outlines drawn thicker or thinner.
//
// The font files are looked up under ZU_FONT_DIR when set, else under the
// "fonts" folder of each XDG data directory (by default /usr/local/share and
// /usr/share).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/uikit/UIFont.h"

class ZuGlyphRasterizer {
 public:
  struct Glyph {
    int left = 0;  // from the cell's left edge to the bitmap's, in pixels
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;  // width x rows
  };

  // Raises "ZuFontNotFoundException" when the font files cannot be found or
  // read.
  ZuGlyphRasterizer();
  ~ZuGlyphRasterizer();
  ZuGlyphRasterizer(const ZuGlyphRasterizer&) = delete;
  ZuGlyphRasterizer& operator=(const ZuGlyphRasterizer&) = delete;

  // The glyph at an em of `pixelSize` pixels, narrowed to fit `cellWidth`
  // pixels when wider. Kept for later calls.
  const Glyph& glyph(char32_t codePoint, UIFontWeight weight, int pixelSize, int cellWidth);

  // The file of the regular or bold face, for messages.
  const std::string& fontFile(bool bold) const { return bold ? boldFile_ : regularFile_; }

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
  std::string regularFile_;
  std::string boldFile_;
  std::map<std::tuple<char32_t, UIFontWeight, int, int>, Glyph> cache_;
};
