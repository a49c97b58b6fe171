/*
 * Holds the construction steps the dashboard tiles share, with one button taking the taps for the
 * whole tile. The constructor only stores data; a derived tile calls addContentButton once it has
 * a shared owner, then hangs its views in the button with addToContent and places them with pin
 * and fixed.
 */
#include "navigation/KemDashboardTileView.h"

KemDashboardTileView::KemDashboardTileView(CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected)
    : UIView(frame), dashboardItem_(std::move(item)), onSelected_(std::move(onSelected)) {
  if (!dashboardItem_) return;
  // Read here only: a later change to the shared item does not reach the title or the image,
  // though onSelect hands out the item itself.
  title_ = dashboardItem_->dashboardItemTitle;
  if (!dashboardItem_->dashboardItemImageName.empty()) image_ = UIImage::imageNamed(dashboardItem_->dashboardItemImageName);
}

void KemDashboardTileView::onSelect() {
  if (onSelected_) onSelected_(dashboardItem_);
}

void KemDashboardTileView::addContentButton() {
  contentButton_ = std::make_shared<UIButton>(bounds());
  addSubview(contentButton_);
  contentButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activateConstraints({
      pin(contentButton_, NSLayoutAttribute::Left, this, NSLayoutAttribute::Left),
      pin(contentButton_, NSLayoutAttribute::Top, this, NSLayoutAttribute::Top),
      pin(contentButton_, NSLayoutAttribute::Right, this, NSLayoutAttribute::Right),
      pin(contentButton_, NSLayoutAttribute::Bottom, this, NSLayoutAttribute::Bottom),
  });
  // shared_from_this throws std::bad_weak_ptr until a shared_ptr owns the tile, so this cannot run
  // in a constructor.
  contentButton_->addTargetActionForControlEvents(std::static_pointer_cast<KemDashboardTileView>(shared_from_this()),
                                                  &KemDashboardTileView::onSelect, UIControlEventTouchUpInside);
}

void KemDashboardTileView::addToContent(UIView& parent, const std::shared_ptr<UIView>& view) {
  // Hit testing passes over a view without interaction, so the touch ends at the button behind it.
  view->setUserInteractionEnabled(false);
  // Otherwise the view's frame would turn into constraints that conflict with those the tile adds.
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  parent.addSubview(view);
}

std::shared_ptr<NSLayoutConstraint> KemDashboardTileView::pin(const std::shared_ptr<UIView>& view,
                                                              NSLayoutAttribute attribute, UIView* to,
                                                              NSLayoutAttribute toAttribute, CGFloat constant) {
  return NSLayoutConstraint::constraintWithItem(view, attribute, to, toAttribute, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> KemDashboardTileView::fixed(const std::shared_ptr<UIView>& view,
                                                                NSLayoutAttribute attribute, CGFloat constant) {
  return NSLayoutConstraint::constraintWithItem(view, attribute, nullptr, NSLayoutAttribute::NotAnAttribute, 1,
                                                constant);
}
