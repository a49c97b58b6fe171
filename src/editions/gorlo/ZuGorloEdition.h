#pragma once
// ZuGorloEdition: the Gorlo edition: its root tab bar and the rows of its project
// drill-down (cell types 1 to 5).
//
//   editions.push_back(ZuGorloEdition::edition());

#include "editions/common/ZuEdition.h"

class ZuGorloEdition {
 public:
  ZuGorloEdition() = delete;

  static ZuEdition edition();
};
