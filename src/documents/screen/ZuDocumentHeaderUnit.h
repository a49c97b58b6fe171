#pragma once
// ZuDocumentHeaderUnit: a header element on a document page: its "Name"
// (text commands applied) in the style of its "HeaderLevel", aligned by
// "HeaderAlignment" and coloured by "HeaderTextColor", in a read-only text
// view 15 points in from the left. The unit is as high as the text's lines
// and overlaps the next unit by 10 points.
//
//   auto header = std::make_shared<ZuDocumentHeaderUnit>(*element, *screen, 320);
//
// Main thread only.

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentHeaderUnit : public ZuDocumentElementUnit {
 public:
  // The header's unit, as the pass over a page's elements adds it.
  static std::shared_ptr<ZuDocumentHeaderUnit> addHeaderToViewElement(const ZuDocumentElement& element,
                                                                      ZuDocumentUnitContext& context, CGFloat width) {
    return std::make_shared<ZuDocumentHeaderUnit>(element, context, width);
  }
  ZuDocumentHeaderUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width);

  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return -10; }
};
