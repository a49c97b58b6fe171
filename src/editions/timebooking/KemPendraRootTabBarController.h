#pragma once
// KemPendraRootTabBarController: the Pendra edition's first screen, inside
// the navigation controller of its storyboard: the time-booking menu, the
// chat overview and the settings.
//
//   pendra->addSceneWithIdentifier("KemPendraRootTabBarController",
//                                  [] { return std::make_shared<KemPendraRootTabBarController>(); });
//
// Main loop only.

#include "editions/common/KemPendraChatOverviewViewController.h"
#include "editions/dashboard/KemMenuRootTabBarController.h"
#include "editions/timebooking/KemPendraMenuViewController.h"

class KemPendraRootTabBarController final : public KemMenuRootTabBarController<KemPendraMenuViewController> {
 protected:
  std::shared_ptr<UIViewController> makeChatOverview() const override {
    return std::make_shared<KemPendraChatOverviewViewController>();
  }
  bool isChatOverview(const std::shared_ptr<UIViewController>& screen) const override {
    return is<KemPendraChatOverviewViewController>(screen);
  }
};
