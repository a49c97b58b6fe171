#pragma once
// KemSolvikRootTabBarController: the Solvik edition's first screen, inside the
// navigation controller of its storyboard: the training menu, the profile and
// the settings.
//
//   storyboard->addSceneWithIdentifier("KemSolvikRootTabBarController",
//                                      [] { return std::make_shared<KemSolvikRootTabBarController>(); });
//
// Main loop only.

#include "editions/dashboard/KemMenuRootTabBarController.h"
#include "editions/training/KemSolvikMenuViewController.h"

class KemSolvikRootTabBarController final : public KemMenuRootTabBarController<KemSolvikMenuViewController> {};
