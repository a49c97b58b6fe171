#pragma once
// KemOstraEdition: the Ostra matching edition: its root tab bar.
//
//   editions.push_back(KemOstraEdition::edition());

#include "editions/common/ZuEdition.h"

class KemOstraEdition {
 public:
  KemOstraEdition() = delete;

  static ZuEdition edition();
};
