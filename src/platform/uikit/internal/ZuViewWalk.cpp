/*
 * Walks a view tree depth first, handing each subview's rectangle, clip and opacity down in a Step
 * on the call stack, so a Step and its parent chain are valid only during the callbacks.
 */
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

void visit(const ZuViewWalk::Step& step, const std::function<bool(const ZuViewWalk::Step&)>& enter,
           const std::function<void(const ZuViewWalk::Step&)>& leave) {
  // A view refused is left alone: what its `leave` would undo never began.
  if (!enter(step)) return;
  const UIView& view = step.view;
  const CGRect clip = view.clipsToBounds() ? step.visible : step.clip;
  // Frames count from the superview's bounds origin: with bounds at y 100 and the view itself at
  // 0, origin is -100 and a frame at 120 lands at 20.
  const CGPoint origin{step.rect.minX() - view.bounds().minX(), step.rect.minY() - view.bounds().minY()};
  for (const auto& subview : view.subviews()) {
    if (subview->isHidden() || subview->alpha() < 0.01) continue;
    const CGRect frame = subview->frame();
    const CGRect rect{origin.x + frame.minX(), origin.y + frame.minY(), frame.width(), frame.height()};
    visit({*subview, rect, clip, CGRectIntersection(clip, rect), step.alpha * subview->alpha(), &step}, enter, leave);
  }
  if (leave) leave(step);
}

}  // namespace

void ZuViewWalk::walk(const UIView& root, const std::function<bool(const Step&)>& enter,
                      const std::function<void(const Step&)>& leave) {
  if (root.isHidden() || root.alpha() < 0.01) return;
  const CGRect rect{CGPointZero, root.bounds().size};
  visit({root, rect, rect, rect, root.alpha(), nullptr}, enter, leave);
}
