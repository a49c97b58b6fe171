/*
 * Binds the same lists controller to kMaintenance; the constructor argument is all this class
 * contributes, and it is final, so nothing can derive from it.
 */
#pragma once
// ZuWelmarMaintenanceViewController: the Welmar edition's maintenance lists.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuWelmarMaintenanceViewController>(), true);

#include "editions/inspections/ZuInspectionListsViewController.h"

class ZuWelmarMaintenanceViewController final : public ZuInspectionListsViewController {
 public:
  ZuWelmarMaintenanceViewController() : ZuInspectionListsViewController(kMaintenance) {}
};
