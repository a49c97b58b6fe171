#include "editions/prasko/ZuPraskoEdition.h"

#include "editions/prasko/KemPraskoRootTabBarController.h"
#include "editions/prasko/ZuPraskoConnectionTableViewCell.h"
#include "editions/prasko/ZuPraskoCrossedTableViewCell.h"
#include "editions/prasko/ZuPraskoHomeTableViewCell.h"

ZuEdition ZuPraskoEdition::edition() {
  auto prasko = ZuEdition::named<KemPraskoRootTabBarController>("Prasko", "KemPraskoRootTabBarController");
  prasko.recordRows[20] = ZuEdition::row<ZuPraskoHomeTableViewCell>();
  prasko.recordRows[21] = ZuEdition::row<ZuPraskoConnectionTableViewCell>();
  prasko.recordRows[22] = ZuEdition::row<ZuPraskoCrossedTableViewCell>();
  return prasko;
}
