#pragma once
// ZuLetterBoxes: where the letters of a view's text are drawn, placed as
// the renderer places them: the layout checks judge a text by its letters,
// not by the spacing and padding around them, which neighbours may share.

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/internal/ZuTextLayout.h"
#include "platform/uikit/internal/ZuViewWalk.h"

class ZuLetterBoxes {
 public:
  // The box a text view's lines fill, as wide as its widest line, in the
  // coordinates of `frame`; each check that reads a text view's letters
  // lays them out here.
  static CGRect textViewLines(const UITextView& view, CGRect frame);
  // The rows those lines take across the text container, in its
  // superview's coordinates.
  static CGRect textViewLetters(const UITextView& view, CGRect frame);
  // The box a layout's lines fill within `box`: top-aligned or centred.
  static CGRect linesIn(CGRect box, const ZuTextLayout& layout, NSTextAlignment alignment, bool top);
  // The box a label's letters fill, in its superview's coordinates.
  static CGRect labelLetters(const UILabel& label, CGRect frame);
  // Where a step's text is drawn, in the root's coordinates, within its
  // clip; empty for a view that draws no text.
  static CGRect drawnText(const ZuViewWalk::Step& step);
};
