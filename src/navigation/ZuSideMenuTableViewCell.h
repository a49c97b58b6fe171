#pragma once
// ZuSideMenuTableViewCell: the base of the side menu's row cells: a title
// label that the row style creates, the colour its texts fall back to, and
// the selection colouring (setCellColor) that the menu applies when it
// highlights a row.
//
//   cell->setCellColorFrontColor(selectedBackground, selectedForeground);
//   cell->setCellColor(UIColor::clearColor());   // back to normal, texts unchanged
//
// Main loop only.

#include <memory>
#include <string>

#include "platform/foundation/ZuValue.h"
#include "platform/uikit/UITableViewCell.h"

class ZuSideMenuTableViewCell : public UITableViewCell {
 public:
  ZuSideMenuTableViewCell();

  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIColor>& defaultColor() const { return defaultColor_; }
  const std::shared_ptr<UIColor>& rowTintColor() const { return rowTintColor_; }

  void setCellColor(const std::shared_ptr<UIColor>& color) { setCellColorFrontColor(color, nullptr); }
  // The background of the cell and its content; with a front colour also the
  // text colour of the content's labels and, unless "SideMenuStandardIconColor"
  // is configured, the tint of its images.
  virtual void setCellColorFrontColor(const std::shared_ptr<UIColor>& color,
                                      const std::shared_ptr<UIColor>& frontColor);

  // The image an icon value names (text) or holds (image data); empty for ""
  // and anything else.
  static std::shared_ptr<UIImage> iconImage(const ZuValue& iconValue);

 protected:
  // The title label at x, as wide as given, 50 high, wrapping in the row.
  void addTitleLabel(const std::string& title, const std::string& fontName, CGFloat x, CGFloat width,
                     const std::shared_ptr<UIColor>& color);
  // The icon, 22 by 22, as a template tinted `tint` unless `tint` is empty.
  void addIcon(const std::shared_ptr<UIImage>& image, CGFloat x, CGFloat y, const std::shared_ptr<UIColor>& tint);

  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIColor> defaultColor_;
  std::shared_ptr<UIColor> rowTintColor_;
};
