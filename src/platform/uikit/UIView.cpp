/*
 * Keeps a tree of views consistent while frames, subviews, tints and recognizers change, and
 * answers questions about it such as point conversion and hit testing. The geometry setters here
 * end in setFrame, which marks the view and resizes its subviews when the size differs;
 * layoutIfNeeded later places what was marked. Adding, reordering and removing go through
 * attachSubview and detachSubview, which keep the list of subviews and the back pointers in step
 * and call the hooks in a fixed order. Several loops walk a copy of the subviews, because the
 * overridable methods they reach may change the list.
 */
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIPanGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISwipeGestureRecognizer.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The largest size_t, which no real index reaches. Adding 1 to it wraps to 0, so callers compare
// with it before doing arithmetic on an index.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// One axis of autoresizing: the new origin and length of a view whose
// superview's length went from oldLength to newLength. The change is shared
// among the flexible parts in proportion to their lengths, or evenly when
// those lengths are all zero.
void autoresizeAxis(CGFloat& origin, CGFloat& length, CGFloat oldLength, CGFloat newLength, bool flexibleLead,
                    bool flexibleLength, bool flexibleTrail) {
  // With no flexible part the lead and length stay as they are, and the trailing margin takes up
  // the whole change.
  const int flexibleCount = int(flexibleLead) + int(flexibleLength) + int(flexibleTrail);
  if (flexibleCount == 0) return;
  const CGFloat delta = newLength - oldLength;
  const CGFloat lead = origin;
  const CGFloat trail = oldLength - origin - length;
  // Example: origin 10, length 60 and a superview going from 100 to 190, with length and trailing
  // margin flexible. The trail is 30, the total 90 and the change 90, so the length grows by 60 to
  // 120 and the trail by 30 to 60.
  const CGFloat total = (flexibleLead ? lead : 0) + (flexibleLength ? length : 0) + (flexibleTrail ? trail : 0);
  auto share = [&](CGFloat part) { return total != 0 ? delta * part / total : delta / flexibleCount; };
  // The trailing margin is not stored; its share is what remains once origin and length are set.
  if (flexibleLead) origin += share(lead);
  if (flexibleLength) length += share(length);
}

}  // namespace

// The layer exists from the start, so the methods that use layer_ need no null check.
UIView::UIView(CGRect frame) : frame_(frame), layer_(std::make_unique<CALayer>()) {}

// Others may hold shared pointers to subviews and constraints that outlive this view, so their
// plain back pointers are cleared here; otherwise they would point at a destroyed view.
UIView::~UIView() {
  for (auto& subview : subviews_) subview->superview_ = nullptr;
  for (auto& constraint : constraints_) constraint->installedOn_ = nullptr;
}

// --- Geometry ---------------------------------------------------------------

void UIView::setFrame(CGRect frame) {
  // The new frame is stored before the subviews are resized, because resizeSubviewsWithOldSize
  // reads frame_.size as the new size. A move without a change of size neither marks the view nor
  // touches its subviews.
  const CGSize oldSize = frame_.size;
  frame_ = frame;
  if (oldSize != frame.size) resizeSubviewsWithOldSize(oldSize);
}

// The centre is read before anything changes, and the frame is rebuilt around it. Example: a frame
// {10, 10, 100, 20} given a bounds size of 60 by 20 has its centre at {60, 20} and becomes {30,
// 10, 60, 20}.
void UIView::setBounds(CGRect bounds) {
  const CGPoint c = center();
  boundsOrigin_ = bounds.origin;
  setFrame({c.x - bounds.size.width / 2, c.y - bounds.size.height / 2, bounds.size.width, bounds.size.height});
}

void UIView::setCenter(CGPoint center) {
  setFrame(
      {center.x - frame_.size.width / 2, center.y - frame_.size.height / 2, frame_.size.width, frame_.size.height});
}

