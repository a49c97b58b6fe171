/*
 * Draws the line as one coloured subview with the same frame as the unit, and keeps touch handling
 * off that subview.
 */
#include "documents/screen/ZuDocumentLineUnit.h"

#include "documents/ZuDocumentElement.h"
#include "settings/KemColor.h"

ZuDocumentLineUnit::ZuDocumentLineUnit(const ZuDocumentElement& element, CGFloat width)
    : ZuDocumentElementUnit(element, {0, 0, width, 1}, element.visibilityExpressions()) {
  auto line = std::make_shared<UIView>(CGRect{0, 0, width, 1});
  line->setBackgroundColor(KemColor::dividerColor());
  line->setUserInteractionEnabled(false);
  addSubview(line);
}
