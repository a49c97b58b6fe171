#pragma once
// ZuNebriEdition: the Nebri edition: its welcome, which leads to the side
// menu, whose settings row shows the content languages.
//
//   editions.push_back(ZuNebriEdition::edition());

#include "editions/common/ZuEdition.h"

class ZuNebriEdition {
 public:
  ZuNebriEdition() = delete;

  static ZuEdition edition();
};