// The view is marked even when autoresizing is off, since layoutSubviews may depend on the size.
void UIView::resizeSubviewsWithOldSize(CGSize oldSize) {
  setNeedsLayout();
  if (!autoresizesSubviews_) return;
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) {
    subview->autoresizeWithOldSuperviewSize(oldSize, frame_.size);
  }
}

// Works out both axes on a copy and applies them with one setFrame. If the size changed, that call
// carries the resizing on to this view's own subviews.
void UIView::autoresizeWithOldSuperviewSize(CGSize oldSize, CGSize newSize) {
  const std::uint32_t m = autoresizingMask_;
  if (m == UIViewAutoresizingNone) return;
  CGRect f = frame_;
  autoresizeAxis(f.origin.x, f.size.width, oldSize.width, newSize.width, m & UIViewAutoresizingFlexibleLeftMargin,
                 m & UIViewAutoresizingFlexibleWidth, m & UIViewAutoresizingFlexibleRightMargin);
  autoresizeAxis(f.origin.y, f.size.height, oldSize.height, newSize.height, m & UIViewAutoresizingFlexibleTopMargin,
                 m & UIViewAutoresizingFlexibleHeight, m & UIViewAutoresizingFlexibleBottomMargin);
  setFrame(f);
}

// The topmost view without a superview, which is this view itself when it is detached. It need not
// be a window.
const UIView* UIView::rootView() const {
  const UIView* v = this;
  while (v->superview_) v = v->superview_;
  return v;
}

// Both loops stop before the root, so the point in between is in the root's own coordinates. Each
// step adds the frame's origin and takes away the scrolled origin: in a view at y 10 scrolled by
// 30, y 35 becomes 15 in its superview. Both views must share a root, or the two halves do not fit
// together.
CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
  // Into the root's coordinates, then down into the other view's.
  for (const UIView* v = this; v->superview_; v = v->superview_) {
    point.x += v->frame_.origin.x - v->boundsOrigin_.x;
    point.y += v->frame_.origin.y - v->boundsOrigin_.y;
  }
  if (!view) return point;
  for (const UIView* v = view; v->superview_; v = v->superview_) {
    point.x -= v->frame_.origin.x - v->boundsOrigin_.x;
    point.y -= v->frame_.origin.y - v->boundsOrigin_.y;
  }
  return point;
}

// A conversion only shifts points, so finding where this view's zero point lies in the root is
// enough. If it lies at {10, 10}, the root point {15, 15} becomes {5, 5} here.
CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
  if (view) return view->convertPointToView(point, this);
  // From the root's coordinates.
  const CGPoint zero = convertPointToView({0, 0}, nullptr);
  return {point.x - zero.x, point.y - zero.y};
}

// Only the origin needs converting, because no step of the conversion scales or rotates.
CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const {
  return {convertPointToView(rect.origin, view), rect.size};
}

CGRect UIView::convertRectFromView(CGRect rect, const UIView* view) const {
  return {convertPointFromView(rect.origin, view), rect.size};
}

// --- Hierarchy --------------------------------------------------------------

std::shared_ptr<UIView> UIView::superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }

// Also empty when no shared pointer owns the root window any more, as while it is being destroyed,
// because the weak pointer then fails to lock.
std::shared_ptr<UIWindow> UIView::window() const {
  const UIView* root = rootView();
  if (!dynamic_cast<const UIWindow*>(root)) return nullptr;
  return std::static_pointer_cast<UIWindow>(const_cast<UIView*>(root)->weak_from_this().lock());
}

// Compares addresses. A null view matches nothing, since attachSubview never puts an empty pointer
// in the list.
std::size_t UIView::indexOfSubview(const UIView* view) const {
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    if (subviews_[i].get() == view) return i;
  }
  return kNotFound;
}

