#pragma once
// KemPendraMenuViewController: the Pendra edition's dashboard, the first tab of
// its root tab bar: the time-booking menu under the edition's own class.
//
//   auto menu = std::make_shared<KemPendraMenuViewController>();
//
// Main loop only.

#include "editions/timebooking/KemTimeBookingMenuViewController.h"

class KemPendraMenuViewController final : public KemTimeBookingMenuViewController {};
