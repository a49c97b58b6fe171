/*
 * Puts the start screen into a window made in code and reads the login type from the settings.
 */
#include "app/signin/ZuFlowManager.h"

#include "app/signin/ZuStartupViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"

void ZuFlowManager::showStartupViewController() {
  auto startup = std::make_shared<ZuStartupViewController>();
  auto navigation = std::make_shared<UINavigationController>(startup);
  navigation->setNavigationBarHidden(true);
  navigation->navigationBar()->setTranslucent(false);
  auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
  // The delegate gets the window before it is shown, since the local pointer ends with this
  // function. Without a delegate the window is still made key and visible.
  if (auto delegate = UIApplication::sharedApplication()->delegate()) delegate->setWindow(window);
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
}


std::int32_t ZuFlowManager::getLoginType() {
  return static_cast<std::int32_t>(ZuVapraSettings::getIntegerForKey("LoginType").value_or(0));
}
