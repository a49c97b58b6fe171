/*
 * Binds the shared inspection lists controller to kInspections through its constructor argument
 * and adds no behaviour, so changes to the lists belong in the base class.
 */
#pragma once
// ZuWelmarInspectionsViewController: the Welmar edition's inspections lists.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuWelmarInspectionsViewController>(), true);

#include "editions/inspections/ZuInspectionListsViewController.h"

class ZuWelmarInspectionsViewController final : public ZuInspectionListsViewController {
 public:
  ZuWelmarInspectionsViewController() : ZuInspectionListsViewController(kInspections) {}
};
