#include "app/ZuAppDelegate.h"

#include "app/ZuVapraSettings.h"
#include "app/ZuVapraSettingsSource.h"
#include "platform/foundation/NSUserDefaults.h"
#include "ui/ZuSettingsSource.h"

bool ZuAppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                             const LaunchOptions&) {
  // The UI kit reads the configuration through this source from the first screen on.
  ZuSettingsSource::setShared(std::make_shared<ZuVapraSettingsSource>());
  if (ZuVapraSettings::shouldUseHttps()) NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  return true;
}