// Takes the subview out in a fixed order: focus, the "will" hooks while it is still in the tree,
// the list and back pointer, then the "did" hooks. Hooks that run afterwards already see it
// without a superview.
void UIView::detachSubview(std::size_t index) {
  auto view = subviews_[index];  // keeps it alive through the hooks
  const auto window = view->window();
  // Noted before the removal, because afterwards the view can no longer reach this window through
  // its superviews.
  const bool hadWindow = window != nullptr;
  // A view that leaves the window gives up the focus held inside it, while
  // the window can still take the keyboard down.
  if (window) window->releaseFocusWithin(*view);
  willRemoveSubview(view.get());
  view->willMoveToSuperview(nullptr);
  subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(index));
  view->superview_ = nullptr;
  view->didMoveToSuperview();
  if (hadWindow) view->notifyMovedToWindow();
  // A view without its own tint has just lost the one it inherited, so its subtree is told. A view
  // with its own tint sees no change.
  if (!view->tintColor_) view->notifyTintChanged();
}

// Refuses an empty view, this view itself and any view above this one. Putting an ancestor below
// its descendant would make a ring of owning pointers, and the walks up the superviews would never
// end.
void UIView::attachSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
  if (!view || view.get() == this || isDescendantOfView(view.get())) return;
  if (view->superview_ == this) {
    // Moving within this view: only the order changes.
    const std::size_t from = indexOfSubview(view.get());
    // The caller's reference may be an element of subviews_ itself, which erase shifts or
    // destroys, so a copy is inserted instead.
    auto keep = subviews_[from];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the view was taken out. With three subviews, addSubview
    // passes 3, the list has shrunk to 2, and the limit puts the view last. Reordering calls no
    // hooks and marks no layout.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), keep);
    return;
  }
  auto keep = view;
  // Leaving the old superview runs the whole removal, so the view's hooks first hear of an empty
  // superview and then of this one.
  if (view->superview_) view->removeFromSuperview();
  view->willMoveToSuperview(this);
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), keep);
  // Set before the "did" hooks and the tint notice, so that superview(), window() and tintColor()
  // called from them already answer for the new place.
  view->superview_ = this;
  view->setNeedsLayout();
  setNeedsLayout();
  view->didMoveToSuperview();
  didAddSubview(view.get());
  // Outside a window there is nothing to report; the subtree is told when one of its ancestors
  // joins a window.
  if (window()) view->notifyMovedToWindow();
  if (!view->tintColor_) view->notifyTintChanged();
}

// Runs both on entering and on leaving a window, parent before children. An override tells the two
// apart by asking window().
void UIView::notifyMovedToWindow() {
  didMoveToWindow();
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) subview->notifyMovedToWindow();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) { attachSubview(view, subviews_.size()); }

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index) {
  attachSubview(view, index);
}

// With [A, B, C], moving A above C passes 2: once A is out the list is [B, C], and A goes in last.
// Moving C above A passes 1 and gives [A, C, B]. An unknown sibling puts the view in front.
void UIView::insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
  const std::size_t at = indexOfSubview(sibling.get());
  if (at == kNotFound) return addSubview(view);
  // Moving a view from below the sibling shifts the sibling down by one.
  const std::size_t from = indexOfSubview(view.get());
  attachSubview(view, from != kNotFound && from < at ? at : at + 1);
}

// The mirror case: with [A, B, C], moving A below C passes 1 and gives [B, A, C], while moving C
// below A passes 0 and gives [C, A, B].
void UIView::insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
  const std::size_t at = indexOfSubview(sibling.get());
  if (at == kNotFound) return addSubview(view);
  const std::size_t from = indexOfSubview(view.get());
  attachSubview(view, from != kNotFound && from < at ? at - 1 : at);
}

// The superview may hold the last reference, in which case this view is destroyed when
// detachSubview returns. Nothing may use the view's members after that call.
void UIView::removeFromSuperview() {
  if (!superview_) return;
  superview_->detachSubview(superview_->indexOfSubview(this));
}

// The check on the superview keeps attachSubview from adopting a view that belongs elsewhere.
void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
  if (view && view->superview_ == this) attachSubview(view, subviews_.size());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
  if (view && view->superview_ == this) attachSubview(view, 0);
}

