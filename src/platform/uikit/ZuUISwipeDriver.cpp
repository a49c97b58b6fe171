/*
 * Hit-tests the view's centre, then climbs the superviews from the view found there until one has
 * a recognizer that takes the swipe.
 */
#include "platform/uikit/ZuUISwipeDriver.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/ZuUIDriver.h"

bool ZuUISwipeDriver::swipe(const std::shared_ptr<UIView>& view, UISwipeGestureRecognizerDirection direction) {
  auto hit = view ? ZuUIDriver::touchedView(view, {view->bounds().midX(), view->bounds().midY()}) : nullptr;
  if (!hit) return false;
  for (auto v = hit; v; v = v->superview()) {
    bool recognized = false;
    // A copy: an action may attach recognizers while it runs.
    const auto recognizers = v->swipeGestureRecognizers();
    for (const auto& recognizer : recognizers) {
      // `recognize` stands before `||`, so a recognizer that took the swipe doesn't keep the later
      // ones from running.
      recognized = recognizer->recognize(direction) || recognized;
    }
    if (recognized) break;
  }
  return true;
}
