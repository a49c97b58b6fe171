#pragma once
// ZuScreenCheck: what a person must never meet on a screen, beyond the
// layout rules (ZuLayoutCheck): an empty page, a raw strings key, a
// library's or parser's own text, a keyboard with nothing to type into.
// Each check answers its findings one line each, empty when there are none,
// so that an explorer of the app or a test reads:
//
//   window->layoutIfNeeded();
//   EXPECT_EQ(ZuScreenCheck::emptyPages(*window), "");
//
// - emptyPages: nothing a person reads or touches lies in the window below
//   its bars (the status bar, the navigation bars, tab bars and segmented
//   controls shown): a text, a picture, a control other than a bar's. A
//   spinner alone is no content: after the app has settled it turns for
//   nothing.
// - rawKeys: ZuLayoutCheck::rawKeys (a key of the strings table that has a
//   text of its own), and a text shaped like a key the table lacks: one
//   word in CamelCase ("DocumentArchived"), as the code shows when it falls
//   back to a key no bundle defines.
// - libraryTexts: a text that is a library's, a parser's or an exception's
//   own wording ("Premature end of data in tag Message line 1", "Attribute
//   'ruleCode' can not be nil or empty"), which belongs in the device log.
// - keyboardsWithoutField: a window whose keyboard is up while no text field
//   or editable text view shown in it has the focus.

#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

class ZuScreenCheck {
 public:
  static std::string emptyPages(const UIWindow& window);
  static std::string rawKeys(const UIView& root);
  static std::string libraryTexts(const UIView& root);
  static std::string keyboardsWithoutField(const UIWindow& window);

  // Whether the text is one CamelCase word: a capital, then at least one
  // more capital after a small letter, letters and digits only.
  static bool isCamelCaseWord(const std::string& text);
};
