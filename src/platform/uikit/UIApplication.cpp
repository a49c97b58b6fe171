#include "platform/uikit/UIApplication.h"

#include "platform/uikit/internal/UISharedInstance.h"

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  return UISharedInstance<UIApplication>::get([] { return std::make_shared<UIApplication>(); });
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
  UISharedInstance<UIApplication>::set(std::move(application));
}
