/*
 * Keeps a list of actions, each with a weakly held target and a mask of events, and runs the
 * matching ones when a touch or a caller sends events. The touch handlers change the highlight
 * first and send afterwards, so an action sees the new state. The flag setters call stateDidChange
 * even when the value stays the same.
 */
#include "platform/uikit/UIControl.h"

#include "platform/uikit/UITouch.h"

void UIControl::addAction(const std::shared_ptr<const void>& target, std::uint32_t events,
                          std::function<void(UIControl&)> run) {
  // The raw address is only compared, when actions are removed; the weak pointer tells whether the
  // target still lives.
  actions_.push_back({target, target.get(), events, std::move(run)});
}

void UIControl::removeTargetForControlEvents(const void* target, std::uint32_t events) {
  for (auto it = actions_.begin(); it != actions_.end();) {
    if (it->identity == target) {
      // An action for two events loses just the given one and goes when its mask is empty.
      it->events &= ~events;
      if (it->events == 0) {
        it = actions_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

std::uint32_t UIControl::allControlEvents() const {
  std::uint32_t events = 0;
  for (const auto& action : actions_) {
    if (!action.target.expired()) events |= action.events;
  }
  return events;
}

void UIControl::sendActionsForControlEvents(std::uint32_t events) {
  // An action may release the control's last owner. The control must be owned by a shared_ptr.
  auto keep = shared_from_this();
  // An action may add or remove actions; run the ones present now.
  const auto actions = actions_;
  for (const auto& action : actions) {
    // Checked right before each run, since an earlier action may have freed this target.
    if ((action.events & events) && !action.target.expired()) action.run(*this);
  }
}

void UIControl::setEnabled(bool enabled) {
  enabled_ = enabled;
  stateDidChange();
}

void UIControl::setSelected(bool selected) {
  selected_ = selected;
  stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  stateDidChange();
}

std::uint32_t UIControl::state() const {
  std::uint32_t s = UIControlStateNormal;
  if (highlighted_) s |= UIControlStateHighlighted;
  if (!enabled_) s |= UIControlStateDisabled;
  if (selected_) s |= UIControlStateSelected;
  return s;
}

void UIControl::touchesBegan(UITouch& touch) {
  if (!enabled_) return UIView::touchesBegan(touch);
  setHighlighted(true);
  sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchesEnded(UITouch& touch) {
  if (!enabled_) return UIView::touchesEnded(touch);
  setHighlighted(false);
  const bool inside = pointInside(touch.locationInView(this));
  sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(UITouch& touch) {
  if (!enabled_) return UIView::touchesCancelled(touch);
  setHighlighted(false);
  sendActionsForControlEvents(UIControlEventTouchCancel);
}

std::string UIControl::debugAttributes() const {
  std::string out;
  if (!enabled_) out += " disabled";
  if (selected_) out += " selected";
  return out + UIView::debugAttributes();
}
