/*
 * Draws single glyphs with FreeType into 8-bit coverage and keeps each one under its number,
 * weight, em size and subpixel step. The constructor opens both faces once; glyph() then sets size
 * and shift on the chosen face before each load, since FreeType keeps them from the last call.
 * Faces and cache are changed without a lock, so one object must not be used from two threads at
 * once.
 */
#include "platform/uikit/internal/ZuGlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/foundation/ZuException.h"
#include "platform/uikit/internal/ZuFontFiles.h"

struct ZuGlyphRasterizer::Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  // The faces go before the library, because FT_Done_FreeType also frees the faces still open. The
  // null checks matter when the constructor raises halfway, as this still runs then.
  ~Faces() {
    if (regular) FT_Done_Face(regular);
    if (bold) FT_Done_Face(bold);
    if (library) FT_Done_FreeType(library);
  }
};

ZuGlyphRasterizer::ZuGlyphRasterizer() : faces_(std::make_unique<Faces>()) {
  const auto files = ZuFontFiles::find();
  if (!files) ZuException::throwExceptionWithNameReason("ZuFontNotFoundException", "No " + ZuFontFiles::wanted());
  if (FT_Init_FreeType(&faces_->library) != 0 ||
      FT_New_Face(faces_->library, files->regular.c_str(), 0, &faces_->regular) != 0 ||
      FT_New_Face(faces_->library, files->bold.c_str(), 0, &faces_->bold) != 0) {
    ZuException::throwExceptionWithNameReason("ZuFontNotFoundException",
                                              "Cannot read " + files->regular + " or " + files->bold);
  }
}

// Defined here because the unique_ptr needs the complete Faces to delete it.
ZuGlyphRasterizer::~ZuGlyphRasterizer() = default;

const ZuGlyphRasterizer::Glyph& ZuGlyphRasterizer::glyph(std::uint32_t index, UIFontWeight weight, int pixelSize,
                                                         int subpixel) {
  const auto key = std::make_tuple(index, weight, pixelSize, subpixel);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // The empty entry is stored before drawing, so a glyph that fails at a step below stays blank
  // and is not tried again. References handed out stay valid as the map grows.
  Glyph& glyph = cache_[key];
  FT_Face face = weight == UIFontWeight::Bold ? faces_->bold : faces_->regular;
  // Outline strokes made thicker or thinner, in 26.6 pixels: a 28th of the
  // em thicker for medium, a 26th for semibold, a 40th thinner for light.
  const FT_Pos strength = weight == UIFontWeight::Medium     ? pixelSize * 64 / 28
                          : weight == UIFontWeight::Semibold ? pixelSize * 64 / 26
                          : weight == UIFontWeight::Light    ? -pixelSize * 64 / 40
                                                             : 0;
  if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return glyph;
  // In 64ths of a pixel: `subpixel` 2 gives 2 * 64 / 4 = 32, half a pixel.
  FT_Vector shift{static_cast<FT_Pos>(subpixel * 64 / kSubpixels), 0};
  FT_Set_Transform(face, nullptr, &shift);
  // Embedded bitmaps are refused because the shift and the thickening work on outlines; hinting
  // would fit the shapes to the pixel grid.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return glyph;
  // Must come before rendering, which replaces the outline with a bitmap. At 24 pixels medium gets
  // 1536 / 28 = 54 units, about 0.84 of a pixel.
  if (strength != 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&face->glyph->outline, strength);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  for (int row = 0; row < glyph.rows; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      // FreeType's rows are `pitch` bytes apart, which may exceed the width; the copy is packed
      // without that padding.
      glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)] = bitmap.buffer[row * bitmap.pitch + col];
    }
  }
  return glyph;
}
