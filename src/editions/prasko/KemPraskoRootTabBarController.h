#pragma once
// KemPraskoRootTabBarController: the Prasko edition's first screen: its
// dashboard menu, the organisation's "about" page and the account settings.
//
//   edition->addSceneWithIdentifier("KemPraskoRootTabBarController",
//                                   [] { return std::make_shared<KemPraskoRootTabBarController>(); });

#include "editions/dashboard/KemOrganisationRootTabBarController.h"
#include "editions/prasko/KemPraskoMenuViewController.h"
#include "settings/KemColor.h"

class KemPraskoRootTabBarController final
    : public KemOrganisationMenuRootTabBarController<KemPraskoMenuViewController> {
 public:
  KemPraskoRootTabBarController()
      : KemOrganisationMenuRootTabBarController({&KemColor::blackTextColor, "QXVAbout",
                                                 "baseline_corporate_fare_black_24pt", "SideMenuRowMyAccount",
                                                 "SideMenuRowMyAccount"}) {}
};
