/*
 * Keeps what a bar item shows and turns it into a view when the bar asks. The setters for title,
 * image, tint and enabled state store their value and call updateButton, which copies the whole
 * state to the button and does nothing until barView has made one. A tap travels back from the
 * button through a weak pointer to performAction. An item with a custom view shows that view and
 * makes no button.
 */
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
  // updateButton prefers a name over an image, so a name left from setImageNamed would hide the
  // new picture.
  imageName_.clear();
  updateButton();
}

void UIBarButtonItem::setImageNamed(std::string name) {
  // The lookup has to come before the next line, which moves the name away.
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
    // Read before the base class handles the touch, so the tap is judged by the state it found.
    // performAction then checks the item's own state as well.
    const bool wasEnabled = isEnabled();
    UIButton::touchesEnded(touch);
    // The locked pointer keeps the item alive until its action returns, even if the action lets go
    // of the bar's item.
    if (auto item = item_.lock(); item && wasEnabled) item->performAction();
  }

 private:
  std::weak_ptr<UIBarButtonItem> item_;
};

}  // namespace

std::shared_ptr<UIView> UIBarButtonItem::barView() {
  if (customView_) return customView_;
  if (!button_) {
    // The weak pointer is empty unless a shared pointer owns the item, and a tap would then do
    // nothing.
    button_ = std::make_shared<UIBarItemButton>(weak_from_this());
    // Must follow the assignment, as updateButton returns at once without a button.
    updateButton();
  }
  return button_;
}

void UIBarButtonItem::updateButton() {
  if (!button_) return;
  button_->setTitleForState(title_, UIControlStateNormal);
  // A bar draws an item's picture by its shape in the bar's tint, as the
  // platform does, unless the picture asks to keep its own colours.
  if (imageName_.empty()) {
    // Only the automatic mode is turned into a template. A picture with an explicit mode passes
    // unchanged, and so does an empty pointer, which clears the button's image.
    const bool automatic = image_ && image_->renderingMode() == UIImageRenderingMode::Automatic;
    button_->setImageForState(automatic ? image_->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate) : image_,
                              UIControlStateNormal);
  } else {
    button_->setImageNamedForState(imageName_, UIControlStateNormal, UIImageRenderingMode::AlwaysTemplate);
  }
  button_->setTintColor(tintColor_);
  button_->setEnabled(enabled_);
  // Comes last, since the button starts with an empty frame and its fitting size depends on the
  // title and image set above.
  button_->sizeToFit();
}
