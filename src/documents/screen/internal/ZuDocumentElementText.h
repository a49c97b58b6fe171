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
#include "platform/uikit/UIDataDetectorTypes.h"

class UIColor;
class UIFont;
class UITextViewDelegate;
class ZuLinkTextView;

namespace ZuDocumentElementText {

// What a document's texts turn into links: phone numbers, web addresses and
// postal addresses.
inline constexpr UIDataDetectorTypes kTextDataDetectorTypes =
    UIDataDetectorTypePhoneNumber | UIDataDetectorTypeLink | UIDataDetectorTypeAddress;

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

// The document's body text ("HelveticaNeue-Light", lines 20 high in a list
// and 25 otherwise) as a read-only text view at x 26 in a list and 10
// otherwise, `maxWidth` less that and 10 wide, as high as its lines; its
// phone numbers and addresses are links whose taps go to `linkDelegate`.
// Without `resetWidth` the view narrows to the text's widest line.
std::shared_ptr<ZuLinkTextView> getTextViewWithStringTextAlignmentMaxWidthResetWidth(
    const std::string& text, NSTextAlignment alignment, CGFloat maxWidth, bool resetWidth,
    const std::shared_ptr<UIColor>& textColor, bool listMode, std::weak_ptr<UITextViewDelegate> linkDelegate);
// The same, as wide as the room.
std::shared_ptr<ZuLinkTextView> getTextViewWithStringTextAlignmentMaxWidth(
    const std::string& text, NSTextAlignment alignment, CGFloat maxWidth, const std::shared_ptr<UIColor>& textColor,
    bool listMode, std::weak_ptr<UITextViewDelegate> linkDelegate);

}  // namespace ZuDocumentElementText
