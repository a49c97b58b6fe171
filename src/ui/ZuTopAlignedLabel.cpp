/*
 * Measures the text at the label's own width, so the given rectangle matters only without text.
 */
#include "ui/ZuTopAlignedLabel.h"

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

CGRect ZuTopAlignedLabel::drawTextInRect(CGRect rect) const {
  if (text().empty()) return rect;
  const CGSize measured = NSString::boundingRectWithSizeFont(text(), {width(), 0}, *font()).size;
  return {0, 0, std::ceil(width()), std::ceil(measured.height)};
}
