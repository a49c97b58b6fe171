#include "platform/uikit/UIApplication.h"

#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  return ZuEnvironment::current()->application.getOrMake([] { return std::make_shared<UIApplication>(); });
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
  ZuEnvironment::current()->application.set(std::move(application));
}

void UIApplication::sendEvent(UITouch& touch) {
  auto view = touch.view();
  if (!view) return;
  for (std::shared_ptr<UIResponder> link = view; link; link = link->nextResponder()) {
  }
  switch (touch.phase()) {
    case UITouchPhase::Began:
      return view->touchesBegan(touch);
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
      return view->touchesMoved(touch);
    case UITouchPhase::Ended:
      return view->touchesEnded(touch);
    case UITouchPhase::Cancelled:
      return view->touchesCancelled(touch);
  }
}
