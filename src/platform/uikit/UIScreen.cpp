#include "platform/uikit/UIScreen.h"

#include "platform/foundation/ZuInstalled.h"

namespace {

ZuInstalled<UIScreen>& installed() {
  static ZuInstalled<UIScreen> instance;
  return instance;
}

}  // namespace

UIScreen::UIScreen(CGRect bounds, CGFloat scale, UIUserInterfaceIdiom idiom)
    : bounds_(bounds), scale_(scale), idiom_(idiom) {}

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
  return installed().getOrMake([] { return std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2.0); });
}

void UIScreen::setMainScreen(std::shared_ptr<UIScreen> screen) { installed().set(std::move(screen)); }
