#pragma once
// ZuScreenBench: what a screen's benchmark runs in: a fresh environment on
// a virtual clock, application home and bundle, a phone's main screen and a
// key window of its size to show the screen in.
//
//   ZuScreenBench bench;
//   bench.window->setRootViewController(std::make_shared<UINavigationController>(screen));

#include <memory>

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

struct ZuScreenBench {
  // A bench of what a write costs waits for the disk's sync.
  explicit ZuScreenBench(ZuTaskEnvironment::DiskSync diskSync = ZuTaskEnvironment::DiskSync::kSkipped)
      : env(diskSync) {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
    window->makeKeyAndVisible();
  }

  ZuTaskEnvironment env;
  ZuTestHome home;
  ZuTestBundle bundle;
  std::shared_ptr<UIWindow> window;
};
