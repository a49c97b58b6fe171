#include "platform/uikit/ZuStatusBarHiding.h"

#include <utility>

#include "platform/uikit/UIApplication.h"

std::unique_ptr<ZuStatusBarHiding> ZuStatusBarHiding::hideStatusBar() {
  return std::make_unique<ZuStatusBarHiding>(UIApplication::sharedApplication());
}

ZuStatusBarHiding::ZuStatusBarHiding(std::weak_ptr<UIApplication> application) : application_(std::move(application)) {
  if (auto shown = application_.lock()) shown->setStatusBarHidden(true);
}

ZuStatusBarHiding::~ZuStatusBarHiding() {
  // Held by the application's own views, it may go while the application does.
  if (auto shown = application_.lock()) shown->setStatusBarHidden(false);
}
