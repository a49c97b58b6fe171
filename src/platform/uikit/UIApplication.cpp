#include "platform/uikit/UIApplication.h"

namespace {

std::shared_ptr<UIApplication>& applicationSlot() {
  static std::shared_ptr<UIApplication> application;
  return application;
}

}  // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  auto& application = applicationSlot();
  if (!application) application = std::make_shared<UIApplication>();
  return application;
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
  applicationSlot() = std::move(application);
}
