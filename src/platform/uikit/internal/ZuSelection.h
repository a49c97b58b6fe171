#pragma once
// ZuSelection: the selected index paths of a table or collection view and the
// rules a selection follows, shared by both views.
//
//   ZuSelection selection_{[this](const NSIndexPath& path, bool selected) { showSelected(path, selected); }};
//   selection_.select(path, allowsMultipleSelection_);            // by code
//   selection_.tap(path, allowsMultipleSelection_, didDeselect, didSelect);   // by a person
//
// Every change of a path's state goes through the view's marker, which shows
// it on the path's cell.

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/uikit/NSIndexPath.h"

class ZuSelection {
 public:
  using Marker = std::function<void(const NSIndexPath& path, bool selected)>;
  using Report = std::function<void(const NSIndexPath& path)>;

  explicit ZuSelection(Marker marker) : marker_(std::move(marker)) {}

  bool contains(const NSIndexPath& path) const { return selected_.count(path) > 0; }
  // The first selected path in order, or none.
  std::optional<NSIndexPath> first() const;
  std::vector<NSIndexPath> paths() const { return {selected_.begin(), selected_.end()}; }

  // Forgets the selection without marking anything (the rows are gone).
  void clear() { selected_.clear(); }
  // Selects or deselects one path.
  void set(const NSIndexPath& path, bool selected);
  // Selects the path by code; without multiple selection every other path
  // is deselected first. Nobody is told.
  void select(const NSIndexPath& path, bool multiple);
  // A person's tap on the path: with multiple selection a selected path is
  // deselected; otherwise every other path is deselected and the path
  // selected. Each change is reported as it happens.
  void tap(const NSIndexPath& path, bool multiple, const Report& didDeselect, const Report& didSelect);

 private:
  Marker marker_;
  std::set<NSIndexPath> selected_;
};
