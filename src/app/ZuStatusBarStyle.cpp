/*
 * Chooses the clock's style from the screen's navigation: a visible bar with a tint leads to the
 * bundle's configured style, anything else to the default one.
 */
#include "app/ZuStatusBarStyle.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"

void ZuStatusBarStyle::overBars() {
  auto style = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIStatusBarStyle");
  // A missing entry, a value that is not text or any other style name leaves the current style
  // unchanged.
  if (style && style->getIf<std::string>() && *style->getIf<std::string>() == "UIStatusBarStyleLightContent") {
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
  }
}

void ZuStatusBarStyle::overLightScreen() {
  UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::Default);
}

void ZuStatusBarStyle::overScreen(const UIViewController& screen) {
  auto navigation = screen.navigationController();
  if (navigation && !navigation->isNavigationBarHidden() && navigation->navigationBar()->barTintColor()) {
    return overBars();
  }
  overLightScreen();
}
