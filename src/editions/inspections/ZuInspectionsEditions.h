#pragma once
// ZuInspectionsEditions: the Welmar and Merivo editions: their root tab bars and the
// rows of their inspection lists (cell types 40 to 42), which both share.
//
//   editions.push_back(ZuInspectionsEditions::welmar());

#include "editions/common/ZuEdition.h"

class ZuInspectionsEditions {
 public:
  ZuInspectionsEditions() = delete;

  static ZuEdition welmar();
  static ZuEdition merivo();
};
