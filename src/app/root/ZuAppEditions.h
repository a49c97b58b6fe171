#pragma once
// ZuAppEditions: every edition the app carries, in one list. The storyboard
// installs each edition's storyboard from it and the app's services make the
// editions' rows from it; a new edition is added here and nowhere else in
// the root.
//
//   for (const auto& edition : ZuAppEditions::all()) install(edition);

#include <vector>

#include "editions/common/ZuEdition.h"

class ZuAppEditions {
 public:
  ZuAppEditions() = delete;

  static std::vector<ZuEdition> all();
};
