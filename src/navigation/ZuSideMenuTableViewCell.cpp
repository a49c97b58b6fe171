/*
 * Supplies the building blocks that row styles assemble in their constructors: decoding an icon
 * value, placing the title and placing the icon. Both views go into the content view, and
 * selection colouring later finds them there by their type, so labels and images that a row style
 * adds directly to it are recoloured too.
 */
#include "navigation/ZuSideMenuTableViewCell.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePNG.h"

namespace {

constexpr CGFloat kSideMenuRowHeight = 50;
constexpr CGFloat kSideMenuIconSize = 22;

// The presence of the key decides, not its value: even false keeps the icons' colours.
bool keepsIconColours() {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuStandardIconColor").has_value();
}

}  // namespace

ZuSideMenuTableViewCell::ZuSideMenuTableViewCell() : UITableViewCell(UITableViewCellStyle::Default, "DefaultCell") {
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyle::None);
}

std::shared_ptr<UIImage> ZuSideMenuTableViewCell::iconImage(const ZuValue& iconValue) {
  if (const auto* name = iconValue.getIf<std::string>()) return name->empty() ? nullptr : UIImage::imageNamed(*name);
  if (const auto* data = iconValue.getIf<Bytes>()) {
    if (data->empty()) return nullptr;
    // PNG is tried first, and data that does not decode as PNG is then read as JPEG.
    auto image = UIImageWithPNGData(*data, 1);
    return image ? image : UIImageWithJPEGData(*data);
  }
  return nullptr;
}

void ZuSideMenuTableViewCell::addTitleLabel(const std::string& title, const std::string& fontName, CGFloat x,
                                            CGFloat width, const std::shared_ptr<UIColor>& color) {
  titleLabel_ = std::make_shared<UILabel>(CGRect{x, 0, width, kSideMenuRowHeight});
  titleLabel_->setText(title);
  titleLabel_->setTextColor(color);
  titleLabel_->setFont(UIFont::fontWithNameSize(fontName, 14));
  // Zero means no limit on lines. sizeToFit may narrow the label to its text, and the height then
  // goes back to 50 so that the text stays vertically centred in the row.
  titleLabel_->setNumberOfLines(0);
  titleLabel_->sizeToFit();
  titleLabel_->setFrame({titleLabel_->frame().origin.x, 0, titleLabel_->frame().size.width, kSideMenuRowHeight});
  contentView()->addSubview(titleLabel_);
}

void ZuSideMenuTableViewCell::addIcon(const std::shared_ptr<UIImage>& image, CGFloat x, CGFloat y,
                                      const std::shared_ptr<UIColor>& tint) {
  if (!image) return;
  // UIKit applies a tint to template images, so without this mode the tint colour would have no
  // effect.
  auto icon = std::make_shared<UIImageView>(tint ? image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate)
                                                 : image);
  if (tint) icon->setTintColor(tint);
  icon->setFrame({x, y, kSideMenuIconSize, kSideMenuIconSize});
  contentView()->addSubview(icon);
}

void ZuSideMenuTableViewCell::setCellColorFrontColor(const std::shared_ptr<UIColor>& color,
                                                     const std::shared_ptr<UIColor>& frontColor) {
  setBackgroundColor(color);
  contentView()->setBackgroundColor(color);
  // Without a front colour the texts and icons keep what the last call gave them; clearing the
  // background does not restore earlier colours.
  if (!frontColor) return;
  const bool keepIcons = keepsIconColours();
  for (const auto& subview : contentView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(subview)) label->setTextColor(frontColor);
    if (auto image = std::dynamic_pointer_cast<UIImageView>(subview); image && !keepIcons) image->setTintColor(frontColor);
  }
}
