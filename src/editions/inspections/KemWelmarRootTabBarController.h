#pragma once
// KemWelmarRootTabBarController: the Welmar edition's first screen: its dashboard
// menu, the organisation's "about" page and the settings.
//
//   edition->addSceneWithIdentifier("KemWelmarRootTabBarController",
//                                   [] { return std::make_shared<KemWelmarRootTabBarController>(); });

#include "editions/dashboard/KemOrganisationRootTabBarController.h"
#include "editions/inspections/KemWelmarMenuViewController.h"
#include "settings/KemColor.h"

class KemWelmarRootTabBarController final : public KemOrganisationMenuRootTabBarController<KemWelmarMenuViewController> {
 public:
  KemWelmarRootTabBarController()
      : KemOrganisationMenuRootTabBarController({&KemColor::blackTextColor, "SideMenuRowAboutUs",
                                                 "baseline_corporate_fare_black_24pt", "KEMWTabBarItemSettings",
                                                 "SideMenuRowSettings"}) {}
};
