/*
 * Turns the text of an element into something the screen can show. HTML is parsed by libxml2 into
 * a tree, which is walked depth first to collect the readable text; the view builders then measure
 * a text, choose its frame and set up a read-only view. The builders take their text as it comes,
 * so a caller with HTML has to convert it first. Measuring and drawing use the same font and line
 * height, which is what makes the frame fit the text.
 */
#include "documents/screen/internal/ZuDocumentElementText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "runtime/NSString.h"
#include "ui/ZuLinkTextView.h"

namespace {

// The names are compared in lower case, which is how libxml2's HTML parser stores them.
bool endsLine(std::string_view name) {
  return name == "p" || name == "br" || name == "li" || name == "div" || name == "h1" || name == "h2" ||
         name == "h3" || name == "h4" || name == "h5" || name == "h6" || name == "tr";
}

// Walks a node and its following siblings, going into each element's children before its line
// break is added. For "<p>a</p><p>b</p>" the text grows from "a" to "a\n", "a\nb" and "a\nb\n".
void appendText(const xmlNode* node, std::string& out) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE) {
      const std::string_view name = reinterpret_cast<const char*>(node->name);
      // Skips the whole subtree, so that code, style rules and the page title do not end up in the
      // text.
      if (name == "script" || name == "style" || name == "head") continue;
      appendText(node->children, out);
      // Adds no break at the start or after another break, so nested blocks such as a paragraph in
      // a list item end with one, and "a<br><br>b" gives "a\nb".
      if (endsLine(name) && !out.empty() && out.back() != '\n') out += '\n';
    }
  }
}

}  // namespace

namespace ZuDocumentElementText {

bool isHTML(const std::string& text) {
  // The runtime's closing tags, and links too.
  return NSString::containsHtmlTags(text) || text.find("</a>") != std::string::npos;
}

std::string plainTextOfHTML(const std::string& html) {
  // The parser takes the length as an int, so a longer text would be cut or turn negative in the
  // cast below.
  if (html.size() > static_cast<std::size_t>(INT_MAX)) return "";
  const int options = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER;
  // The tree is owned here and freed on every return; the text has to be copied out of it before
  // that.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options), &xmlFreeDoc);
  if (!document) return "";
  std::string out;
  appendText(xmlDocGetRootElement(document.get()), out);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

NSTextAlignment alignmentOf(const std::string& value, NSTextAlignment current) {
  if (value == "0") return NSTextAlignment::Left;
  if (value == "1") return NSTextAlignment::Center;
  if (value == "2") return NSTextAlignment::Right;
  return current;
}

// Counts the wrapped lines instead of measuring their drawn height: 3 lines of 25 give 75,
// whatever the font's own line height is.
CGFloat textHeight(const std::string& text, const UIFont& font, CGFloat width, CGFloat lineHeight) {
  const std::size_t lines = std::max<std::size_t>(1, NSString::linesWithFontWidth(text, font, width).size());
  return static_cast<CGFloat>(lines) * lineHeight;
}

std::shared_ptr<ZuLinkTextView> readOnlyTextView(CGRect frame, const std::string& text,
                                                 const std::shared_ptr<UIFont>& font,
                                                 const std::shared_ptr<UIColor>& color, NSTextAlignment alignment,
                                                 CGFloat lineHeight) {
  auto view = std::make_shared<ZuLinkTextView>(frame);
  view->setBackgroundColor(UIColor::clearColor());
  view->setEditable(false);
  view->setScrollEnabled(false);
  view->setUserInteractionEnabled(true);
  view->setFont(font);
  view->setTextColor(color);
  view->setTextAlignment(alignment);
  // The attributed text carries its own font, colour and paragraph style, so they are given again
  // here along with the fixed line height.
  NSAttributes attributes;
  attributes.font = font;
  attributes.foregroundColor = color;
  attributes.paragraphStyle = NSParagraphStyle{lineHeight, lineHeight, alignment};
  view->setAttributedText(NSAttributedString(text, attributes));
  return view;
}

std::shared_ptr<ZuLinkTextView> getTextViewWithStringTextAlignmentMaxWidthResetWidth(
    const std::string& text, NSTextAlignment alignment, CGFloat maxWidth, bool resetWidth,
    const std::shared_ptr<UIColor>& textColor, bool listMode, std::weak_ptr<UITextViewDelegate> linkDelegate) {
  const auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15));
  const CGFloat lineHeight = listMode ? 20 : 25;
  const CGFloat x = listMode ? 26 : 10;
  // Leaves 10 free on the right: a maxWidth of 300 gives 264 in a list (300 - 26 - 10) and 280
  // otherwise.
  const CGFloat textWidth = maxWidth - x - 10;
  const CGFloat height = textHeight(text, *font, textWidth, lineHeight);
  // The height above was counted at the full textWidth. Narrowing stops at the widest line and
  // never goes beyond textWidth.
  const CGFloat width =
      resetWidth ? textWidth : std::min(textWidth, NSString::boundingRectWithSizeFont(text, {textWidth, 0}, *font).width());
  auto textView = readOnlyTextView({x, 0, width, height}, text, font, textColor, alignment, lineHeight);
  // The height is exactly lines times lineHeight, so UIKit's default inset at the top and bottom
  // would push the last line out of the frame.
  textView->setTextContainerInset({0, 0, 0, 0});
  textView->setDataDetectorTypes(kTextDataDetectorTypes);
  // Held weakly by the caller's pointer type, so passing it here does not keep the delegate alive.
  textView->setDelegate(std::move(linkDelegate));
  return textView;
}

std::shared_ptr<ZuLinkTextView> getTextViewWithStringTextAlignmentMaxWidth(
    const std::string& text, NSTextAlignment alignment, CGFloat maxWidth, const std::shared_ptr<UIColor>& textColor,
    bool listMode, std::weak_ptr<UITextViewDelegate> linkDelegate) {
  return getTextViewWithStringTextAlignmentMaxWidthResetWidth(text, alignment, maxWidth, true, textColor, listMode,
                                                              std::move(linkDelegate));
}

}  // namespace ZuDocumentElementText
