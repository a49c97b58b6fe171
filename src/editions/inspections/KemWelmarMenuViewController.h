#pragma once
// KemWelmarMenuViewController: the Welmar edition's dashboard menu, whose
// inspection and maintenance tiles open the Welmar lists.
//
//   auto menu = std::make_shared<KemWelmarMenuViewController>();

#include "editions/inspections/ZuWelmarInspectionsViewController.h"
#include "editions/inspections/ZuWelmarMaintenanceViewController.h"
#include "editions/inspections/KemInspectionMenuViewController.h"

class KemWelmarMenuViewController final : public KemInspectionMenuViewController {
 protected:
  // The tiles alone.
  bool hasHeader() const override { return false; }
  std::shared_ptr<UIViewController> makeInspections() const override {
    return std::make_shared<ZuWelmarInspectionsViewController>();
  }
  std::shared_ptr<UIViewController> makeMaintenance() const override {
    return std::make_shared<ZuWelmarMaintenanceViewController>();
  }
};
