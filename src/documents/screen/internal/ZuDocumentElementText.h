#pragma once
// ZuDocumentElementText: how the document screen reads and shows the text of
// header and text elements: a text that closes one of the common HTML tags
// is HTML, shown as its plain text (the screen lays its own font and colour
// over it), in a read-only text view whose lines are all equally high.
//
//   ZuDocumentElementText::isHTML("<b>Hi</b>");              // true
//   ZuDocumentElementText::plainTextOfHTML("<p>a</p><p>b</p>"); // "a\nb"

#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/NSTextAlignment.h"

class UIColor;
class UIFont;
class ZuLinkTextView;

namespace ZuDocumentElementText {

// Whether the text holds one of the closing tags that mark HTML.
bool isHTML(const std::string& text);
// The text a person reads: tags dropped, entities resolved, a line break
// after each paragraph, heading, list item, division and <br>. Malformed
// HTML gives what the parser could read; nothing is fetched.
std::string plainTextOfHTML(const std::string& html);
// The alignment of "0", "1" and "2"; any other value keeps the current one.
NSTextAlignment alignmentOf(const std::string& value, NSTextAlignment current);
// The room a text takes at that width, every line `lineHeight` high; an
// empty text still takes one line.
CGFloat textHeight(const std::string& text, const UIFont& font, CGFloat width, CGFloat lineHeight);
// A clear, read-only text view that does not scroll and whose links can be
// tapped, every line `lineHeight` high.
std::shared_ptr<ZuLinkTextView> readOnlyTextView(CGRect frame, const std::string& text,
                                                 const std::shared_ptr<UIFont>& font,
                                                 const std::shared_ptr<UIColor>& color, NSTextAlignment alignment,
                                                 CGFloat lineHeight);

}  // namespace ZuDocumentElementText
