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
  ZuDocumentSpacerUnit(const ZuDocumentElement& element, CGFloat width);

  CGFloat minimumOriginY() const override { return 8; }
  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return 0; }
};
