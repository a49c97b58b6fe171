#pragma once
// UITapGestureRecognizer: turns a tap on its view into an action. A finger
// lifted inside the view (or inside a view below it that has no recognizer
// of its own) runs the action; the view itself then hears the touch as
// cancelled, as the platform does by default.
//
//   auto tap = std::make_shared<UITapGestureRecognizer>();
//   tap->addTargetAction(popup, &Popup::cancelButtonPressed);
//   dimmingView->addGestureRecognizer(tap);
//
// The target is held weakly. Only valid on the main thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIView;

class UITapGestureRecognizer {
 public:
  template <class T>
  void addTargetAction(const std::shared_ptr<T>& target, void (T::*action)()) {
    actions_.push_back([weak = std::weak_ptr<T>(target), action] {
      if (auto t = weak.lock()) ((*t).*action)();
    });
  }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The view it is attached to, or empty.
  std::shared_ptr<UIView> view() const { return view_.lock(); }

  // A tap was recognised where the finger was lifted (window
  // coordinates): runs the actions in the order they were added.
  void recognize(CGPoint locationInWindow = CGPointZero);
  // Where the last recognised tap was, in the view's coordinates.
  CGPoint locationInView(const UIView* view) const;

 private:
  friend class UIView;
  std::vector<std::function<void()>> actions_;
  std::weak_ptr<UIView> view_;
  CGPoint locationInWindow_ = CGPointZero;
  bool enabled_ = true;
};
