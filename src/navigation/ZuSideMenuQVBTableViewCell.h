#pragma once
// ZuSideMenuQVBTableViewCell: the coloured-bar row of the side menu: a bar
// 4 points wide at the leading edge in the row's colour, which also tints
// the icon (x 30), and a black title from x 96. Selected with a foreground
// colour, the bar widens to 8 points.
//
//   auto cell = std::make_shared<ZuSideMenuQVBTableViewCell>("Home", ZuValue("IconMenuHome"), iconColor,
//                                                             "HelveticaNeue-Medium", UIColor::colorFromHex("b5001c"));
//
// Main loop only.

#include "navigation/ZuSideMenuTableViewCell.h"

class ZuSideMenuQVBTableViewCell : public ZuSideMenuTableViewCell {
 public:
  // The icon colour is kept but the bar colour tints the icon.
  ZuSideMenuQVBTableViewCell(const std::string& title, const ZuValue& iconValue, std::shared_ptr<UIColor> iconColor,
                             const std::string& fontName, std::shared_ptr<UIColor> qvbColor);

  const std::shared_ptr<UIView>& line() const { return line_; }
  const std::shared_ptr<UIColor>& qvbColor() const { return qvbColor_; }
  const std::shared_ptr<UIColor>& iconColor() const { return iconColor_; }

  // The background only; the bar is 8 points wide with a front colour, 4 without.
  void setCellColorFrontColor(const std::shared_ptr<UIColor>& color,
                              const std::shared_ptr<UIColor>& frontColor) override;

 private:
  std::shared_ptr<UIView> line_;
  std::shared_ptr<UIColor> qvbColor_;
  std::shared_ptr<UIColor> iconColor_;
};
