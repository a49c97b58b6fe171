#pragma once
// KemAstrelRootTabBarController: the Astrel edition's first screen, inside the
// navigation controller of its storyboard: the time-booking menu, the profile and
// the settings.
//
//   storyboard->addSceneWithIdentifier("KemAstrelRootTabBarController",
//                                      [] { return std::make_shared<KemAstrelRootTabBarController>(); });
//
// Main loop only.

#include "editions/dashboard/KemMenuRootTabBarController.h"
#include "editions/timebooking/KemAstrelMenuViewController.h"

class KemAstrelRootTabBarController final : public KemMenuRootTabBarController<KemAstrelMenuViewController> {};
