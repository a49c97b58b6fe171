/*
 * Builds a navigation bar with a single item and adds it on top of the view's present subviews.
 */
#include "platform/uikit/internal/ZuPresentedBar.h"

#include <utility>

#include "platform/uikit/UINavigationItem.h"

std::shared_ptr<UINavigationBar> ZuPresentedBar::addToViewWithTitleItems(UIView& view, std::string title,
                                                                         std::shared_ptr<UIBarButtonItem> left,
                                                                         std::shared_ptr<UIBarButtonItem> right) {
  // The bar's lower edge lies at kContentTop, so its top is at the status bar's height.
  auto bar = std::make_shared<UINavigationBar>(
      CGRect{0, kContentTop - UINavigationBar::kHeight, view.bounds().width(), UINavigationBar::kHeight});
  // The width above is the view's at this moment; the mask lets the bar follow later changes.
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto item = std::make_shared<UINavigationItem>(std::move(title));
  if (left) item->setLeftBarButtonItem(std::move(left));
  if (right) item->setRightBarButtonItem(std::move(right));
  bar->setItems({item});
  view.addSubview(bar);
  return bar;
}
