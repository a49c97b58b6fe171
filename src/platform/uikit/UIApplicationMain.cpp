#include "platform/uikit/UIApplicationMain.h"

#include <memory>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

[[noreturn]] void refuse(const std::string& reason) {
  ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", reason);
}

// The main storyboard's window, or empty when the bundle names none. A name
// of the wrong type is refused as an unknown one is: a window-less start
// would show nothing and say nothing.
std::shared_ptr<UIWindow> mainStoryboardWindow() {
  auto file = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile");
  const std::string* name = file ? file->getIf<std::string>() : nullptr;
  if (file && !name) refuse("The bundle's 'UIMainStoryboardFile' is not a storyboard name");
  if (!name) return nullptr;
  auto storyboard = UIStoryboard::storyboardWithName(*name);
  if (!storyboard) refuse("Could not find a storyboard named '" + *name + "'");
  auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
  window->setRootViewController(storyboard->instantiateInitialViewController());
  return window;
}

}  // namespace

int UIApplicationMain(int /*argc*/, char* /*argv*/[], const std::optional<std::string>& principalClassName,
                      const std::optional<std::string>& delegateClassName) {
  if (principalClassName && *principalClassName != "UIApplication") {
    refuse("Unable to instantiate the UIApplication subclass instance " + *principalClassName);
  }
  // The bundle's artwork and colours, which the screens ask for by name: the
  // edition's own pictures first, then the shared ones it does not replace.
  UIAssetCatalog::mainCatalog()->addImagesInFolder(NSBundle::mainBundle()->bundlePath() / "Images");
  UIAssetCatalog::mainCatalog()->addMissingImagesInFolder(NSBundle::mainBundle()->bundlePath() / "SharedImages");
  UIAssetCatalog::mainCatalog()->addColorsInPropertyList(NSBundle::mainBundle()->bundlePath() / "Colors.plist");
  auto application = UIApplication::sharedApplication();
  auto style = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIStatusBarStyle");
  if (style && style->getIf<std::string>() && *style->getIf<std::string>() == "UIStatusBarStyleLightContent") {
    application->setStatusBarStyle(UIStatusBarStyle::LightContent);
  }
  if (delegateClassName) {
    auto delegate = application->makeDelegateOfClassWithName(*delegateClassName);
    if (!delegate) refuse("Unable to instantiate the UIApplication delegate instance " + *delegateClassName);
    application->setDelegate(delegate);
  }
  auto delegate = application->delegate();
  auto window = mainStoryboardWindow();
  if (window && delegate) delegate->setWindow(window);
  if (delegate) delegate->applicationDidFinishLaunchingWithOptions(application, {});
  if (window) window->makeKeyAndVisible();
  application->setApplicationState(UIApplicationState::Active);
  if (delegate) delegate->applicationDidBecomeActive(application);
  NSRunLoop::mainRunLoop()->run();
  return 0;
}
