#include "platform/uikit/internal/ZuGlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/foundation/ZuException.h"

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

std::vector<std::filesystem::path> fontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("ZU_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  const char* data = std::getenv("XDG_DATA_DIRS");
  std::istringstream list(data && *data ? data : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');) {
    if (!dir.empty()) folders.push_back(std::filesystem::path(dir) / "fonts");
  }
  return folders;
}

// The first file of that name below one of the folders, or empty.
std::string findFontFile(const std::string& name) {
  for (const auto& folder : fontFolders()) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) continue;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == name && it->is_regular_file(error)) return it->path().string();
    }
  }
  return {};
}

}  // namespace

struct ZuGlyphRasterizer::Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  ~Faces() {
    if (regular) FT_Done_Face(regular);
    if (bold) FT_Done_Face(bold);
    if (library) FT_Done_FreeType(library);
  }
};

ZuGlyphRasterizer::ZuGlyphRasterizer() : faces_(std::make_unique<Faces>()) {
  regularFile_ = findFontFile(kRegularFile);
  boldFile_ = findFontFile(kBoldFile);
  if (regularFile_.empty() || boldFile_.empty()) {
    ZuException::throwExceptionWithNameReason(
        "ZuFontNotFoundException",
        std::string("No ") + kRegularFile + " and " + kBoldFile + " under ZU_FONT_DIR or the XDG data folders' fonts");
  }
  if (FT_Init_FreeType(&faces_->library) != 0 ||
      FT_New_Face(faces_->library, regularFile_.c_str(), 0, &faces_->regular) != 0 ||
      FT_New_Face(faces_->library, boldFile_.c_str(), 0, &faces_->bold) != 0) {
    ZuException::throwExceptionWithNameReason("ZuFontNotFoundException",
                                              "Cannot read " + regularFile_ + " or " + boldFile_);
  }
}

ZuGlyphRasterizer::~ZuGlyphRasterizer() = default;

const ZuGlyphRasterizer::Glyph& ZuGlyphRasterizer::glyph(char32_t codePoint, UIFontWeight weight, int pixelSize,
                                                         int cellWidth) {
  const auto key = std::make_tuple(codePoint, weight, pixelSize, cellWidth);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Glyph& glyph = cache_[key];
  FT_Face face = weight == UIFontWeight::Bold ? faces_->bold : faces_->regular;
  // Outline strokes made thicker or thinner, in 26.6 pixels: a 28th of the
  // em thicker for medium, a 40th thinner for light.
  const FT_Pos strength = weight == UIFontWeight::Medium  ? pixelSize * 64 / 28
                          : weight == UIFontWeight::Light ? -pixelSize * 64 / 40
                                                          : 0;
  if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return glyph;
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return glyph;
  const double advance = static_cast<double>(face->glyph->advance.x) / 64.0;
  // Narrow a glyph that is wider than its cell, and centre it in the cell.
  double squeeze = 1;
  if (advance > cellWidth && advance > 0) squeeze = cellWidth / advance;
  FT_Matrix matrix{static_cast<FT_Fixed>(squeeze * 0x10000), 0, 0, 0x10000};
  FT_Set_Transform(face, &matrix, nullptr);
  if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return glyph;
  if (strength != 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&face->glyph->outline, strength);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  const double shift = advance > 0 ? (cellWidth - advance * squeeze) / 2 : 0;
  glyph.left = face->glyph->bitmap_left + static_cast<int>(shift + 0.5);
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  for (int row = 0; row < glyph.rows; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)] = bitmap.buffer[row * bitmap.pitch + col];
    }
  }
  return glyph;
}
