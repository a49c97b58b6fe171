#pragma once
// KemMenuRootTabBarController: the three-tab first screen whose first tab is
// a new menu of that class.
//
//   class KemSolvikRootTabBarController final : public KemMenuRootTabBarController<KemSolvikMenuViewController> {};
//
// Main loop only.

#include <memory>

#include "editions/dashboard/KemDashboardRootTabBarController.h"

template <typename Menu>
class KemMenuRootTabBarController : public KemDashboardRootTabBarController {
 protected:
  std::shared_ptr<UIViewController> makeMenu() const override { return std::make_shared<Menu>(); }
  bool isMenu(const std::shared_ptr<UIViewController>& screen) const override { return is<Menu>(screen); }
};
