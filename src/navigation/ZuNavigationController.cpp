#include "navigation/ZuNavigationController.h"

#include "app/WovraIdleManager.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuBaseScreen.h"

void ZuNavigationController::viewWillAppear(bool animated) {
  UINavigationController::viewWillAppear(animated);
  if (ZuVapraSettings::bundleBool("HideNavigationBar")) setNavigationBarHidden(true);
}

bool ZuNavigationController::shouldAutorotate() const { return ZuVapraSettings::shouldAutorotate(); }

std::uint32_t ZuNavigationController::supportedInterfaceOrientations() const {
  return ZuBaseScreen::supportedInterfaceOrientations();
}

std::shared_ptr<UIResponder> ZuNavigationController::nextResponder() {
  WovraIdleManager::sharedInstance()->didReceiveInput();
  return UINavigationController::nextResponder();
}
