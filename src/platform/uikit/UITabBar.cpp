/*
 * The items, their buttons and their badge labels sit in three vectors that share one index.
 * setItems rebuilds the buttons and badges, updateItems copies the items' current state into them,
 * and layoutSubviews places them. A tap travels the other way: the button's position becomes an
 * index for onSelectItem, and the highlight moves once the owner calls setSelectedIndex.
 */
#include "platform/uikit/UITabBar.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kBadgeHeight = 18;
constexpr CGFloat kBadgeTop = 2;
constexpr CGFloat kImageGap = 2;
// How much of its bar tint a translucent bar paints.
constexpr CGFloat kTranslucentAlpha = 0.9;

}  // namespace

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
  // The old views must leave the bar before the vectors are cleared, or they would stay on screen
  // with nothing here left to reach them.
  for (auto& button : buttons_) button->removeFromSuperview();
  for (auto& badge : badges_) badge->removeFromSuperview();
  buttons_.clear();
  badges_.clear();
  items_ = std::move(items);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(11));
    // shared_from_this() needs the bar to be owned by a shared_ptr already, so items cannot be set
    // from a constructor.
    button->addTargetActionForControlEvents(std::static_pointer_cast<UITabBar>(shared_from_this()),
                                            &UITabBar::buttonTapped, UIControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
    auto badge = std::make_shared<UILabel>();
    badge->setFont(UIFont::systemFontOfSize(11));
    badge->setTextAlignment(NSTextAlignment::Center);
    badge->setTextColor(UIColor::whiteColor());
    // Half the height of 18 gives a radius of 9, which makes the ends fully round.
    badge->layer()->setCornerRadius(kBadgeHeight / 2);
    badge->setClipsToBounds(true);
    addSubview(badge);
    badges_.push_back(badge);
  }
  // Keeps the selection within the new items: index 3 with two items becomes 1. The empty case is
  // handled apart because size() - 1 would wrap around to a huge unsigned number.
  selectedIndex_ = std::min(selectedIndex_, items_.empty() ? 0 : items_.size() - 1);
  updateItems();
}

void UITabBar::updateItems() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& item = *items_[i];
    const bool selected = i == selectedIndex_;
    auto& button = buttons_[i];
    button->setTitleForState(item.title, UIControlStateNormal);
    button->setTitleColorForState(
        selected ? tintColor() : unselectedItemTintColor_ ? unselectedItemTintColor_ : UIColor::grayColor(),
        UIControlStateNormal);
    // A selected tab without an image of its own for that state keeps the normal one.
    button->setImageForState(selected && item.selectedImage ? item.selectedImage : item.image, UIControlStateNormal);
    button->setSelected(selected);
    auto& badge = badges_[i];
    badge->setText(item.badgeValue.value_or(""));
    badge->setBackgroundColor(item.badgeColor ? item.badgeColor : UIColor::redColor());
    // An empty badge text hides the badge just as a missing one does.
    badge->setHidden(!item.badgeValue || item.badgeValue->empty());
  }
  setNeedsLayout();
}

void UITabBar::setSelectedIndex(std::size_t index) {
  selectedIndex_ = index;
  updateItems();
}

void UITabBar::setBarTintColor(std::shared_ptr<UIColor> color) {
  barTintColor_ = std::move(color);
  showBarTint();
}

void UITabBar::setUnselectedItemTintColor(std::shared_ptr<UIColor> color) {
  unselectedItemTintColor_ = std::move(color);
  updateItems();
}

void UITabBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  showBarTint();
}

void UITabBar::showBarTint() {
  if (!barTintColor_) return setBackgroundColor(nullptr);
  // The factor multiplies the tint's own alpha, so 0.5 becomes 0.45. barTintColor_ itself stays
  // unchanged, so repeated switching does not fade it further.
  setBackgroundColor(translucent_ ? barTintColor_->colorWithAlphaComponent(barTintColor_->alpha() * kTranslucentAlpha)
                                  : barTintColor_);
}

void UITabBar::buttonTapped(UIButton& button) {
  // The button's place in the vector is its item's index; a button no longer in the bar reports
  // nothing.
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &button; });
  if (it != buttons_.end() && onSelectItem) onSelectItem(static_cast<std::size_t>(it - buttons_.begin()));
}

void UITabBar::layoutSubviews() {
  if (buttons_.empty()) return;
  const CGFloat width = bounds().width() / static_cast<CGFloat>(buttons_.size());
  // Every title of a bar with icons sits below the tallest icon's room, so
  // the titles share one line whether or not their own tab has an icon.
  CGFloat iconRoom = 0;
  for (const auto& button : buttons_) iconRoom = std::max(iconRoom, button->imageView()->sizeThatFits(CGSizeZero).height);
  // With a tallest icon of 25 points the titles move down floor((25 + 2) / 2) = 13. A tab without
  // an icon gets the same shift.
  const CGFloat titleDown = iconRoom > 0 ? std::floor((iconRoom + kImageGap) / 2) : 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const CGFloat x = width * static_cast<CGFloat>(i);
    auto& button = *buttons_[i];
    button.setFrame({x, 0, width, bounds().height()});
    // The image above its title, both centred, as tabs show them.
    const CGSize image = button.imageView()->sizeThatFits(CGSizeZero);
    const CGSize title = button.titleLabel()->text().empty() ? CGSizeZero : button.titleLabel()->sizeThatFits(CGSizeZero);
    const bool stacked = image.width > 0 && title.width > 0;
    // The button starts with image and title side by side, so each moves half the other's width
    // towards the middle. For a 25 × 25 image and a 40 × 14 title, the image goes right 20 and up
    // 8, the title left 12.
    const CGFloat imageLeft = stacked ? std::floor(title.width / 2) : 0;
    const CGFloat imageUp = stacked ? std::floor((title.height + kImageGap) / 2) : 0;
    const CGFloat titleLeft = stacked ? -std::floor(image.width / 2) : 0;
    // Opposite insets carry equal and opposite values, which shifts the content without changing
    // the room it has.
    button.setImageEdgeInsets({-imageUp, imageLeft, imageUp, -imageLeft});
    button.setTitleEdgeInsets({titleDown, titleLeft, -titleDown, -titleLeft});
    button.setNeedsLayout();
    // Laid out now rather than later, because the badge's position below reads the image view's
    // final frame.
    button.layoutIfNeeded();
    // The badge sits on its icon's top right corner, within the bar; a tab
    // without an icon has it at its own top right.
    const CGFloat badgeWidth = std::max(kBadgeHeight, badges_[i]->sizeThatFits({width, kBadgeHeight}).width + 8);
    const CGRect icon = button.imageView()->frame();
    const CGPoint badge = image.width > 0 ? CGPoint{x + icon.maxX() - kBadgeHeight / 2,
                                                    std::max<CGFloat>(kBadgeTop, icon.minY() - kBadgeHeight / 2)}
                                          : CGPoint{x + width - badgeWidth - 4, kBadgeTop};
    // The icon's frame is relative to its button, hence the added x. The limit keeps a wide badge
    // from running past its tab's right edge: with x = 80, a width of 80 and a 28 point badge, it
    // starts at 132 at most.
    badges_[i]->setFrame({std::min(badge.x, x + width - badgeWidth), badge.y, badgeWidth, kBadgeHeight});
  }
}
