#pragma once
// ZuViewWalk: visits the views a person sees, back to front, with each
// view's rectangle in the root view's coordinates, the part of it left
// visible by the views above it that clip, and its opacity after its
// superviews'. The renderer and the layout checks walk alike, so a check
// speaks of what the picture shows.
//
//   ZuViewWalk::walk(*window, [](const ZuViewWalk::Step& step) {
//     ...                                   // step.view, step.rect, step.visible
//     return true;                          // and its subviews
//   });

#include <functional>

#include "platform/uikit/UIView.h"

class ZuViewWalk {
 public:
  struct Step {
    const UIView& view;
    CGRect rect;         // in the root's coordinates
    CGRect clip;         // the area the clipping superviews (and the root) leave
    CGRect visible;      // rect within clip
    CGFloat alpha;       // with the superviews' opacity
    const Step* parent;  // empty for the root
  };

  // Calls `enter` for each shown view (not hidden, opacity at least 0.01),
  // and when it answers YES walks the view's subviews, then calls `leave`;
  // a view whose `enter` answers NO gets no `leave`.
  static void walk(const UIView& root, const std::function<bool(const Step&)>& enter,
                   const std::function<void(const Step&)>& leave = {});
};
