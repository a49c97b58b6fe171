#pragma once
// ZuCardView: a view drawn as a card: corners rounded by 3 points and a soft
// shadow below, applied again on every layout so the shadow follows the size.
//
//   auto card = std::make_shared<ZuCardView>(CGRect{10, 10, 300, 120});
//   card->layoutIfNeeded();    // card->layer()->shadowPath() fits the bounds

#include "platform/uikit/UIView.h"

class ZuCardView : public UIView {
 public:
  using UIView::UIView;

  void layoutSubviews() override;
};
