#pragma once
// KemGorloRootTabBarController: the Gorlo edition's first screen: its
// dashboard menu, the organisation's "about" page and the account settings.
//
//   edition->addSceneWithIdentifier("KemGorloRootTabBarController",
//                                   [] { return std::make_shared<KemGorloRootTabBarController>(); });

#include "editions/dashboard/KemOrganisationRootTabBarController.h"
#include "editions/gorlo/KemGorloMenuViewController.h"
#include "settings/KemColor.h"

class KemGorloRootTabBarController final : public KemOrganisationMenuRootTabBarController<KemGorloMenuViewController> {
 public:
  KemGorloRootTabBarController()
      : KemOrganisationMenuRootTabBarController({&KemColor::blackTextColor, "SideMenuRowAboutPemvik", "icon-pemvik-logo",
                                                 "SideMenuRowMyAccount", "SideMenuRowMyAccount"}) {}
};
