#pragma once
// ZuDocumentTextUnit: a text element on a document page: its "Text" (text
// commands applied; HTML shown as its plain text), aligned by
// "TextAlignment" and coloured by "TextColor", in a read-only text view 15
// points in from both sides (26 from the left in a list), 25 points a line;
// its links are drawn underlined in the app's button colour.
// The unit overlaps the next text by 17 points; any other unit it overlaps
// only as far as the room below the lines the text draws, so that a button
// or a map that paints from its top edge never covers the last line.
//
//   auto text = std::make_shared<ZuDocumentTextUnit>(*element, *screen, 320);
//
// Main thread only.

#include "documents/screen/ZuDocumentElementUnit.h"
#include "platform/uikit/NSTextAlignment.h"

class ZuDocumentTextUnit : public ZuDocumentElementUnit {
 public:
  // The text's unit, as the pass over a page's elements adds it.
  static std::shared_ptr<ZuDocumentTextUnit> addTextToViewElement(const ZuDocumentElement& element,
                                                                  ZuDocumentUnitContext& context, CGFloat width) {
    return std::make_shared<ZuDocumentTextUnit>(element, context, width);
  }
  ZuDocumentTextUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override;

 private:
  // While a list is open, draws its mark into the text's row, before the
  // text's first line (of that fitted width) as its alignment places it.
  static void addListIndicatorToView(UIView& view, const ZuDocumentUnitContext& context, NSTextAlignment alignment,
                                     CGFloat fittedTextWidth);

  // The height the text view's lines take when drawn.
  CGFloat drawnLinesHeight_ = 0;
};
