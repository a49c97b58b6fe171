#pragma once
// ZuGlyphRasterizer: glyph coverage from the faces ZuFontFiles finds
// (FreeType), by the glyph numbers ZuTextShaper gives, so text in a picture
// stands exactly where layout measured it.
//
//   ZuGlyphRasterizer glyphs;                                  // raises when no font
//   const auto& g = glyphs.glyph(36, UIFontWeight::Regular, 24, 2);  // 24-pixel em, half a pixel right
//
// Bold glyphs come from the bold face; medium, semibold and light ones are
// the regular face's outlines drawn thicker or thinner.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/uikit/UIFont.h"

class ZuGlyphRasterizer {
 public:
  // A glyph's origin is placed to a quarter of a pixel.
  static constexpr int kSubpixels = 4;

  struct Glyph {
    int left = 0;  // from the origin's pixel to the bitmap's left edge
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

  // The glyph of that number at an em of `pixelSize` pixels, its origin
  // `subpixel` quarters of a pixel right of the pixel's edge. Kept for
  // later calls.
  const Glyph& glyph(std::uint32_t index, UIFontWeight weight, int pixelSize, int subpixel);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
  std::map<std::tuple<std::uint32_t, UIFontWeight, int, int>, Glyph> cache_;
};