// A view counts as its own descendant, which attachSubview and endEditing rely on. A null view
// gives false.
bool UIView::isDescendantOfView(const UIView* view) const {
  for (const UIView* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

// The view itself is tested first, so asking for 0, the default tag, finds this view unless it was
// given another. The view must be owned by a shared pointer, or shared_from_this throws.
std::shared_ptr<UIView> UIView::viewWithTag(std::int64_t tag) {
  if (tag_ == tag) return shared_from_this();
  for (auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// --- Appearance ---------------------------------------------------------------

std::shared_ptr<UIColor> UIView::tintColor() const {
  for (const UIView* v = this; v; v = v->superview_) {
    if (v->tintColor_) return v->tintColor_;
  }
  return UIColor::colorWithRedGreenBlueAlpha(0, 122.0 / 255.0, 1, 1);
}

// An empty colour makes the view inherit again; the subtree is told in either case.
void UIView::setTintColor(std::shared_ptr<UIColor> color) {
  tintColor_ = std::move(color);
  notifyTintChanged();
}

// Stops at subviews with their own tint, because nothing they or the views inheriting from them
// show has changed.
void UIView::notifyTintChanged() {
  tintColorDidChange();
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) {
    if (!subview->tintColor_) subview->notifyTintChanged();
  }
}

// --- Layout -----------------------------------------------------------------------

void UIView::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the work, so a setNeedsLayout() made during the layout is kept for the next
    // pass instead of being wiped at the end.
    needsLayout_ = false;
    auto controller = viewController_.lock();
    if (controller) controller->viewWillLayoutSubviews();
    // Constraints go first, so layoutSubviews() sees the constrained frames and has the last word
    // on them.
    NSLayoutConstraint::applyConstraintsOf(*this);
    layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
  }
  // Goes down even when this view was not marked, since setNeedsLayout() marks one view and not
  // its superviews.
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) subview->layoutIfNeeded();
}

void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  // A constraint has at most one keeper, and installedOn_ names it; adding it twice therefore does
  // nothing.
  if (!constraint || constraint->installedOn_) return;
  constraint->installedOn_ = this;
  constraints_.push_back(constraint);
  setNeedsLayout();
}

void UIView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  // Only a constraint in this view's own list is released, so one kept by another view keeps its
  // link.
  auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
  if (it == constraints_.end()) return;
  (*it)->installedOn_ = nullptr;
  constraints_.erase(it);
  setNeedsLayout();
}

// Because the base answers the current size, sizeToFit() changes nothing unless a subclass
// overrides this.
CGSize UIView::sizeThatFits(CGSize /*size*/) const { return frame_.size; }

void UIView::sizeToFit() {
  const CGSize size = sizeThatFits(frame_.size);
  setFrame({frame_.origin, size});
}

// --- Touches ----------------------------------------------------------------------

bool UIView::pointInside(CGPoint point) const { return bounds().containsPoint(point); }

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
  // A view that fails this test hides its whole subtree from touches, including parts of subviews
  // that reach outside its bounds.
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
  // A subview may leave while it is asked (a bubble that goes at a touch).
  const auto subviews = subviews_;
  // The list runs back to front, so walking it in reverse asks the frontmost subview first.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    const auto& subview = *it;
    // One step down the tree: with a subview at {10, 10} that is not scrolled, {15, 15} becomes
    // {5, 5}.
    const CGPoint inSubview{point.x - subview->frame_.origin.x + subview->boundsOrigin_.x,
                            point.y - subview->frame_.origin.y + subview->boundsOrigin_.y};
    if (auto hit = subview->hitTest(inSubview)) return hit;
  }
  return shared_from_this();
}

