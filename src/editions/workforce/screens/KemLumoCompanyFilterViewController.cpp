/*
 * Gives a screen a panel with company tabs at its top and a bar button that folds it away.
 * loadView builds the panel and has to run before setCompanyFilterView, which puts the filter into
 * it, and before a toggle. isCompanyFilterViewVisible_ is the state that toggling flips and that
 * picks the arrow's image. Subclasses supply the entries, the reaction to a pick, the navigation
 * item and any further buttons through the virtual methods.
 */
#include "editions/workforce/screens/KemLumoCompanyFilterViewController.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"

KemLumoCompanyFilter::Items KemLumoCompanyFilterViewController::placeholderCompanyTabItems() {
  KemLumoCompanyFilter::Items items;
  for (const char* name : {"Harbour Cafe", "Dune Hotel", "Beacon Bistro"}) {
    items.push_back(
        KemLumoCompanyFilterTabItem::tabItemWithTabItemIdTabItemCodeTabItemNameTabItemType("", "", name, 0));
  }
  return items;
}

void KemLumoCompanyFilterViewController::loadView() {
  ZuViewController::loadView();
  auto root = view();
  companyFilterBackgroundView_ = std::make_shared<UIView>();
  companyFilterBackgroundView_->setBackgroundColor(ZuVapraSettings::getNavigationBarBackgroundColor());
  companyFilterBackgroundView_->setClipsToBounds(true);
  root->addSubview(companyFilterBackgroundView_);
  companyFilterBackgroundView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Kept in a member because toggleCompanyFilterView folds the panel by changing this constraint's
  // constant between 48 and 0.
  companyFilterBackgroundViewHeightConstraint_ =
      NSLayoutConstraint::constraintWithItem(companyFilterBackgroundView_, NSLayoutAttribute::Height, nullptr,
                                             NSLayoutAttribute::NotAnAttribute, 1, kCompanyFilterHeight);
  NSLayoutConstraint::activateConstraints(
      {NSLayoutConstraint::constraintWithItem(companyFilterBackgroundView_, NSLayoutAttribute::Top, root.get(),
                                              NSLayoutAttribute::Top),
       NSLayoutConstraint::constraintWithItem(companyFilterBackgroundView_, NSLayoutAttribute::Left, root.get(),
                                              NSLayoutAttribute::Left),
       NSLayoutConstraint::constraintWithItem(companyFilterBackgroundView_, NSLayoutAttribute::Right, root.get(),
                                              NSLayoutAttribute::Right),
       companyFilterBackgroundViewHeightConstraint_});
}

void KemLumoCompanyFilterViewController::setCompanyFilterView() {
  std::weak_ptr<KemLumoCompanyFilterViewController> weak =
      std::static_pointer_cast<KemLumoCompanyFilterViewController>(shared_from_this());
  // The filter reports its first entry during this call, so didSelectTab runs before
  // companyFilter_ is assigned; an override must not count on companyFilter() then. The capture is
  // weak because the screen owns the filter and the filter keeps the block.
  companyFilter_ = KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
      CGRectZero, companyTabItems(), [weak](const KemLumoCompanyFilterTabItem& item) {
        if (auto self = weak.lock()) self->didSelectTab(item);
      });
  companyFilterBackgroundView_->addSubview(companyFilter_);
  companyFilter_->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto* area = companyFilterBackgroundView_.get();
  // With all four edges pinned, the filter takes its height from the panel and needs no change of
  // its own when the panel folds.
  NSLayoutConstraint::activateConstraints(
      {NSLayoutConstraint::constraintWithItem(companyFilter_, NSLayoutAttribute::Top, area, NSLayoutAttribute::Top),
       NSLayoutConstraint::constraintWithItem(companyFilter_, NSLayoutAttribute::Right, area, NSLayoutAttribute::Right),
       NSLayoutConstraint::constraintWithItem(companyFilter_, NSLayoutAttribute::Left, area, NSLayoutAttribute::Left),
       NSLayoutConstraint::constraintWithItem(companyFilter_, NSLayoutAttribute::Bottom, area,
                                              NSLayoutAttribute::Bottom)});
}

std::shared_ptr<UINavigationItem> KemLumoCompanyFilterViewController::toggleNavigationItem() {
  return navigationItem();
}

std::shared_ptr<UINavigationItem> KemLumoCompanyFilterViewController::parentNavigationItem() {
  auto parent = parentViewController();
  // A screen without a parent falls back to its own item, so callers get no null for want of a
  // container.
  return parent ? parent->navigationItem() : navigationItem();
}

void KemLumoCompanyFilterViewController::setCompanyFilterToggle() {
  auto arrow = std::make_shared<UIBarButtonItem>(
      UIImage::imageNamed(isCompanyFilterViewVisible_ ? kArrowUpImage : kArrowDownImage), UIBarButtonItemStyle::Plain);
  arrow->setTargetAction(std::static_pointer_cast<KemLumoCompanyFilterViewController>(shared_from_this()),
                         &KemLumoCompanyFilterViewController::toggleCompanyFilterView);
  arrow->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("Filters"));
  auto items = rightBarButtonItemsBesideToggle();
  // UIKit places the first right item at the outer edge, so appending the arrow last puts it to
  // the left of the others: {info} becomes {info, arrow}, with info at the edge.
  items.push_back(arrow);
  // This replaces the item's whole list, so a repeated call leaves one arrow rather than adding
  // another.
  toggleNavigationItem()->setRightBarButtonItems(items);
}

void KemLumoCompanyFilterViewController::toggleCompanyFilterView() {
  const bool wasVisible = isCompanyFilterViewVisible_;
  companyFilterBackgroundView_->setHidden(wasVisible);
  // The flag has to flip before setCompanyFilterToggle below, which reads it to choose the image.
  // From visible, the panel is hidden, the height goes to 0 and the new arrow points down.
  isCompanyFilterViewVisible_ = !wasVisible;
  companyFilterBackgroundViewHeightConstraint_->setConstant(wasVisible ? 0 : kCompanyFilterHeight);
  view()->setNeedsLayout();
  setCompanyFilterToggle();
}
