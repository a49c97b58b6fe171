#pragma once
// ZuFontFiles: where the sans-serif font files lie, regular and bold, for
// the text shaper and the glyph rasterizer, which must read the same faces
// so that glyph numbers and advances agree. The faces are Liberation Sans
// (fonts-liberation2), whose widths are those of the Helvetica family that
// screens name.
//
//   auto files = ZuFontFiles::find();
//   if (files) FT_New_Face(library, files->regular.c_str(), 0, &face);
//
// The files are looked up under ZU_FONT_DIR when set, else under the
// "fonts" folder of each XDG data directory (by default /usr/local/share and
// /usr/share).

#include <optional>
#include <string>

struct ZuFontFiles {
  std::string regular;
  std::string bold;

  // Both files, or nothing when either cannot be found.
  static std::optional<ZuFontFiles> find();
  // What was looked for, for messages.
  static std::string wanted();
};
