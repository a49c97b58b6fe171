#pragma once
// KemCalvioEdition: the Calvio edition: its root tab bar and the vacancy,
// contact-person and knowledge-base rows of its folders.
//
//   editions.push_back(KemCalvioEdition::edition());

#include "editions/common/ZuEdition.h"

class KemCalvioEdition {
 public:
  KemCalvioEdition() = delete;

  static ZuEdition edition();
};
