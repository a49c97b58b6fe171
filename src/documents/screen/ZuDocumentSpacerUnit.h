#pragma once
// ZuDocumentSpacerUnit: a spacer element on a document page: empty room as
// high as its "Margin" (8 when absent or empty). A spacer has no rules, so
// it is always shown, and it never stands higher than 8 points down its
// area.
//
//   auto spacer = std::make_shared<ZuDocumentSpacerUnit>(*element, 320);
//
// Main thread only.

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentSpacerUnit : public ZuDocumentElementUnit {
 public:
  // `width` is the page's, even inside a column.
  // The spacer's unit, as the pass over a page's elements adds it.
  static std::shared_ptr<ZuDocumentSpacerUnit> addSpacerToViewElement(const ZuDocumentElement& element, CGFloat width) {
    return std::make_shared<ZuDocumentSpacerUnit>(element, width);
  }
  ZuDocumentSpacerUnit(const ZuDocumentElement& element, CGFloat width);

  CGFloat minimumOriginY() const override { return 8; }
  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return 0; }
};
