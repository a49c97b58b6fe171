/*
 * Keeps a spinner's state: a square size fixed by style, a colour and whether it is animating.
 * Both constructors leave it hidden and deaf to touches; startAnimating reveals it, and
 * stopAnimating hides it again only when hidesWhenStopped_ is set.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

namespace {

CGFloat sideOf(UIActivityIndicatorViewStyle style) {
  return style == UIActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}

}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{0, 0, sideOf(style), sideOf(style)}), style_(style) {
  setHidden(true);
  setUserInteractionEnabled(false);
}

UIActivityIndicatorView::UIActivityIndicatorView(CGRect frame)
    : UIView(frame), style_(UIActivityIndicatorViewStyle::Gray) {
  setHidden(true);
  setUserInteractionEnabled(false);
}

std::shared_ptr<UIColor> UIActivityIndicatorView::color() const {
  // A colour set explicitly wins over the style's own.
  if (color_) return color_;
  return style_ == UIActivityIndicatorViewStyle::Gray ? UIColor::grayColor() : UIColor::whiteColor();
}

void UIActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // Hides a stopped spinner at once; passing false does not reveal one already hidden.
  if (hides && !animating_) setHidden(true);
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize /*size*/) const { return {sideOf(style_), sideOf(style_)}; }
