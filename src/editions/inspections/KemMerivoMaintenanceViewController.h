/*
 * Fixes the shared list screen to the maintenance set, whose null file property leaves the task
 * level without a file-sharing setting.
 */
#pragma once
// KemMerivoMaintenanceViewController: the Merivo edition's maintenance lists.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemMerivoMaintenanceViewController>(), true);

#include "editions/inspections/ZuInspectionListsViewController.h"

class KemMerivoMaintenanceViewController final : public ZuInspectionListsViewController {
 public:
  KemMerivoMaintenanceViewController() : ZuInspectionListsViewController(kMaintenance) {}
};
