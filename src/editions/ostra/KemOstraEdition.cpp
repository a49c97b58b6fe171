/*
 * Names the Ostra edition and ties it to its root controller.
 */
#include "editions/ostra/KemOstraEdition.h"

#include "editions/ostra/KemOstraRootTabBarController.h"

ZuEdition KemOstraEdition::edition() {
  return ZuEdition::named<KemOstraRootTabBarController>("Ostra", "KemOstraRootTabBarController");
}
