/*
 * Reaches the unified folder through a run-time cast of the registered side menu, so a menu that
 * does not implement the interface, or no menu, opens nothing.
 */
#include "app/ZuUnifiedFolderOpener.h"

#include <memory>

#include "app/ZuStatic.h"
#include "platform/uikit/UIViewController.h"

void ZuUnifiedFolderOpener::openRegisteredUnifiedViewController() {
  if (auto menu = std::dynamic_pointer_cast<ZuUnifiedFolderOpener>(ZuStatic::getSideMenu())) {
    menu->openUnifiedViewController();
  }
}
