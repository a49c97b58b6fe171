#pragma once
// ZuNavigationController: the navigation controller of the app's
// storyboards: its bar hides on appearing with "HideNavigationBar", its
// orientations follow the device orientation stored at launch, and every
// input that travels up through it restarts the idle period.
//
//   auto navigation = std::make_shared<ZuNavigationController>(inbox);
//
// Main loop only.

#include "platform/uikit/UINavigationController.h"

class ZuNavigationController : public UINavigationController {
 public:
  using UINavigationController::UINavigationController;

  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override;
  // Landscape left (3) allows 8 only, landscape right (4) 16, face up (5)
  // 2, face down (6) 4, anything else all four.
  std::uint32_t supportedInterfaceOrientations() const override;
  // Reports the input to the idle time-out, then passes it on.
  std::shared_ptr<UIResponder> nextResponder() override;
};
