#include "platform/uikit/ZuUISwipeDriver.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

bool ZuUISwipeDriver::swipe(const std::shared_ptr<UIView>& view, UISwipeGestureRecognizerDirection direction) {
  if (!view) return false;
  // What is on screen is laid out before a person can touch it.
  if (auto key = UIApplication::sharedApplication()->keyWindow()) key->layoutIfNeeded();
  auto window = view->window();
  if (!window) return false;
  window->layoutIfNeeded();
  // Hidden views and those under a hidden superview take no touches, so the
  // hit test alone tells whether the view can be reached.
  auto hit = window->hitTest(view->convertPointToView({view->bounds().midX(), view->bounds().midY()}, nullptr));
  if (!hit || !hit->isDescendantOfView(view.get())) return false;
  for (auto v = hit; v; v = v->superview()) {
    bool recognized = false;
    for (const auto& recognizer : UISwipeGestureRecognizer::recognizersOfView(*v)) {
      recognized = recognizer->recognize(direction) || recognized;
    }
    if (recognized) break;
  }
  return true;
}