// Moves a recognizer of any kind onto this view's list, away from its old view.
template <class Recognizer>
void UIView::attachRecognizer(std::vector<std::shared_ptr<Recognizer>>& recognizers,
                              const std::shared_ptr<Recognizer>& recognizer) {
  if (!recognizer) return;
  // A recognizer belongs to one view at a time. Adding it again to the same view moves it to the
  // end of the list. Its link back is weak, so the view owning it makes no ring.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  recognizer->view_ = weak_from_this();
  recognizers.push_back(recognizer);
}

template <class Recognizer>
void UIView::detachRecognizer(std::vector<std::shared_ptr<Recognizer>>& recognizers,
                              const std::shared_ptr<Recognizer>& recognizer) {
  // A recognizer that is not in this list is left alone, with its link to another view intact.
  auto it = std::find(recognizers.begin(), recognizers.end(), recognizer);
  if (it == recognizers.end()) return;
  (*it)->view_.reset();
  recognizers.erase(it);
}

// The pointer's type picks the overload and so the list. Order is kept within each kind of
// recognizer, not between kinds.
void UIView::addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
  attachRecognizer(gestureRecognizers_, recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
  detachRecognizer(gestureRecognizers_, recognizer);
}

void UIView::addGestureRecognizer(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer) {
  attachRecognizer(swipeGestureRecognizers_, recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer) {
  detachRecognizer(swipeGestureRecognizers_, recognizer);
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIPanGestureRecognizer>& recognizer) {
  attachRecognizer(panGestureRecognizers_, recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIPanGestureRecognizer>& recognizer) {
  detachRecognizer(panGestureRecognizers_, recognizer);
}

// Without a window, or when the first responder is not a view, there is nothing to end and the
// answer is YES. Otherwise the responder's own answer is passed on, and it may refuse.
bool UIView::endEditing(bool /*force*/) {
  auto w = window();
  auto responder = w ? std::dynamic_pointer_cast<UIView>(w->firstResponder()) : nullptr;
  if (!responder || !responder->isDescendantOfView(this)) return true;
  return responder->resignFirstResponder();
}

std::shared_ptr<UIResponder> UIView::nextResponder() {
  // The weak link locks only while the screen is alive; after that the chain goes on through the
  // superview.
  if (auto controller = viewController_.lock()) return controller;
  return superview();
}

// --- Description --------------------------------------------------------------------

std::string UIView::debugAttributes() const {
  std::string out;
  if (tag_ != 0) out += " tag=" + std::to_string(tag_);
  if (!accessibilityIdentifier_.empty()) out += " id=" + accessibilityIdentifier_;
  if (hidden_) out += " hidden";
  if (alpha_ != 1) {
    char buffer[32];
    // %g drops trailing zeros, so half opacity reads " alpha=0.5".
    std::snprintf(buffer, sizeof buffer, " alpha=%g", alpha_);
    out += buffer;
  }
  return out;
}

// --- Animation --------------------------------------------------------------------

void UIView::animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay,
                                                                 std::uint32_t /*options*/,
                                                                 const std::function<void()>& animations,
                                                                 std::function<void(bool)> completion) {
  if (animations) animations();
  // Without a completion the run loop is never asked for, so such animations also work where there
  // is none.
  if (!completion) return;
  auto loop = NSRunLoop::mainRunLoop();
  // Each time is limited to zero on its own, so a delay of -1 with a duration of 0.3 still waits
  // 0.3 seconds.
  loop->postDelayedTask(ZuClock::seconds(std::max(0.0, delay) + std::max(0.0, duration)),
                        [completion = std::move(completion)] { completion(true); });
}

void UIView::animateWithDurationAnimationsCompletion(double duration, const std::function<void()>& animations,
                                                     std::function<void(bool)> completion) {
  animateWithDurationDelayOptionsAnimationsCompletion(duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDurationAnimations(double duration, const std::function<void()>& animations) {
  animateWithDurationDelayOptionsAnimationsCompletion(duration, 0, 0, animations, nullptr);
}

// Damping and velocity have no effect, as no movement is simulated.
void UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
    double duration, double delay, CGFloat /*damping*/, CGFloat /*velocity*/, std::uint32_t options,
    const std::function<void()>& animations, std::function<void(bool)> completion) {
  animateWithDurationDelayOptionsAnimationsCompletion(duration, delay, options, animations, std::move(completion));
}

// --- Shape --------------------------------------------------------------------------

void UIView::makeRound() {
  setContentMode(UIViewContentMode::ScaleAspectFill);
  setClipsToBounds(true);
  // A 40 by 30 view becomes 30 by 30 with a corner radius of 15.
  const CGFloat side = std::min(frame_.size.width, frame_.size.height);
  setFrame({frame_.origin, {side, side}});
  layer_->setCornerRadius(side / 2);
  // An already square view keeps its size, so setFrame would not mark it; marking it here makes
  // the layout run anyway.
  setNeedsLayout();
  layoutIfNeeded();
}

void UIView::makeRoundWithBorderWidthBorderColor(CGFloat /*borderWidth*/, std::shared_ptr<UIColor> borderColor) {
  makeRound();
  layer_->setBorderWidth(2);
  layer_->setBorderColor(std::move(borderColor));
}

// --- Frame parts --------------------------------------------------------------------

void UIView::setFrameIntegral(CGRect frame, bool integral) {
  // Only a scale-1 screen rounds: finer screens show half points sharply.
  if (integral && UIScreen::mainScreen()->scale() == 1) frame = CGRectIntegral(frame);
  setFrame(frame);
}

// The setters for single parts fill in the rest from the current frame and pass it on, so an
// override of setFrame sees each of these changes.
void UIView::setOriginIntegral(CGPoint origin, bool integral) { setFrameIntegral({origin, frame_.size}, integral); }

void UIView::setOriginXIntegral(CGFloat x, bool integral) { setOriginIntegral({x, frame_.origin.y}, integral); }

void UIView::setOriginYIntegral(CGFloat y, bool integral) { setOriginIntegral({frame_.origin.x, y}, integral); }

void UIView::setSizeIntegral(CGSize size, bool integral) { setFrameIntegral({frame_.origin, size}, integral); }

void UIView::setWidthIntegral(CGFloat width, bool integral) { setSizeIntegral({width, frame_.size.height}, integral); }

void UIView::setHeightIntegral(CGFloat height, bool integral) {
  setSizeIntegral({frame_.size.width, height}, integral);
}

// Centres exactly first and rounds the resulting frame second, so with rounding the final centre
// may differ slightly from the one asked for.
void UIView::setCenterIntegral(CGPoint center, bool integral) {
  setCenter(center);
  setFrameIntegral(frame_, integral);
}

void UIView::setCenterXIntegral(CGFloat x, bool integral) { setCenterIntegral({x, centerY()}, integral); }

void UIView::setCenterYIntegral(CGFloat y, bool integral) { setCenterIntegral({centerX(), y}, integral); }

void UIView::sizeInvalidate() {
  sizeToFit();
  // Fitting may leave the size as it was, which marks nothing, so the mark is set here to make the
  // layout certain.
  setNeedsLayout();
  layoutIfNeeded();
}

// Views are compared by pointer, and entries that are not direct subviews have no effect. Deeper
// views keep their own flag.
void UIView::setAllSubviewsHiddenExept(bool hidden, const std::vector<std::shared_ptr<UIView>>& except) {
  for (const auto& view : subviews_) {
    if (std::find(except.begin(), except.end(), view) == except.end()) view->setHidden(hidden);
  }
}

// An opacity below 0.01 also takes the views out of hit testing, so fading them to 0 stops their
// touches too.
void UIView::setAllSubviewsAlphaExept(CGFloat alpha, const std::vector<std::shared_ptr<UIView>>& except) {
  for (const auto& view : subviews_) {
    if (std::find(except.begin(), except.end(), view) == except.end()) view->setAlpha(alpha);
  }
}
