#pragma once
// KemBriskoRootTabBarController: the Brisko edition's first screen, inside the
// navigation controller of its storyboard: the training menu, the profile and
// the settings.
//
//   storyboard->addSceneWithIdentifier("KemBriskoRootTabBarController",
//                                      [] { return std::make_shared<KemBriskoRootTabBarController>(); });
//
// Main loop only.

#include "editions/dashboard/KemMenuRootTabBarController.h"
#include "editions/training/KemBriskoMenuViewController.h"

class KemBriskoRootTabBarController final : public KemMenuRootTabBarController<KemBriskoMenuViewController> {};
