/*
 * Builds two editions that differ in their name and root tab bar controller but get equal tables
 * of row makers, keyed by cell type. Each call makes a new ZuEdition with its own table and
 * returns it by value, so a later change to one edition's table does not reach the other.
 */
#include "editions/inspections/ZuInspectionsEditions.h"

#include "editions/inspections/KemMerivoRootTabBarController.h"
#include "editions/inspections/KemWelmarRootTabBarController.h"
#include "editions/inspections/ZuInspectionObjectTableViewCell.h"
#include "editions/inspections/ZuInspectionTaskTableViewCell.h"
#include "editions/inspections/ZuInspectionTypeTableViewCell.h"

namespace {

// Both editions list the same inspections.
std::map<std::int64_t, ZuEdition::RecordRowMaker> inspectionRows() {
  // These keys must match the cell types of the inspection lists: 40 for objects, 41 for item
  // types, 42 for tasks.
  return {{40, ZuEdition::row<ZuInspectionObjectTableViewCell>()},
          {41, ZuEdition::row<ZuInspectionTypeTableViewCell>()},
          {42, ZuEdition::row<ZuInspectionTaskTableViewCell>()}};
}

}  // namespace

ZuEdition ZuInspectionsEditions::welmar() {
  auto welmar = ZuEdition::named<KemWelmarRootTabBarController>("Welmar", "KemWelmarRootTabBarController");
  welmar.recordRows = inspectionRows();
  return welmar;
}

ZuEdition ZuInspectionsEditions::merivo() {
  auto merivo = ZuEdition::named<KemMerivoRootTabBarController>("Merivo", "KemMerivoRootTabBarController");
  merivo.recordRows = inspectionRows();
  return merivo;
}
