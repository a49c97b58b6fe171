#include "app/root/ZuAppDelegate.h"

#include "platform/foundation/NSUserDefaults.h"
#include "settings/ZuVapraSettings.h"

bool ZuAppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                             const LaunchOptions&) {
  if (ZuVapraSettings::shouldUseHttps()) NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  return true;
}
