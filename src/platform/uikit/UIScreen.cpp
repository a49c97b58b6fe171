#include "platform/uikit/UIScreen.h"

namespace {

std::shared_ptr<UIScreen>& mainScreenSlot() {
  static std::shared_ptr<UIScreen> screen;
  return screen;
}

}  // namespace

UIScreen::UIScreen(CGRect bounds, CGFloat scale) : bounds_(bounds), scale_(scale) {}

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
  auto& screen = mainScreenSlot();
  if (!screen) screen = std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2.0);
  return screen;
}

void UIScreen::setMainScreen(std::shared_ptr<UIScreen> screen) { mainScreenSlot() = std::move(screen); }
