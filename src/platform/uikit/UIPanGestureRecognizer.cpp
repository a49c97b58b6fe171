/*
 * Stores one step of a drag, then runs the actions, which read that step back from the recognizer.
 */
#include "platform/uikit/UIPanGestureRecognizer.h"

bool UIPanGestureRecognizer::moveWithStateTranslationVelocity(UIGestureRecognizerState state, CGPoint translation,
                                                              CGPoint velocity) {
  if (!enabled_) return false;
  state_ = state;
  translation_ = translation;
  velocity_ = velocity;
  // An action may add to the list while it runs.
  auto actions = actions_;
  for (const auto& action : actions) action(*this);
  const bool over = state == UIGestureRecognizerState::Ended || state == UIGestureRecognizerState::Cancelled ||
                    state == UIGestureRecognizerState::Failed;
  // Reset only after the actions have run, so they still see Ended; translation and velocity keep
  // their last values.
  if (over) state_ = UIGestureRecognizerState::Possible;
  return true;
}
