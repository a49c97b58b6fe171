#pragma once
// UIControl: a view that turns touches into actions sent to targets.
//
// A target is held weakly: a target that has gone away is skipped. Actions are
// member functions of the target, with or without the sending control.
//
//   button->addTargetActionForControlEvents(screen, &Screen::back, UIControlEventTouchDown);
//   slider->addTargetActionForControlEvents(screen, &Screen::valueChanged, UIControlEventValueChanged);
//   button->sendActionsForControlEvents(UIControlEventTouchDown);   // screen->back()

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

enum UIControlEvents : std::uint32_t {
  UIControlEventTouchDown = 1 << 0,
  UIControlEventTouchDownRepeat = 1 << 1,
  UIControlEventTouchDragInside = 1 << 2,
  UIControlEventTouchDragOutside = 1 << 3,
  UIControlEventTouchDragEnter = 1 << 4,
  UIControlEventTouchDragExit = 1 << 5,
  UIControlEventTouchUpInside = 1 << 6,
  UIControlEventTouchUpOutside = 1 << 7,
  UIControlEventTouchCancel = 1 << 8,
  UIControlEventValueChanged = 1 << 12,
  UIControlEventPrimaryActionTriggered = 1 << 13,
  UIControlEventEditingDidBegin = 1 << 16,
  UIControlEventEditingChanged = 1 << 17,
  UIControlEventEditingDidEnd = 1 << 18,
  UIControlEventEditingDidEndOnExit = 1 << 19,
  UIControlEventAllTouchEvents = 0x00000FFF,
  UIControlEventAllEditingEvents = 0x000F0000,
  UIControlEventAllEvents = 0xFFFFFFFF,
};

enum UIControlState : std::uint32_t {
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1 << 0,
  UIControlStateDisabled = 1 << 1,
  UIControlStateSelected = 1 << 2,
};

class UIControl : public UIView {
 public:
  explicit UIControl(CGRect frame = CGRectZero) : UIView(frame) {}

  template <class T>
  void addTargetActionForControlEvents(const std::shared_ptr<T>& target, void (T::*action)(), std::uint32_t events) {
    addAction(target, events, [weak = std::weak_ptr<T>(target), action](UIControl&) {
      if (auto t = weak.lock()) ((*t).*action)();
    });
  }
  template <class T, class Sender>
  void addTargetActionForControlEvents(const std::shared_ptr<T>& target, void (T::*action)(Sender&),
                                       std::uint32_t events) {
    addAction(target, events, [weak = std::weak_ptr<T>(target), action](UIControl& sender) {
      if (auto t = weak.lock()) ((*t).*action)(static_cast<Sender&>(sender));
    });
  }
  // Removes the target's actions for those events.
  void removeTargetForControlEvents(const void* target, std::uint32_t events);

  // The events some live target listens to.
  std::uint32_t allControlEvents() const;

  // Runs the actions for any of the events, in the order they were added.
  void sendActionsForControlEvents(std::uint32_t events);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // The state flags now set.
  std::uint32_t state() const;

  // Touch tracking: a touch highlights the control and sends TouchDown; its
  // end sends TouchUpInside, or TouchUpOutside when the finger left the
  // control. A disabled control passes touches on.
  void touchesBegan(UITouch& touch) override;
  void touchesEnded(UITouch& touch) override;
  void touchesCancelled(UITouch& touch) override;

  // " disabled" and " selected" where set.
  std::string debugAttributes() const override;

 protected:
  // Called after the enabled, selected or highlighted flag changed.
  virtual void stateDidChange() {}

 private:
  struct Action {
    std::weak_ptr<const void> target;
    const void* identity;
    std::uint32_t events;
    std::function<void(UIControl&)> run;
  };
  void addAction(const std::shared_ptr<const void>& target, std::uint32_t events, std::function<void(UIControl&)> run);

  std::vector<Action> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
};
