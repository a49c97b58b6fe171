#pragma once
// ZuVamoVacancyTabBarController: the organisation's vacancies in two tabs:
// all vacancies of its "Vacatures" custom folder, and the user's favourites
// (the document store's archive). The Calvio menu and the Vamo home push a
// new one; it reads the selected organisation itself.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuVamoVacancyTabBarController>(), true);
//
// Main loop only.

#include "platform/uikit/UITabBarController.h"

class ZuVamoVacancyTabBarController : public UITabBarController {
 public:
  ZuVamoVacancyTabBarController();
};
