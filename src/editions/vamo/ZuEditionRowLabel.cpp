#include "editions/vamo/ZuEditionRowLabel.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

std::shared_ptr<UILabel> ZuEditionRowLabel::labelWithSizeColorBold(CGFloat size, const std::shared_ptr<UIColor>& color,
                                                                  bool bold) {
  auto label = std::make_shared<UILabel>();
  label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  return label;
}
