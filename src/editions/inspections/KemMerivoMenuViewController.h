#pragma once
// KemMerivoMenuViewController: the Merivo edition's dashboard menu, whose
// inspection and maintenance tiles open the Merivo lists.
//
//   auto menu = std::make_shared<KemMerivoMenuViewController>();

#include "editions/inspections/KemMerivoInspectionsViewController.h"
#include "editions/inspections/KemMerivoMaintenanceViewController.h"
#include "editions/inspections/KemInspectionMenuViewController.h"

class KemMerivoMenuViewController final : public KemInspectionMenuViewController {
 protected:
  std::shared_ptr<UIViewController> makeInspections() const override {
    return std::make_shared<KemMerivoInspectionsViewController>();
  }
  std::shared_ptr<UIViewController> makeMaintenance() const override {
    return std::make_shared<KemMerivoMaintenanceViewController>();
  }
};
