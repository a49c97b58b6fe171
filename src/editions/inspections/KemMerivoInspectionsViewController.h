/*
 * Fixes the shared three-level list screen to the inspection set of title, tree rule and file
 * property, adding no other behaviour.
 */
#pragma once
// KemMerivoInspectionsViewController: the Merivo edition's inspections lists.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemMerivoInspectionsViewController>(), true);

#include "editions/inspections/ZuInspectionListsViewController.h"

class KemMerivoInspectionsViewController final : public ZuInspectionListsViewController {
 public:
  KemMerivoInspectionsViewController() : ZuInspectionListsViewController(kInspections) {}
};
