/*
 * Keeps the main screen in the current environment's slot rather than in a global, making the
 * default one on request when the slot is empty.
 */
#include "platform/uikit/UIScreen.h"

#include "platform/foundation/ZuEnvironment.h"

UIScreen::UIScreen(CGRect bounds, CGFloat scale, UIUserInterfaceIdiom idiom)
    : bounds_(bounds), scale_(scale), idiom_(idiom) {}

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
  return ZuEnvironment::current()->slot<UIScreen>().getOrMake([] { return std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2.0); });
}

void UIScreen::setMainScreen(std::shared_ptr<UIScreen> screen) {
  ZuEnvironment::current()->slot<UIScreen>().set(std::move(screen));
}
