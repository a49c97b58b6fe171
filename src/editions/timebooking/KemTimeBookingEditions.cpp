/*
 * Ties the name of each time-booking edition to the class and scene identifier of its first
 * screen. The identifier repeats the class name as text, so a renamed class needs both changed.
 */
#include "editions/timebooking/KemTimeBookingEditions.h"

#include "editions/timebooking/KemAstrelRootTabBarController.h"
#include "editions/timebooking/KemPendraRootTabBarController.h"
#include "editions/timebooking/KemQuentaHomeViewController.h"

ZuEdition KemTimeBookingEditions::pendra() {
  return ZuEdition::named<KemPendraRootTabBarController>("Pendra", "KemPendraRootTabBarController");
}

ZuEdition KemTimeBookingEditions::astrel() {
  return ZuEdition::named<KemAstrelRootTabBarController>("Astrel", "KemAstrelRootTabBarController");
}

ZuEdition KemTimeBookingEditions::quenta() {
  return ZuEdition::named<KemQuentaHomeViewController>("Quenta", "KemQuentaHomeViewController");
}
