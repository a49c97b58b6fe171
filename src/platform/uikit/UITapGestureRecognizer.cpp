#include "platform/uikit/UITapGestureRecognizer.h"

void UITapGestureRecognizer::recognize() {
  if (!enabled_) return;
  // An action may let go of the view and with it this recognizer.
  auto actions = actions_;
  for (const auto& action : actions) action();
}
