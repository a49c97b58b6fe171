#pragma once
// ZuDocumentLineUnit: a line element on a document page: a divider one point
// high across the whole width, followed by 8 points of room.
//
//   auto line = std::make_shared<ZuDocumentLineUnit>(*element, 320);
//
// Main thread only.

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentLineUnit : public ZuDocumentElementUnit {
 public:
  // The line's unit, as the pass over a page's elements adds it.
  static std::shared_ptr<ZuDocumentLineUnit> addLineToViewElement(const ZuDocumentElement& element, CGFloat width) {
    return std::make_shared<ZuDocumentLineUnit>(element, width);
  }
  ZuDocumentLineUnit(const ZuDocumentElement& element, CGFloat width);

  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return 8; }
};
