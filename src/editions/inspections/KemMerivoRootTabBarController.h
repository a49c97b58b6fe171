#pragma once
// KemMerivoRootTabBarController: the Merivo edition's first screen: its dashboard
// menu, the organisation's "about" page and the settings.
//
//   edition->addSceneWithIdentifier("KemMerivoRootTabBarController",
//                                   [] { return std::make_shared<KemMerivoRootTabBarController>(); });

#include "editions/dashboard/KemOrganisationRootTabBarController.h"
#include "editions/inspections/KemMerivoMenuViewController.h"
#include "settings/KemColor.h"

class KemMerivoRootTabBarController final : public KemOrganisationMenuRootTabBarController<KemMerivoMenuViewController> {
 public:
  KemMerivoRootTabBarController()
      : KemOrganisationMenuRootTabBarController({&KemColor::appBackgroundColor, "SideMenuRowAboutUs",
                                                 "baseline_corporate_fare_black_24pt", "KEMWTabBarItemSettings",
                                                 "SideMenuRowSettings"}) {}
};
