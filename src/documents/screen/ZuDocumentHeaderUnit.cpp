/*
 * Lays out a header element as a read-only text view and sizes the unit to fit it. One pass over
 * the element's properties gathers text, alignment, colour and level into local values that start
 * from defaults. The text is then measured with the resulting font and width, and the height found
 * is given to both the text view and the unit, which starts at height 0.
 */
#include "documents/screen/ZuDocumentHeaderUnit.h"

#include <cmath>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"
#include "ui/ZuLinkTextView.h"

ZuDocumentHeaderUnit::ZuDocumentHeaderUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context,
                                           CGFloat width)
    : ZuDocumentElementUnit(element, {0, 0, width, 0}, element.visibilityExpressions()) {
  // These defaults match level 3, so a header without a level, or with one outside 1 to 4, looks
  // like that level.
  std::string fontName = "HelveticaNeue-Medium";
  CGFloat fontSize = ZuDocumentIdiom::tabletOr(19, 15);
  CGFloat lineHeight = 25;
  NSTextAlignment alignment = NSTextAlignment::Left;
  UIDataDetectorTypes detectors = UIDataDetectorTypeNone;
  auto color = context.textColor();
  std::string text;
  std::string infoText;
  // Properties take effect in the order the element holds them, and a later one of the same code
  // replaces the earlier.
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    const std::string& code = property->documentPropertyCode();
    const std::string& value = property->documentPropertyValue();
    if (code == "Name") {
      text = context.getTranslatedElementTextFromTextWithCommands(value);
      infoText = property->documentPropertyInfoText();
    } else if (code == "HeaderAlignment") {
      alignment = ZuDocumentElementText::alignmentOf(value, alignment);
    } else if (code == "HeaderTextColor") {
      color = KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(NSString::intValue(value), 0, 1);
    } else if (code == "HeaderLevel") {
      switch (NSString::intValue(value)) {
        case 1:
          fontName = "HelveticaNeue-Medium", fontSize = ZuDocumentIdiom::tabletOr(24, 20), lineHeight = 25;
          break;
        case 2:
          fontName = "HelveticaNeue-Medium", fontSize = ZuDocumentIdiom::tabletOr(20, 16), lineHeight = 25;
          break;
        case 3:
          fontName = "HelveticaNeue-Medium", fontSize = ZuDocumentIdiom::tabletOr(19, 15), lineHeight = 25;
          break;
        case 4:
          fontName = "HelveticaNeue-Italic", fontSize = ZuDocumentIdiom::tabletOr(16, 12), lineHeight = 18;
          detectors = ZuDocumentElementText::kTextDataDetectorTypes;
          // Grey replaces only black, and only the colour known at this point: another colour set
          // earlier stays, and a "HeaderTextColor" that follows the level replaces the grey.
          if (color && color->isEqual(*UIColor::blackColor())) color = KemColor::lightGrayTextColor();
          break;
        default:
          break;
      }
    }
  }
  // Leaves 15 points on each side: 290 of 320, or 255 when there is an info text.
  CGFloat textWidth = width - 30;
  if (!infoText.empty()) {
    // The info button comes with the input half; its room is kept.
    textWidth -= 35;
  }
  const auto font = UIFont::fontWithNameSize(fontName, fontSize);
  auto textView =
      ZuDocumentElementText::readOnlyTextView({15, 0, textWidth, 0}, text, font, color, alignment, lineHeight);
  textView->setDataDetectorTypes(detectors);
  textView->setDelegate(context.linkTextViewDelegate());
  // Read before the side insets are cleared, because the top and bottom values are also needed for
  // the height.
  const UIEdgeInsets insets = textView->textContainerInset();
  textView->setTextContainerInset({insets.top, 0, insets.bottom, 0});
  textView->setContentInsetLeft(-5);
  // Rounded up so that a fraction of a point does not cut off the last line: 50.2 of text with
  // insets of 8 and 8 gives 67.
  const CGFloat height =
      std::ceil(ZuDocumentElementText::textHeight(text, *font, textWidth, lineHeight) + insets.top + insets.bottom);
  textView->setHeight(height);
  setHeight(height);
  addSubview(textView);
}
