#pragma once
// KemWelmarDashboardItemView: a tile of the Welmar and Merivo dashboard
// menus: the common grid tile on the item background, its title in black
// and its icon in the menu-item icon colour. A badge shows only when a count
// is given (updateBadgeWithUnreadCount).
//
//   auto tile = KemWelmarDashboardItemView::initWithFrameDashboardItemOnSelected(CGRectZero, item, open);
//
// Main loop only, but for the badge.

#include <memory>

#include "navigation/KemDashboardItemView.h"

class KemWelmarDashboardItemView : public KemDashboardItemView {
 public:
  KemWelmarDashboardItemView(Passkey key, CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected)
      : KemDashboardItemView(key, frame, std::move(item), std::move(onSelected)) {}
  static std::shared_ptr<KemWelmarDashboardItemView> initWithFrameDashboardItemOnSelected(
      CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);

 protected:
  std::shared_ptr<UIColor> cardColor() const override;
  std::shared_ptr<UIColor> foregroundColor() const override;
  std::shared_ptr<UIColor> iconColor() const override;
};
