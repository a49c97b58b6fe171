#pragma once
// KemTimeBookingEditions: the time-booking editions: the Pendra and Astrel root tab bars
// and the Quenta home.
//
//   editions.push_back(KemTimeBookingEditions::pendra());

#include "editions/common/ZuEdition.h"

class KemTimeBookingEditions {
 public:
  KemTimeBookingEditions() = delete;

  static ZuEdition pendra();
  static ZuEdition astrel();
  static ZuEdition quenta();
};
