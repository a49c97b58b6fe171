#include "editions/calvio/menu/KemCalvioEdition.h"

#include "editions/calvio/KemCalvioContactPersonTableViewCell.h"
#include "editions/calvio/KemCalvioKnowledgeBaseTableViewCell.h"
#include "editions/calvio/menu/KemCalvioRootTabBarController.h"
#include "editions/common/ZuVamoVacancyTableViewCell.h"

ZuEdition KemCalvioEdition::edition() {
  auto calvio = ZuEdition::named<KemCalvioRootTabBarController>("Calvio", "KemCalvioRootTabBarController");
  calvio.documentRows["Vacancy"] = ZuEdition::documentRow<ZuVamoVacancyTableViewCell>();
  calvio.documentRows["ContactPerson"] = ZuEdition::documentRow<KemCalvioContactPersonTableViewCell>();
  calvio.documentRows["KnowledgeBase"] = ZuEdition::documentRow<KemCalvioKnowledgeBaseTableViewCell>();
  return calvio;
}
