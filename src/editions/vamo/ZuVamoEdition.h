#pragma once
// ZuVamoEdition: the Vamo edition: its home of eight tiles and the vacancy rows
// of its folders.
//
//   editions.push_back(ZuVamoEdition::edition());

#include "editions/common/ZuEdition.h"

class ZuVamoEdition {
 public:
  ZuVamoEdition() = delete;

  static ZuEdition edition();
};
