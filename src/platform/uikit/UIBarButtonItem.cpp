#include "platform/uikit/UIBarButtonItem.h"

#include "platform/uikit/UIButton.h"

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView) : customView_(std::move(customView)) {}

UIBarButtonItem::UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style)
    : title_(std::move(title)), style_(style) {}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style)
    : image_(std::move(image)), style_(style) {}

void UIBarButtonItem::performAction() {
  if (enabled_ && action_) action_();
}

void UIBarButtonItem::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  updateButton();
}

void UIBarButtonItem::setImage(std::shared_ptr<UIImage> image) {
  image_ = std::move(image);
  imageName_.clear();
  updateButton();
}

void UIBarButtonItem::setImageNamed(std::string name) {
  image_ = UIImage::imageNamed(name);
  imageName_ = std::move(name);
  updateButton();
}

void UIBarButtonItem::setTintColor(std::shared_ptr<UIColor> color) {
  tintColor_ = std::move(color);
  if (customView_) customView_->setTintColor(tintColor_);
  updateButton();
}

void UIBarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  updateButton();
}

namespace {

// A button that performs the item's action when tapped. It holds the item
// weakly, as the item owns it.
class UIBarItemButton : public UIButton {
 public:
  explicit UIBarItemButton(std::weak_ptr<UIBarButtonItem> item)
      : UIButton(CGRectZero, UIButtonType::System), item_(std::move(item)) {}
  void touchesEnded(UITouch& touch) override {
    const bool wasEnabled = isEnabled();
    UIButton::touchesEnded(touch);
    if (auto item = item_.lock(); item && wasEnabled) item->performAction();
  }

 private:
  std::weak_ptr<UIBarButtonItem> item_;
};

}  // namespace

std::shared_ptr<UIView> UIBarButtonItem::barView() {
  if (customView_) return customView_;
  if (!button_) {
    button_ = std::make_shared<UIBarItemButton>(weak_from_this());
    updateButton();
  }
  return button_;
}

void UIBarButtonItem::updateButton() {
  if (!button_) return;
  button_->setTitleForState(title_, UIControlStateNormal);
  if (imageName_.empty()) {
    button_->setImageForState(image_, UIControlStateNormal);
  } else {
    button_->setImageNamedForState(imageName_, UIControlStateNormal);
  }
  button_->setTintColor(tintColor_);
  button_->setEnabled(enabled_);
  button_->sizeToFit();
}
