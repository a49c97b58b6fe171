/*
 * Builds an alert or sheet from its recorded title, message, actions and fields, and turns one tap
 * into a dismissal followed by the action's handler. Actions and fields are gathered first;
 * loadView then makes the views from them once, so what is added after that gets no view. Layout
 * runs later over the same views, stacking them downwards and rereading the texts and enabled
 * flags. A tap goes from UIAlertButton to choose, which lets a single choice through.
 */
#include "platform/uikit/UIAlertController.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIScreen.h"

namespace {

constexpr CGFloat kAlertWidth = 270;
constexpr CGFloat kSheetMargin = 10;
constexpr CGFloat kPadding = 16;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kFieldHeight = 30;

// A button that chooses its action when tapped.
class UIAlertButton : public UIButton {
 public:
  // The callback must not be empty: touchesEnded calls it unchecked, and an empty std::function
  // throws.
  explicit UIAlertButton(std::function<void()> onTap)
      : UIButton(CGRectZero, UIButtonType::System), onTap_(std::move(onTap)) {}
  void touchesEnded(UITouch& touch) override {
    // Read before the base class handles the touch, so a change of the enabled state made during
    // that call does not alter whether this tap counts.
    const bool enabled = isEnabled();
    UIButton::touchesEnded(touch);
    if (enabled) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitleStyleHandler(std::optional<std::string> title,
                                                                          UIAlertActionStyle style, Handler handler) {
  return std::make_shared<UIAlertAction>(std::move(title), style, std::move(handler));
}

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     UIAlertControllerStyle preferredStyle)
    : message_(std::move(message)), style_(preferredStyle) {
  setTitle(std::move(title));
  setModalPresentationStyle(UIModalPresentationStyle::OverCurrentContext);
}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitleMessagePreferredStyle(
    std::optional<std::string> title, std::optional<std::string> message, UIAlertControllerStyle preferredStyle) {
  return std::make_shared<UIAlertController>(std::move(title), std::move(message), preferredStyle);
}

void UIAlertController::addAction(std::shared_ptr<UIAlertAction> action) {
  if (action) actions_.push_back(std::move(action));
}

void UIAlertController::addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configure) {
  // A sheet drops the request without calling the handler, so textFields stays empty for it.
  if (style_ != UIAlertControllerStyle::Alert) return;
  auto field = std::make_shared<UITextField>();
  field->setBorderStyle(UITextBorderStyle::RoundedRect);
  if (configure) configure(*field);
  textFields_.push_back(field);
}

// Works on a copy, so actions() keeps the order of adding. The partition is stable: Cancel,
// Delete, Keep added to a sheet show as Delete, Keep, Cancel. An alert keeps Cancel where it was
// added.
std::vector<std::shared_ptr<UIAlertAction>> UIAlertController::shownActions() const {
  auto shown = actions_;
  if (style_ == UIAlertControllerStyle::ActionSheet) {
    std::stable_partition(shown.begin(), shown.end(),
                          [](const auto& action) { return action->style() != UIAlertActionStyle::Cancel; });
  }
  return shown;
}

// Loads the view first, since buttons_ is empty before that. Actions match by address, not by
// title, so an equal copy of an action finds nothing and gives null.
std::shared_ptr<UIButton> UIAlertController::buttonForAction(const UIAlertAction& action) {
  loadViewIfNeeded();
  for (auto& [shown, button] : buttons_) {
    if (shown.get() == &action) return button;
  }
  return nullptr;
}

void UIAlertController::loadView() {
  auto root = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
  root->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.4));
  box_ = std::make_shared<UIView>();
  box_->setBackgroundColor(UIColor::whiteColor());
  box_->layer()->setCornerRadius(13);
  root->addSubview(box_);
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
  titleLabel_->setTextAlignment(NSTextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  messageLabel_ = std::make_shared<UILabel>();
  messageLabel_->setFont(UIFont::systemFontOfSize(13));
  messageLabel_->setTextAlignment(NSTextAlignment::Center);
  messageLabel_->setNumberOfLines(0);
  box_->addSubview(titleLabel_);
  box_->addSubview(messageLabel_);
  for (auto& field : textFields_) box_->addSubview(field);
  // The buttons belong to this controller, so a strong pointer in their callbacks would be a cycle
  // that keeps both alive. The controller must be owned by a shared_ptr; otherwise this pointer is
  // empty and taps do nothing.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  for (auto& action : shownActions()) {
    auto button = std::make_shared<UIAlertButton>([weak, action] {
      if (auto self = std::static_pointer_cast<UIAlertController>(weak.lock())) self->choose(action);
    });
    button->setTitleForState(action->title(), UIControlStateNormal);
    if (action->style() == UIAlertActionStyle::Destructive) {
      button->setTitleColorForState(UIColor::redColor(), UIControlStateNormal);
    }
    button->setEnabled(action->isEnabled());
    box_->addSubview(button);
    buttons_.emplace_back(action, button);
  }
  setView(root);
}

// A running y places each row and ends as the height of the box, which is why the box's own frame
// is set last.
void UIAlertController::viewWillLayoutSubviews() {
  const CGRect screen = view()->bounds();
  const CGFloat width = style_ == UIAlertControllerStyle::Alert ? kAlertWidth : screen.width() - 2 * kSheetMargin;
  // Texts are copied at each layout, so a message changed after loading shows once the view is
  // laid out again.
  titleLabel_->setText(title().value_or(""));
  messageLabel_->setText(message_.value_or(""));
  const CGFloat textWidth = width - 2 * kPadding;
  CGFloat y = kPadding;
  for (auto& label : {titleLabel_, messageLabel_}) {
    // An empty label takes no height, though the padding around the labels stays: with neither
    // title nor message the first row starts at 16 + 16 = 32.
    const CGFloat height = label->text().empty() ? 0 : label->sizeThatFits({textWidth, 0}).height;
    label->setFrame({kPadding, y, textWidth, height});
    y += height;
  }
  y += kPadding;
  for (auto& field : textFields_) {
    field->setFrame({kPadding, y, textWidth, kFieldHeight});
    y += kFieldHeight + 8;
  }
  for (auto& [action, button] : buttons_) {
    // An action enabled or disabled after loading reaches its button here, at the next layout.
    button->setEnabled(action->isEnabled());
    button->setFrame({0, y, width, kButtonHeight});
    y += kButtonHeight;
  }
  // Rounded down to whole points: a box 195 high on a 480-point screen starts at 142, not 142.5.
  const CGFloat x = std::floor((screen.width() - width) / 2);
  const CGFloat top = style_ == UIAlertControllerStyle::Alert ? std::floor((screen.height() - y) / 2)
                                                              : screen.height() - kSheetMargin - y;
  box_->setFrame({x, top, width, y});
}

void UIAlertController::choose(const std::shared_ptr<UIAlertAction>& action) {
  // The flag is never reset, so later taps, including those during the dismissal, are ignored and
  // a controller serves one choice.
  if (chosen_) return;
  chosen_ = true;
  // The completion holds the controller strongly, so it lives until the handler has run even if
  // its owner lets go during the dismissal.
  auto self = std::static_pointer_cast<UIAlertController>(shared_from_this());
  dismissViewControllerAnimatedCompletion(true, [self, action] {
    if (action->handler()) action->handler()(*action);
  });
}
