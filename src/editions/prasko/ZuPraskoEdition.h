#pragma once
// ZuPraskoEdition: the Prasko edition: its root tab bar and the rows of its
// community lists (cell types 20 to 22).
//
//   editions.push_back(ZuPraskoEdition::edition());

#include "editions/common/ZuEdition.h"

class ZuPraskoEdition {
 public:
  ZuPraskoEdition() = delete;

  static ZuEdition edition();
};
