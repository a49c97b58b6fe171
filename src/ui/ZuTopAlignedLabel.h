#pragma once
// ZuTopAlignedLabel: a label whose text starts at its top instead of being
// centred down its height, for lists whose rows are taller than their text.

#include "platform/uikit/UILabel.h"

class ZuTopAlignedLabel : public UILabel {
 public:
  using UILabel::UILabel;

  // Without text, the rectangle as given; otherwise the text's measured
  // height for the label's width, from the top: (0, 0, width, height), both
  // rounded up.
  CGRect drawTextInRect(CGRect rect) const override;
};
