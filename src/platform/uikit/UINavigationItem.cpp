/*
 * Holds what one screen contributes to the navigation bar. The setters here store their value and
 * end in changed(), which asks the bar for a new layout, and the bar reads the values back during
 * it.
 */
#include "platform/uikit/UINavigationItem.h"

#include "platform/foundation/NSBundle.h"

void UINavigationItem::changed() {
  // The bar owns its items, so the item holds it weakly to avoid a cycle. With no bar, the change
  // is just stored.
  if (auto bar = bar_.lock()) bar->setNeedsLayout();
}

void UINavigationItem::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
  titleView_ = std::move(view);
  changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
  return leftItems_.empty() ? nullptr : leftItems_.front();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
  // The bar places this list from the right edge inwards, so the first item is the outermost.
  return rightItems_.empty() ? nullptr : rightItems_.front();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  // An empty pointer becomes an empty list, not a list holding null, because the bar calls
  // barView() on each entry unchecked.
  setLeftBarButtonItems(item ? std::vector{std::move(item)} : std::vector<std::shared_ptr<UIBarButtonItem>>{});
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  setRightBarButtonItems(item ? std::vector{std::move(item)} : std::vector<std::shared_ptr<UIBarButtonItem>>{});
}

void UINavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
  leftItems_ = std::move(items);
  changed();
}

void UINavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
  rightItems_ = std::move(items);
  changed();
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  backBarButtonItem_ = std::move(item);
  changed();
}

void UINavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::plainBackBarButtonItem() {
  return std::make_shared<UIBarButtonItem>(
      NSBundle::mainBundle()->localizedStringForKeyValueTable("Back", "", std::nullopt), UIBarButtonItemStyle::Bordered);
}
