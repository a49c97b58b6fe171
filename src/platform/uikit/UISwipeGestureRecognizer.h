#pragma once
// UISwipeGestureRecognizer: turns a swipe across its view in one direction
// into an action.
//
//   auto swipe = std::make_shared<UISwipeGestureRecognizer>();
//   swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
//   swipe->addTargetAction(pager, &Pager::didSwipeLeft);
//   pager->view()->addGestureRecognizer(swipe);
//
// The view holds its recognizers and the recognizer holds its target
// weakly; ZuUISwipeDriver swipes as a person would. Only valid on the main
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UIView;

enum UISwipeGestureRecognizerDirection : std::uint32_t {
  UISwipeGestureRecognizerDirectionRight = 1 << 0,
  UISwipeGestureRecognizerDirectionLeft = 1 << 1,
  UISwipeGestureRecognizerDirectionUp = 1 << 2,
  UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

class UISwipeGestureRecognizer {
 public:
  template <class T>
  void addTargetAction(const std::shared_ptr<T>& target, void (T::*action)()) {
    actions_.push_back([weak = std::weak_ptr<T>(target), action] {
      if (auto t = weak.lock()) ((*t).*action)();
    });
  }

  // The directions it recognises; to the right unless set.
  UISwipeGestureRecognizerDirection direction() const { return direction_; }
  void setDirection(UISwipeGestureRecognizerDirection direction) { direction_ = direction; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The view it is attached to, or empty.
  std::shared_ptr<UIView> view() const { return view_.lock(); }

  // A swipe in the direction was made across its view: runs the actions in
  // the order they were added when it is enabled and that direction is one
  // of its own. YES when it ran them.
  bool recognize(UISwipeGestureRecognizerDirection direction);

 private:
  friend class UIView;
  std::vector<std::function<void()>> actions_;
  std::weak_ptr<UIView> view_;
  UISwipeGestureRecognizerDirection direction_ = UISwipeGestureRecognizerDirectionRight;
  bool enabled_ = true;
};
