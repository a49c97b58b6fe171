#pragma once
// UITouch: one finger on the screen, as the event routing hands it to views.

#include <memory>

#include "platform/uikit/CGGeometry.h"

class UIView;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class UITouch {
 public:
  UITouch(std::shared_ptr<UIView> view, CGPoint locationInWindow, UITouchPhase phase)
      : view_(std::move(view)), locationInWindow_(locationInWindow), phase_(phase) {}

  // The view the touch began in.
  const std::shared_ptr<UIView>& view() const { return view_; }
  UITouchPhase phase() const { return phase_; }
  void setPhase(UITouchPhase phase) { phase_ = phase; }
  // Where the finger is, in window coordinates.
  CGPoint locationInWindow() const { return locationInWindow_; }
  void setLocationInWindow(CGPoint location) { locationInWindow_ = location; }
  // Where the finger is, in the view's coordinates (window coordinates for none).
  CGPoint locationInView(const UIView* view) const;

 private:
  std::shared_ptr<UIView> view_;
  CGPoint locationInWindow_;
  UITouchPhase phase_;
};
