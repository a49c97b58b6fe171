#include "platform/uikit/UIApplication.h"

#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  return ZuEnvironment::current()->slot<UIApplication>().getOrMake([] { return std::make_shared<UIApplication>(); });
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
  ZuEnvironment::current()->slot<UIApplication>().set(std::move(application));
}

void UIApplication::registerDelegateClassWithName(const std::string& name, DelegateFactory factory) {
  delegateClasses_[name] = std::move(factory);
}

std::shared_ptr<UIApplicationDelegate> UIApplication::makeDelegateOfClassWithName(const std::string& name) const {
  auto found = delegateClasses_.find(name);
  return found == delegateClasses_.end() || !found->second ? nullptr : found->second();
}

void UIApplication::sendEvent(UITouch& touch) {
  auto view = touch.view();
  if (!view) return;
  for (std::shared_ptr<UIResponder> link = view; link; link = link->nextResponder()) {
  }
  if (touch.phase() == UITouchPhase::Ended) {
    // The nearest view with an enabled recognizer takes a tap lifted inside it.
    for (auto v = view; v; v = v->superview()) {
      std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers;
      for (const auto& recognizer : v->gestureRecognizers()) {
        if (recognizer->isEnabled()) recognizers.push_back(recognizer);
      }
      if (recognizers.empty()) continue;
      if (!v->pointInside(touch.locationInView(v.get()))) break;
      touch.setPhase(UITouchPhase::Cancelled);
      view->touchesCancelled(touch);
      for (const auto& recognizer : recognizers) recognizer->recognize(touch.locationInWindow());
      return;
    }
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

UIApplication::UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(
    std::function<void()> handler) {
  backgroundTasks_[++lastBackgroundTask_] = std::move(handler);
  return lastBackgroundTask_;
}

void UIApplication::expireBackgroundTasks() {
  auto tasks = backgroundTasks_;
  for (auto& [identifier, handler] : tasks) {
    if (handler) handler();
  }
}
