#pragma once
// ZuTextLayout: the lines a label shows in its bounds, from the toolkit's own
// measurement (NSString::linesWithFontWidth): as many lines as the label
// allows and its height holds, the last one cut with an ellipsis when text
// is left over, single lines shrunk first when the label adjusts its font.
// The renderer draws these lines; the layout checks call the text cut when
// it is.
//
//   auto layout = ZuTextLayout::ofLabel(*label);
//   layout.lines;     // {"Inbox of the wee…"}
//   layout.cut;       // true

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIFont.h"

class UILabel;

struct ZuTextLayout {
  std::vector<std::string> lines;
  std::shared_ptr<UIFont> font;
  // Text was left out, shortened, or the lines are taller than the room (a
  // single line may be a little taller: see ofText).
  bool cut = false;

  static ZuTextLayout ofLabel(const UILabel& label);
  // The lines of a text in a box of that size; maxLines 0 is no limit.
  static ZuTextLayout ofText(const std::string& text, const std::shared_ptr<UIFont>& font, CGSize box,
                             std::size_t maxLines, NSLineBreakMode mode);

  // The line shortened with "…" where the mode says, to fit the width.
  static std::string truncate(const std::string& line, const UIFont& font, CGFloat width, NSLineBreakMode mode);
};
