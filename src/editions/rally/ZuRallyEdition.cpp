/*
 * Assembles the edition's value: its name and home controller first, then one row per cell type.
 * Rows are filed under each cell's own `kCellType`, so two cells sharing a type would leave only
 * the later one.
 */
#include "editions/rally/ZuRallyEdition.h"

#include "editions/rally/ZuJovCarTableViewCell.h"
#include "editions/rally/ZuJovHomeViewController.h"
#include "editions/rally/ZuJovRallySerieTableViewCell.h"
#include "editions/rally/ZuJovRallyTableViewCell.h"

ZuEdition ZuRallyEdition::edition() {
  auto rally = ZuEdition::named<ZuJovHomeViewController>("Rally", "ZuJovHomeViewController");
  rally.recordRows[ZuJovRallyTableViewCell::kCellType] = ZuEdition::row<ZuJovRallyTableViewCell>();
  rally.recordRows[ZuJovCarTableViewCell::kCellType] = ZuEdition::row<ZuJovCarTableViewCell>();
  rally.recordRows[ZuJovRallySerieTableViewCell::kCellType] = ZuEdition::row<ZuJovRallySerieTableViewCell>();
  return rally;
}
