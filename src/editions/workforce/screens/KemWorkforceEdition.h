#pragma once
// KemWorkforceEdition: the workforce edition: its five tabs.
//
//   editions.push_back(KemWorkforceEdition::edition());

#include "editions/common/ZuEdition.h"

class KemWorkforceEdition {
 public:
  KemWorkforceEdition() = delete;

  static ZuEdition edition();
};
