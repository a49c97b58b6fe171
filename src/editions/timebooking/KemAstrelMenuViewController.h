#pragma once
// KemAstrelMenuViewController: the Astrel edition's dashboard, the first tab of
// its root tab bar: the time-booking menu under the edition's own class.
//
//   auto menu = std::make_shared<KemAstrelMenuViewController>();
//
// Main loop only.

#include "editions/timebooking/KemTimeBookingMenuViewController.h"

class KemAstrelMenuViewController final : public KemTimeBookingMenuViewController {};
