/*
 * Ties each training edition's name to its root controller class and to the identifier under which
 * the storyboard knows that scene.
 */
#include "editions/training/KemTrainingEditions.h"

#include "editions/training/KemBriskoRootTabBarController.h"
#include "editions/training/KemSolvikRootTabBarController.h"

ZuEdition KemTrainingEditions::solvik() {
  return ZuEdition::named<KemSolvikRootTabBarController>("Solvik", "KemSolvikRootTabBarController");
}

ZuEdition KemTrainingEditions::brisko() {
  return ZuEdition::named<KemBriskoRootTabBarController>("Brisko", "KemBriskoRootTabBarController");
}
