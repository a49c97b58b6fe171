/*
 * Keeps a label's text and style and measures the text in its font. Changes that can alter the
 * measured size, which are text, font and line count, ask for a new layout; a change of colour
 * does not.
 */
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

UILabel::UILabel(CGRect frame) : UIView(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

void UILabel::setText(std::string text) {
  text_ = std::move(text);
  setNeedsLayout();
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
  // Measuring dereferences the font, so it must never be null.
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(17);
  setNeedsLayout();
}

void UILabel::setTextColor(std::shared_ptr<UIColor> color) {
  textColor_ = color ? std::move(color) : UIColor::blackColor();
}

void UILabel::setNumberOfLines(std::size_t lines) {
  numberOfLines_ = lines;
  setNeedsLayout();
}

CGSize UILabel::sizeThatFits(CGSize size) const {
  // A width of 0 means no limit, which keeps a single line from wrapping.
  const CGFloat wrapWidth = numberOfLines_ == 1 ? 0 : size.width;
  const CGSize fitted = NSString::boundingRectWithSizeFont(text_, {wrapWidth, 0}, *font_, numberOfLines_).size;
  // Rounded up, since a frame even a fraction too narrow could wrap or cut the text.
  return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

CGSize UILabel::sizeThatFitsMaxNumberOfLines(CGSize size, std::size_t maxNumberOfLines) const {
  const CGSize fitted = sizeThatFits(size);
  // The cap is not rounded: with a line height of 16.5, two lines allow 33 and three allow 49.5.
  return {fitted.width, std::min(fitted.height, font_->lineHeight() * static_cast<CGFloat>(maxNumberOfLines))};
}

std::string UILabel::debugAttributes() const { return " \"" + text_ + "\"" + UIView::debugAttributes(); }
