#pragma once
// ZuRallyEdition: the rally edition: the club home and the rows of its rallies,
// series and cars.
//
//   editions.push_back(ZuRallyEdition::edition());

#include "editions/common/ZuEdition.h"

class ZuRallyEdition {
 public:
  ZuRallyEdition() = delete;

  static ZuEdition edition();
};
