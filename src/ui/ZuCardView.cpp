/*
 * Styles the view's layer as a rounded card with a shadow whenever it is laid out.
 */
#include "ui/ZuCardView.h"

void ZuCardView::layoutSubviews() {
  constexpr CGFloat kCornerRadius = 3;
  CALayer& card = *layer();
  card.setCornerRadius(kCornerRadius);
  // Masking to the bounds would cut off the shadow.
  card.setMasksToBounds(false);
  card.setShadowColor(UIColor::blackColor());
  card.setShadowOffset({0, 1});
  card.setShadowOpacity(0.1F);
  card.setShadowPath(UIBezierPath::bezierPathWithRoundedRectCornerRadius(bounds(), kCornerRadius));
}
