#pragma once
// KemInspectionMenuViewController: the dashboard menu of the Welmar and
// Merivo editions: five tiles three to a row (inspections, maintenance,
// files; outbox, history), each opening its screen on the menu's navigation
// controller. The members differ in the inspection and maintenance screens.
//
//   class KemWelmarMenuViewController final : public KemInspectionMenuViewController { ... };
//
// One tile opens at a time (the common dashboard menu's guard). Main loop only.

#include <memory>

#include "editions/dashboard/KemDashboardMenuViewController.h"

class KemInspectionMenuViewController : public KemDashboardMenuViewController {
 public:
  // The tiles' types.
  enum Tile : std::int64_t {
    kInspectionsTile = 0,
    kMaintenanceTile = 1,
    kFilesTile = 2,
    kOutboxTile = 3,
    kHistoryTile = 4,
  };

  Items getDashboardItems() const override;

 protected:
  std::size_t numberOfColumns() const override { return 3; }
  std::shared_ptr<KemDashboardItemView> makeDashboardItemView(const std::shared_ptr<KemDashboardItem>& item,
                                                              KemDashboardTileView::OnSelected onSelected) const override;
  void openDashboardItem(const KemDashboardItem& item) override;
  // The member's inspection and maintenance screens, new.
  virtual std::shared_ptr<UIViewController> makeInspections() const = 0;
  virtual std::shared_ptr<UIViewController> makeMaintenance() const = 0;
};
