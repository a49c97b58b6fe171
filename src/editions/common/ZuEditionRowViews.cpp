#include "editions/common/ZuEditionRowViews.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

std::shared_ptr<UILabel> ZuEditionRowViews::labelWithSizeColorBold(CGFloat size, const std::shared_ptr<UIColor>& color,
                                                                  bool bold) {
  auto label = std::make_shared<UILabel>();
  label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  return label;
}

std::shared_ptr<UIImageView> ZuEditionRowViews::imageViewWithImageName(const std::string& name) {
  auto imageView = std::make_shared<UIImageView>();
  imageView->setImageNamed(name);
  return imageView;
}
