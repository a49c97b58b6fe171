#include "app/ZuStatusBarStyle.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIApplication.h"

void ZuStatusBarStyle::overBars() {
  auto style = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIStatusBarStyle");
  if (style && style->getIf<std::string>() && *style->getIf<std::string>() == "UIStatusBarStyleLightContent") {
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
  }
}

void ZuStatusBarStyle::overLightScreen() {
  UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::Default);
}
