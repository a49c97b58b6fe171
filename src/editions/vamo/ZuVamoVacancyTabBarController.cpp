/*
 * Defines the constructor out of line; it runs only the base class's construction.
 */
#include "editions/vamo/ZuVamoVacancyTabBarController.h"

ZuVamoVacancyTabBarController::ZuVamoVacancyTabBarController() = default;
