#pragma once
// ZuBaseScreen: the behaviour the two base screens (ZuViewController, ZuTableViewController)
// share, written once: bar styling from the bundle, the document-opening
// notifications, rotation and the idle time-out.

#include <cstdint>
#include <memory>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIViewController.h"

namespace ZuBaseScreen {

inline constexpr const char* kOnOpenFolderDocument = "OnOpenFolderDocument";
inline constexpr const char* kOnOpenPushedDocument = "OnOpenPushedDocument";

// Did-load: hands the screen's navigation controller to the beacon manager.
void handOverNavigationController(UIViewController& screen);
// Did-load: tints the bar button items and sets the menu icon from the bundle.
void styleBarButtonItems(UIViewController& screen);

// Will-appear: hides the bar when the bundle says so, and observes the two
// notifications once, however often the screen appears.
template <class Screen>
void willAppear(const std::shared_ptr<Screen>& screen);
// Will-disappear: stops observing the two notifications, then everything.
void willDisappear(const UIViewController& screen);
void hideNavigationBarWhenConfigured(UIViewController& screen);

// Handles one of the two notifications for the screen.
void openDocument(UIViewController& screen, const NSNotification& notification, bool pushed);

bool shouldAutorotate();
std::uint32_t supportedInterfaceOrientations();
// Restarts the idle period.
void recordUserInput();

template <class Screen>
void willAppear(const std::shared_ptr<Screen>& screen) {
  hideNavigationBarWhenConfigured(*screen);
  auto center = NSNotificationCenter::defaultCenter();
  center->removeObserverNameObject(screen.get(), kOnOpenFolderDocument);
  center->addObserverSelectorNameObject(screen, &Screen::onOpenFolderDocument, kOnOpenFolderDocument);
  center->removeObserverNameObject(screen.get(), kOnOpenPushedDocument);
  center->addObserverSelectorNameObject(screen, &Screen::onOpenPushedDocument, kOnOpenPushedDocument);
}

}  // namespace ZuBaseScreen
