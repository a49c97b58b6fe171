#pragma once
// KemOvuEdition: the Ovu edition: its home of tiles by role.
//
//   editions.push_back(KemOvuEdition::edition());

#include "editions/common/ZuEdition.h"

class KemOvuEdition {
 public:
  KemOvuEdition() = delete;

  static ZuEdition edition();
};
