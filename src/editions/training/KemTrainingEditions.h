#pragma once
// KemTrainingEditions: the Solvik and Brisko editions: their root tab bars.
//
//   editions.push_back(KemTrainingEditions::solvik());

#include "editions/common/ZuEdition.h"

class KemTrainingEditions {
 public:
  KemTrainingEditions() = delete;

  static ZuEdition solvik();
  static ZuEdition brisko();
};
