#pragma once
// UIFont: a font by name at a point size. Lines have fixed vertical metrics,
// the same for every font name: line height 1.2 x size, ascender 0.95 x
// size, descender -0.25 x size. Across a line each glyph takes the face's
// own advance and kerning (see internal/ZuTextShaper.h): a bold font (a
// name containing "Bold", "Heavy" or "Black" in any case, but not
// "Semibold") the bold face's, every other the regular face's.
//
//   auto font = UIFont::fontWithNameSize("HelveticaNeue", 14);
//   font->lineHeight();                       // 16.8
//   UIFont::boldSystemFontOfSize(12)->name(); // "System-Bold"
//   UIFont::systemFontOfSizeWeight(14, UIFontWeight::Semibold)->name(); // "System-Semibold"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

// The stroke weight a picture draws the font's glyphs with, from its name:
// "Semibold" semibold; any other bold font bold; "UltraLight", "Thin" or
// "Light" light; "Medium" medium; regular otherwise. Only the bold weight
// changes the advances.
enum class UIFontWeight { Light, Regular, Medium, Semibold, Bold };

class UIFont {
 public:
  UIFont(std::string name, CGFloat pointSize);

  // The font of that name; empty for an empty name or a size not above 0.
  static std::shared_ptr<UIFont> fontWithNameSize(const std::string& name, CGFloat pointSize);
  // The platform's text fonts, named "System" and "System-Bold".
  static std::shared_ptr<UIFont> systemFontOfSize(CGFloat pointSize);
  static std::shared_ptr<UIFont> boldSystemFontOfSize(CGFloat pointSize);
  // The text font of that weight: "System-Light", "System", "System-Medium",
  // "System-Semibold" or "System-Bold".
  static std::shared_ptr<UIFont> systemFontOfSizeWeight(CGFloat pointSize, UIFontWeight weight);

  const std::string& name() const { return name_; }
  const std::string& fontName() const { return name_; }
  CGFloat pointSize() const { return pointSize_; }
  // Drawn from the bold face; a semibold font is not.
  bool isBold() const { return bold_; }
  UIFontWeight weight() const;

  CGFloat lineHeight() const { return pointSize_ * 1.2; }
  CGFloat ascender() const { return pointSize_ * 0.95; }
  CGFloat descender() const { return pointSize_ * -0.25; }

  // The same font at another size.
  std::shared_ptr<UIFont> fontWithSize(CGFloat pointSize) const;

  bool isEqual(const UIFont& other) const { return name_ == other.name_ && pointSize_ == other.pointSize_; }

  // "HelveticaNeue 14", for dumps.
  std::string description() const;

 private:
  std::string name_;
  CGFloat pointSize_;
  bool bold_;
};
