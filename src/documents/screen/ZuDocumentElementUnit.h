#pragma once
// ZuDocumentElementUnit: the layout unit of one display element of a
// document page. Each kind of element has its own class, which builds the
// element's view into the unit for the width it is given, takes the view's
// height and says how the screen's stacking spaces it. The screen only
// picks the class (unitWithElementContextWidth), collects the units of a
// page and stacks the shown ones.
//
//   auto unit = ZuDocumentElementUnit::unitWithElementContextWidth(*element, *screen, page->width());
//   if (unit) units.push_back(unit);   // none for an element that shows nothing
//   ...
//   y = std::max(y, unit->minimumOriginY());
//   unit->setOriginY(y);
//   y += unit->height() + unit->spaceAfter(firstOfArea, next);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/screen/ZuDocumentTopicSubview.h"

class ZuDocumentElement;
class ZuDocumentUnitContext;

class ZuDocumentElementUnit : public ZuDocumentTopicSubview {
 public:
  // The unit of the element's kind for an area `width` wide, built at
  // y 0; none for a kind that is not drawn and for an element that shows
  // nothing.
  static std::shared_ptr<ZuDocumentElementUnit> unitWithElementContextWidth(const ZuDocumentElement& element,
                                                                            ZuDocumentUnitContext& context,
                                                                            CGFloat width);

  // Every kind states its own room after it.
  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override = 0;

 protected:
  // A unit of the element's kind and location that is not an input, shown
  // by `visibilityExpressions`.
  ZuDocumentElementUnit(const ZuDocumentElement& element, CGRect frame, Expressions visibilityExpressions);
  // A unit of the element's kind and location for the input of that kind
  // and property code, shown by the element's rules.
  ZuDocumentElementUnit(const ZuDocumentElement& element, CGRect frame, std::int32_t propertyType,
                        std::string inputPropertyCode);
};
