#pragma once
// ZuEditionRowViews: the small views of the editions' rows: a text label in
// the system font at a size and colour (bold where asked), and an icon of
// the bundle's artwork.
//
//   titleLabel_ = ZuEditionRowViews::labelWithSizeColorBold(17, KemColor::blackTextColor(), true);
//   arrow_ = ZuEditionRowViews::imageViewWithImageName("IconDocumentListArrow");

#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UIImageView;
class UILabel;

class ZuEditionRowViews {
 public:
  ZuEditionRowViews() = delete;

  static std::shared_ptr<UILabel> labelWithSizeColorBold(CGFloat size, const std::shared_ptr<UIColor>& color,
                                                          bool bold = false);
  static std::shared_ptr<UIImageView> imageViewWithImageName(const std::string& name);
};
