#pragma once
// ZuDocumentUrlUnit: a URL element on a document page: a button titled by
// its "Name" that opens its "Url" (text commands applied to both; "http://"
// put in front of a target without a scheme). A "tel:" target is a
// telephone button 50 points high in the style's button colour, any other a
// link 22 points high; both stand 15 points in from either side and are
// followed by 8 points of room. The web form ("ViewMode" "1") is
// ZuDocumentWebUnit.
//
//   auto link = std::make_shared<ZuDocumentUrlUnit>(*element, *screen, 320);
//
// Main thread only.

#include <string>

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentUrlUnit : public ZuDocumentElementUnit {
 public:
  // The button's taps go to the context's link target.
  // The unit of a URL element: the page itself in a web view for view
  // mode "1" (ZuDocumentWebUnit), else this link row.
  static std::shared_ptr<ZuDocumentElementUnit> addUrlToViewElement(const ZuDocumentElement& element,
                                                                    ZuDocumentUnitContext& context, CGFloat width);
  ZuDocumentUrlUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width);

  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return 8; }

  // The target of the element: its "Url" with text commands applied and
  // "http://" in front when it starts with none of "http://", "https://"
  // and "tel:".
  static std::string targetOfElementContext(const ZuDocumentElement& element, ZuDocumentUnitContext& context);
};
