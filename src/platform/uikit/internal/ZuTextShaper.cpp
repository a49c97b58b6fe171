/*
 * Measures and lays out one line of text with HarfBuzz over two FreeType faces, regular and bold.
 * Widths and glyph positions both come from shapeInUnits, which works in font units; its callers
 * scale the result by point size over units per em, so one cached advance serves all sizes. The
 * faces are loaded once, both or neither, and without them width() falls back to fixedWidth(). A
 * single mutex covers the width cache and the shaping.
 */
#include "platform/uikit/internal/ZuTextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/internal/ZuFontFiles.h"

namespace {

// Widths kept before the cache starts again: the texts of many screens.
constexpr std::size_t kMostWidths = 50000;

// Tested before isWide in fixedWidth, because the skin tones U+1F3FB to U+1F3FF also lie in
// isWide's U+1F000 to U+1FAFF and would otherwise add an em.
bool isZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

struct ZuTextShaper::Faces {
  FT_Library library = nullptr;
  FT_Face ft[2] = {nullptr, nullptr};  // regular, bold
  hb_font_t* hb[2] = {nullptr, nullptr};
  CGFloat unitsPerEm[2] = {1, 1};

  // Runs on half-filled objects too, when the constructor gives up early. The library goes last,
  // since FT_Done_FreeType also destroys the faces still open in it.
  ~Faces() {
    for (int i = 0; i < 2; ++i) {
      if (hb[i]) hb_font_destroy(hb[i]);
      if (ft[i]) FT_Done_Face(ft[i]);
    }
    if (library) FT_Done_FreeType(library);
  }
};

ZuTextShaper& ZuTextShaper::shared() {
  return *ZuEnvironment::current()->slot<ZuTextShaper>().getOrMake([] { return std::make_shared<ZuTextShaper>(); });
}

ZuTextShaper::ZuTextShaper() {
  const auto files = ZuFontFiles::find();
  if (!files) return;
  auto faces = std::make_unique<Faces>();
  if (FT_Init_FreeType(&faces->library) != 0) return;
  const std::string* paths[2] = {&files->regular, &files->bold};
  for (int i = 0; i < 2; ++i) {
    if (FT_New_Face(faces->library, paths[i]->c_str(), 0, &faces->ft[i]) != 0) return;
    const auto upem = static_cast<int>(faces->ft[i]->units_per_EM);
    // The value becomes a divisor in width() and shape(), so a face without a usable em is
    // refused.
    if (upem <= 0) return;
    faces->unitsPerEm[i] = upem;
    // HarfBuzz reads the face's tables through FreeType and places glyphs
    // unhinted, in font units, so that widths scale with the size.
    hb_face_t* face = hb_ft_face_create_referenced(faces->ft[i]);
    faces->hb[i] = hb_font_create(face);
    // hb_font_create holds its own reference to the face, so this one can go.
    hb_face_destroy(face);
    // With this scale one HarfBuzz unit is one font unit.
    hb_font_set_scale(faces->hb[i], upem, upem);
  }
  faces_ = std::move(faces);
}

ZuTextShaper::~ZuTextShaper() = default;

bool ZuTextShaper::hasFaces() const { return faces_ != nullptr; }

ZuTextShaper::Run ZuTextShaper::shapeInUnits(std::string_view text, bool bold) {
  Run run;
  hb_buffer_t* buffer = hb_buffer_create();
  // Because the text is added as UTF-8, clusters are byte offsets into it, which the decode below
  // relies on.
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_font_t* font = faces_->hb[bold ? 1 : 0];
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  const CGFloat em = faces_->unitsPerEm[bold ? 1 : 0];
  run.glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    CGFloat advance = positions[i].x_advance;
    // A wide character the face lacks keeps its em, as the wide fonts that
    // would draw it give it.
    if (infos[i].codepoint == 0 && isWide(ZuUTF8::decode(text, infos[i].cluster).value)) advance = em;
    // The offset moves this glyph alone; the pen advances afterwards, so a shifted mark does not
    // push the next letter.
    run.glyphs.push_back({infos[i].codepoint, run.advance + positions[i].x_offset,
                          static_cast<CGFloat>(positions[i].y_offset)});
    run.advance += advance;
  }
  hb_buffer_destroy(buffer);
  return run;
}

CGFloat ZuTextShaper::fixedWidth(std::string_view text, const UIFont& font) {
  CGFloat width = 0;
  for (char32_t c : ZuUTF8::codePoints(text)) {
    width += c == U' '        ? 0.25
             : isZeroWidth(c) ? 0
             : isWide(c)      ? 1
             : font.isBold()  ? 0.55
                              : 0.5;
  }
  return width * font.pointSize();
}

CGFloat ZuTextShaper::width(std::string_view text, const UIFont& font) {
  if (!faces_) return fixedWidth(text, font);
  if (text.empty()) return 0;
  const bool bold = font.isBold();
  // The size is left out of the key; the first letter keeps the two faces' advances apart.
  std::string key(1, bold ? 'b' : 'r');
  key.append(text);
  std::lock_guard lock(mutex_);
  auto it = widths_.find(key);
  if (it == widths_.end()) {
    if (widths_.size() >= kMostWidths) widths_.clear();
    it = widths_.emplace(std::move(key), shapeInUnits(text, bold).advance).first;
  }
  // An advance of 1200 units at 1000 per em and 14 points gives 16.8.
  return it->second * font.pointSize() / faces_->unitsPerEm[bold ? 1 : 0];
}

std::vector<ZuTextShaper::Glyph> ZuTextShaper::shape(std::string_view text, const UIFont& font) {
  if (!faces_ || text.empty()) return {};
  const bool bold = font.isBold();
  std::lock_guard lock(mutex_);
  Run run = shapeInUnits(text, bold);
  const CGFloat scale = font.pointSize() / faces_->unitsPerEm[bold ? 1 : 0];
  for (auto& glyph : run.glyphs) {
    glyph.x *= scale;
    glyph.y *= scale;
  }
  // A member of a local is not moved by itself on return; without std::move the glyphs would be
  // copied.
  return std::move(run.glyphs);
}
