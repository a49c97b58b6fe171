#include "editions/vamo/ZuVamoEdition.h"

#include "editions/common/ZuVamoVacancyTableViewCell.h"
#include "editions/vamo/ZuVamoHomeViewController.h"

ZuEdition ZuVamoEdition::edition() {
  auto vamo = ZuEdition::named<ZuVamoHomeViewController>("Vamo", "ZuVamoHomeViewController");
  vamo.documentRows["Vacancy"] = ZuEdition::documentRow<ZuVamoVacancyTableViewCell>();
  return vamo;
}
