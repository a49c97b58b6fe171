/*
 * Builds the edition's description: the root tab bar it starts with and the cell class that draws
 * each record type of the project tree.
 */
#include "editions/gorlo/ZuGorloEdition.h"

#include "editions/gorlo/KemGorloRootTabBarController.h"
#include "editions/gorlo/ZuGorloProjectObjectSectionProductImageTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectSectionProductTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectSectionTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectTableViewCell.h"

ZuEdition ZuGorloEdition::edition() {
  auto gorlo = ZuEdition::named<KemGorloRootTabBarController>("Gorlo", "KemGorloRootTabBarController");
  // The indexes are the cell types that ZuGorloProjectsViewController passes to listItem, so a
  // number changed here must change there too.
  gorlo.recordRows[1] = ZuEdition::row<ZuGorloProjectTableViewCell>();
  gorlo.recordRows[2] = ZuEdition::row<ZuGorloProjectObjectTableViewCell>();
  gorlo.recordRows[3] = ZuEdition::row<ZuGorloProjectObjectSectionTableViewCell>();
  gorlo.recordRows[4] = ZuEdition::row<ZuGorloProjectObjectSectionProductTableViewCell>();
  gorlo.recordRows[5] = ZuEdition::row<ZuGorloProjectObjectSectionProductImageTableViewCell>();
  return gorlo;
}
