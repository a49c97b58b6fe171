#pragma once
// Text measurement with the fixed font metrics of UIFont: how wide a text is,
// where it breaks into lines and how much room it takes.
//
// Lines break at "\n" and, when a width is given, between words: a line takes
// whole words while they fit, a word wider than the width is split between
// characters, and spaces at a line's end take no room.
//
//   auto font = UIFont::systemFontOfSize(10);      // 5 points a character
//   NSString::linesWithFontWidth("ab cd ef", *font, 30);   // {"ab cd", "ef"}
//   NSString::boundingRectWithSizeFont("ab cd ef", {30, 0}, *font).size;  // {27.5, 24}
//
// Invalid UTF-8 counts one replacement character per ill-formed part (see
// platform/foundation/ZuUTF8.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIFont.h"

namespace NSString {

// The platform's length of the text: its UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// The advance of the text on one line, "\n" included as a character.
CGFloat widthWithFont(std::string_view text, const UIFont& font);

// The lines of the text within the width; a width not above 0 breaks only at
// "\n". An empty text has no lines.
std::vector<std::string> linesWithFontWidth(std::string_view text, const UIFont& font, CGFloat width);

// One line per paragraph, no wrapping.
CGSize sizeWithFont(std::string_view text, const UIFont& font);

// The room the text takes wrapped at size.width (not above 0: no wrapping),
// at most maxLines lines (0: no limit). The height of the size does not limit
// the text. The origin is zero; nothing is rounded.
CGRect boundingRectWithSizeFont(std::string_view text, CGSize size, const UIFont& font, std::size_t maxLines = 0);

}  // namespace NSString
