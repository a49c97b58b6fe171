#pragma once
// ZuEditionRowLabel: a text label of the editions' rows, in the system font
// at a size and colour, bold where asked.
//
//   titleLabel_ = ZuEditionRowLabel::labelWithSizeColorBold(17, KemColor::blackTextColor(), true);

#include <memory>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UILabel;

class ZuEditionRowLabel {
 public:
  ZuEditionRowLabel() = delete;

  static std::shared_ptr<UILabel> labelWithSizeColorBold(CGFloat size, const std::shared_ptr<UIColor>& color,
                                                          bool bold = false);
};
