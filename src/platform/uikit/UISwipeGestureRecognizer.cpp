#include "platform/uikit/UISwipeGestureRecognizer.h"

bool UISwipeGestureRecognizer::recognize(UISwipeGestureRecognizerDirection direction) {
  if (!enabled_ || !(direction_ & direction)) return false;
  // An action may add to the list while it runs.
  auto actions = actions_;
  for (const auto& action : actions) action();
  return true;
}
