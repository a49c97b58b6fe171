/*
 * Names the edition and ties its home controller's type to its identifier.
 */
#include "editions/ovu/KemOvuEdition.h"

#include "editions/ovu/KemOvuHomeViewController.h"

ZuEdition KemOvuEdition::edition() {
  return ZuEdition::named<KemOvuHomeViewController>("Ovu", "KemOvuHomeViewController");
}
