#include "platform/uikit/UINavigationBar.h"

#include <cmath>

#include "platform/foundation/ZuEnvironment.h"

namespace {

constexpr CGFloat kMargin = 8;

// A button that runs the bar's onBack when tapped.
class UIBackButton : public UIButton {
 public:
  explicit UIBackButton(UINavigationBar* bar) : UIButton(CGRectZero, UIButtonType::System), bar_(bar) {}
  void touchesEnded(UITouch& touch) override {
    UIButton::touchesEnded(touch);
    // The bar owns this button, so it outlives every touch on it.
    if (bar_->onBack) bar_->onBack();
  }

 private:
  UINavigationBar* bar_;
};

}  // namespace

UINavigationBar::UINavigationBar(CGRect frame)
    : UIView(frame), backButton_(std::make_shared<UIBackButton>(this)), titleLabel_(std::make_shared<UILabel>()) {}

std::shared_ptr<UINavigationBar> UINavigationBar::appearance() {
  return ZuEnvironment::current()->slot<UINavigationBar>().getOrMake([] { return std::make_shared<UINavigationBar>(); });
}

void UINavigationBar::didMoveToWindow() {
  if (applyAppearance()) setNeedsLayout();
}

bool UINavigationBar::applyAppearance() {
  auto look = window() ? appearance() : nullptr;
  if (!look || look.get() == this) return false;
  // The navigation controller's own mask for its bar is no setting of the app.
  if (look->autoresizingMask() != UIViewAutoresizingNone) setAutoresizingMask(look->autoresizingMask());
  if (!ownTintColor() && look->ownTintColor()) setTintColor(look->ownTintColor());
  bool changed = false;
  auto fill = [&changed](auto& mine, const auto& theirs) {
    if (mine || !theirs) return;
    mine = theirs;
    changed = true;
  };
  fill(barTintColor_, look->barTintColor_);
  fill(titleTextAttributes_.foregroundColor, look->titleTextAttributes_.foregroundColor);
  fill(titleTextAttributes_.font, look->titleTextAttributes_.font);
  return changed;
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items) {
  items_ = std::move(items);
  for (auto& item : items_) item->setBar(weak_from_this());
  setNeedsLayout();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void UINavigationBar::setTitleTextAttributes(UITextAttributes attributes) {
  titleTextAttributes_ = std::move(attributes);
  setNeedsLayout();
}

void UINavigationBar::setBackgroundImageForBarPositionBarMetrics(std::shared_ptr<UIImage> image, UIBarPosition position,
                                                                 UIBarMetrics metrics) {
  backgroundImages_[{position, metrics}] = std::move(image);
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImageForBarPositionBarMetrics(UIBarPosition position,
                                                                                  UIBarMetrics metrics) const {
  auto it = backgroundImages_.find({position, metrics});
  return it == backgroundImages_.end() ? nullptr : it->second;
}

bool UINavigationBar::showsBackButton() const {
  auto top = topItem();
  return backItem() && !top->hidesBackButton() && top->leftBarButtonItems().empty();
}

void UINavigationBar::layoutSubviews() {
  // A window made before the app set the look shows its bars with it too.
  applyAppearance();
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews())) subview->removeFromSuperview();
  auto top = topItem();
  if (!top) return;
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  auto place = [&](const std::shared_ptr<UIView>& view, CGFloat x) {
    const CGSize size = view->frame().size;
    view->setFrame({x, std::floor((height - size.height) / 2), size.width, size.height});
    addSubview(view);
  };

  CGFloat x = kMargin;
  if (showsBackButton()) {
    auto back = backItem();
    std::optional<std::string> title;
    if (back->backBarButtonItem()) title = back->backBarButtonItem()->title();
    if (!title) title = back->title();
    backButton_->setTitleForState(title.value_or("Back"), UIControlStateNormal);
    backButton_->sizeToFit();
    place(backButton_, x);
    x += backButton_->frame().width() + kMargin;
  }
  for (auto& item : top->leftBarButtonItems()) {
    auto view = item->barView();
    place(view, x);
    x += view->frame().width() + kMargin;
  }
  CGFloat right = width - kMargin;
  for (auto& item : top->rightBarButtonItems()) {
    auto view = item->barView();
    right -= view->frame().width();
    place(view, right);
    right -= kMargin;
  }

  std::shared_ptr<UIView> title = top->titleView();
  if (!title) {
    titleLabel_->setText(top->title().value_or(""));
    titleLabel_->setFont(titleTextAttributes_.font ? titleTextAttributes_.font : UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(titleTextAttributes_.foregroundColor);
    titleLabel_->sizeToFit();
    title = titleLabel_;
  }
  place(title, std::floor((width - title->frame().width()) / 2));
}
