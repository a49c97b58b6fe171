/*
 * Describes the workforce edition by its name and the controller that stands for it.
 */
#include "editions/workforce/screens/KemWorkforceEdition.h"

#include "editions/workforce/screens/KemLumoTabBarController.h"

ZuEdition KemWorkforceEdition::edition() {
  return ZuEdition::named<KemLumoTabBarController>("Workforce", "KemLumoTabBarController");
}
