/*
 * Keeps an ordered set of index paths; selecting and tapping both change it through set(), and
 * only a tap also reports.
 */
#include "platform/uikit/internal/ZuSelection.h"

std::optional<NSIndexPath> ZuSelection::first() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

// The marker runs after the set has changed, and also when the path already had that state.
void ZuSelection::set(const NSIndexPath& path, bool selected) {
  if (selected) {
    selected_.insert(path);
  } else {
    selected_.erase(path);
  }
  marker_(path, selected);
}

void ZuSelection::select(const NSIndexPath& path, bool multiple) {
  if (!multiple) {
    // Iterates over a copy, because set() erases from `selected_`.
    for (const auto& other : std::set<NSIndexPath>(selected_)) set(other, false);
  }
  set(path, true);
}

void ZuSelection::tap(const NSIndexPath& path, bool multiple, const Report& didDeselect, const Report& didSelect) {
  // Without multiple selection a tap on a selected path keeps it and reports it as selected again.
  if (multiple && contains(path)) {
    set(path, false);
    didDeselect(path);
    return;
  }
  if (!multiple) {
    // A copy: what a report does to the selection shows from the next tap.
    for (const auto& other : std::set<NSIndexPath>(selected_)) {
      if (other == path) continue;
      set(other, false);
      didDeselect(other);
    }
  }
  set(path, true);
  didSelect(path);
}
