/*
 * Turns a text element's properties into a read-only text view and sizes the unit to it. The
 * constructor reads the properties, fills in the commands, strips HTML, then measures the text,
 * and in a list adds the mark beside it. It also keeps the height the lines really take, which
 * spaceAfter later uses to decide how far the next unit may move up over this one.
 */
#include "documents/screen/ZuDocumentTextUnit.h"

#include <algorithm>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "documents/screen/internal/ZuDocumentListIndicator.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"
#include "ui/ZuLinkTextView.h"

ZuDocumentTextUnit::ZuDocumentTextUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width)
    : ZuDocumentElementUnit(element, {0, 0, width, 0}, element.visibilityExpressions()) {
  const auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15));
  auto color = context.textColor();
  NSTextAlignment alignment = NSTextAlignment::Left;
  std::string text;
  // Order matters when a code occurs twice: the later property wins. An alignment value that is
  // not understood keeps the one found so far, because that is passed in as the fallback.
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    const std::string& code = property->documentPropertyCode();
    const std::string& value = property->documentPropertyValue();
    if (code == "Text") {
      text = context.getTranslatedElementTextFromTextWithCommands(value);
    } else if (code == "TextAlignment") {
      alignment = ZuDocumentElementText::alignmentOf(value, alignment);
    } else if (code == "TextColor") {
      color = KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(NSString::intValue(value), 1, 1);
    }
  }
  // This comes after the commands are filled in, so markup that a command's value brings along is
  // converted too.
  if (ZuDocumentElementText::isHTML(text)) text = ZuDocumentElementText::plainTextOfHTML(text);
  // In a list the text starts at 26 to leave room for the mark at 15. At a width of 320 the text
  // is 290 wide, or 279 in a list.
  const CGFloat x = context.listMode() ? 26 : 15;
  const CGFloat textWidth = width - x - 15;
  const CGFloat height = ZuDocumentElementText::textHeight(text, *font, textWidth, 25);
  auto textView = ZuDocumentElementText::readOnlyTextView({x, 0, textWidth, height}, text, font, color, alignment, 25);
  textView->setTextContainerInset({0, 0, 0, 0});
  textView->setDataDetectorTypes(ZuDocumentElementText::kTextDataDetectorTypes);
  textView->setDelegate(context.linkTextViewDelegate());
  textView->setLinkTextAttributes(KemColor::linkTextAttributes());
  // Measured once the font, text and insets are set, since they decide the result. It can differ
  // from the unit's height, which counts 25 points a line.
  drawnLinesHeight_ = textView->sizeThatFits({textWidth, 0}).height;
  setHeight(height);
  addSubview(textView);
  const CGFloat fitted = NSString::boundingRectWithSizeFont(text, {textWidth, 0}, *font).width();
  addListIndicatorToView(*this, context, alignment, fitted);
}

CGFloat ZuDocumentTextUnit::spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* next) const {
  // Negative space pulls the next unit up. Before a unit of another type, a height of 25 with 20
  // points drawn gives -5; with 5 drawn, -20 is held at -17; lines as high as the unit or higher
  // give 0.
  constexpr CGFloat kOverlap = -17;
  if (next && next->elementType() == elementType()) return kOverlap;
  // Before another unit, or at the end of its area (which would otherwise
  // end above its last line), only the room below its drawn lines.
  return std::max(kOverlap, std::min<CGFloat>(0, drawnLinesHeight_ - height()));
}

void ZuDocumentTextUnit::addListIndicatorToView(UIView& view, const ZuDocumentUnitContext& context,
                                                NSTextAlignment alignment, CGFloat fittedTextWidth) {
  if (!context.listMode()) return;
  // The mark stands before the text's first line, wherever its alignment puts it.
  const CGFloat width = view.width();
  // For a text 40 wide in a view of 320, a centred mark starts at 140 - 6 = 134 and a
  // right-aligned one at 320 - 40 - 26 = 254. The text view spans 26 to 305, so those texts start
  // near 145.5 and 265, and a mark 6 wide ends about 5 points before them.
  CGFloat bulletX = 15;
  if (alignment == NSTextAlignment::Center) bulletX = (width - fittedTextWidth) * 0.5 - 6;
  if (alignment == NSTextAlignment::Right) bulletX = width - fittedTextWidth - 15 - 11;
  // A list type without a mark gives no indicator, and the text then stands alone.
  if (auto indicator =
          ZuDocumentListIndicator::indicatorWithListTypeXTextColor(context.listModeType(), bulletX, context.textColor())) {
    view.addSubview(indicator);
  }
}
