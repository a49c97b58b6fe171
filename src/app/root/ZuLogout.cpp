/*
 * Empties the typed sign-in before logging the library off, so it is forgotten even when no
 * library exists.
 */
#include "app/root/ZuLogout.h"

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "library/MapLibraryManager.h"

void ZuLogout::logoff() {
  ZuVariables::setUserCode("");
  ZuVariables::setUserPassword("");
  auto root = ZuStatic::lokari();
  if (auto library = root ? root->getMapLibraryManager() : nullptr) library->logoff();
}
