/*
 * Builds a dashboard tile in two steps and supplies its three colours. The factory runs setUp only
 * once the tile is fully constructed, because virtual calls made during a base constructor would
 * not reach the overrides here.
 */
#include "editions/inspections/KemWelmarDashboardItemView.h"

#include "settings/KemColor.h"

std::shared_ptr<KemWelmarDashboardItemView> KemWelmarDashboardItemView::initWithFrameDashboardItemOnSelected(
    CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected) {
  auto tile = std::make_shared<KemWelmarDashboardItemView>(Passkey{}, frame, std::move(item), std::move(onSelected));
  tile->setUp();
  return tile;
}

std::shared_ptr<UIColor> KemWelmarDashboardItemView::cardColor() const { return KemColor::defaultItemBackgroundColor(); }

std::shared_ptr<UIColor> KemWelmarDashboardItemView::foregroundColor() const { return KemColor::blackTextColor(); }

std::shared_ptr<UIColor> KemWelmarDashboardItemView::iconColor() const { return KemColor::calvioMenuItemIconColor(); }
