#pragma once
// UIPanGestureRecognizer: follows one finger dragged across its view and
// reports each step of the drag to its actions, with the finger's travel
// and speed.
//
//   auto pan = std::make_shared<UIPanGestureRecognizer>();
//   pan->addTargetAction(pager, &Pager::onDragging);   // void onDragging(UIPanGestureRecognizer&)
//   host->view()->addGestureRecognizer(pan);
//   ...
//   void Pager::onDragging(UIPanGestureRecognizer& pan) {
//     const CGFloat dx = pan.translationInView(*pan.view()).x;
//     if (pan.state() == UIGestureRecognizerState::Ended) ...
//   }
//
// The view holds its recognizers and the recognizer holds its targets
// weakly. A drag is fed as the platform would report it: began, changed as
// often as the finger moves, then ended (moveWithStateTranslationVelocity).
// Only valid on the main thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIView;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

class UIPanGestureRecognizer {
 public:
  template <class T>
  void addTargetAction(const std::shared_ptr<T>& target, void (T::*action)(UIPanGestureRecognizer&)) {
    actions_.push_back([weak = std::weak_ptr<T>(target), action](UIPanGestureRecognizer& recognizer) {
      if (auto t = weak.lock()) ((*t).*action)(recognizer);
    });
  }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The view it is attached to, or empty.
  std::shared_ptr<UIView> view() const { return view_.lock(); }

  // The step of the drag being reported; Possible outside a drag.
  UIGestureRecognizerState state() const { return state_; }
  // How far the finger has moved since the drag began, in points. The
  // views of one screen share one scale, so the view only names the
  // coordinates asked for.
  CGPoint translationInView(const UIView& /*view*/) const { return translation_; }
  // The finger's speed at this step, in points per second.
  CGPoint velocityInView(const UIView& /*view*/) const { return velocity_; }

  // One step of a drag across its view: runs the actions in the order they
  // were added when it is enabled. YES when it ran them.
  bool moveWithStateTranslationVelocity(UIGestureRecognizerState state, CGPoint translation, CGPoint velocity);

 private:
  friend class UIView;
  std::vector<std::function<void(UIPanGestureRecognizer&)>> actions_;
  std::weak_ptr<UIView> view_;
  UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
  CGPoint translation_{0, 0};
  CGPoint velocity_{0, 0};
  bool enabled_ = true;
};
