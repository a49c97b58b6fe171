#pragma once
// ZuMeasurementAndOrderRows: the rows of measurement and order records (cell types 50, 60
// and 61), which several editions' lists ask for; no storyboard of its own.
//
//   editions.push_back(ZuMeasurementAndOrderRows::rows());

#include "editions/common/ZuEdition.h"

class ZuMeasurementAndOrderRows {
 public:
  ZuMeasurementAndOrderRows() = delete;

  static ZuEdition rows();
};
