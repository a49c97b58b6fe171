#pragma once
// UIView: a rectangle in its superview's coordinates that owns an ordered
// list of subviews (back to front) and carries the visual properties screens
// set: visibility, opacity, colours and its layer's corners and border.
//
// Nothing is drawn; a view is a plain object that tests inspect. Ownership
// runs down the tree: a view owns its subviews, and a subview's link to its
// superview is a plain back pointer that the superview clears when it lets go.
//
//   auto root = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
//   auto label = std::make_shared<UIView>(CGRect{10, 10, 100, 20});
//   label->setTag(7);
//   root->addSubview(label);
//   root->viewWithTag(7);                     // label
//   root->hitTest({15, 15});                  // label
//
// Layout: setNeedsLayout() marks a view; layoutIfNeeded() runs layoutSubviews()
// on the marked views of a subtree, top down. Changing a view's size marks it
// and resizes its subviews by their autoresizing masks.
//
// Animations do not move anything in steps: the animation block runs at once,
// so views take their final values, and the completion runs on the main run
// loop when the duration has passed on its clock:
//
//   UIView::animateWithDurationAnimationsCompletion(
//       0.3, [&] { banner->setAlpha(0); }, [banner](bool) { banner->removeFromSuperview(); });
//   env.fastForwardBy(ZuClock::seconds(0.3));   // now removed
//
// All views live on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIResponder.h"

class NSLayoutConstraint;
class UIPanGestureRecognizer;
class UISwipeGestureRecognizer;
class UITapGestureRecognizer;
class UIViewController;
class UIWindow;

// Which parts of a view's frame follow a change of its superview's size.
enum UIViewAutoresizing : std::uint32_t {
  UIViewAutoresizingNone = 0,
  UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
  UIViewAutoresizingFlexibleWidth = 1 << 1,
  UIViewAutoresizingFlexibleRightMargin = 1 << 2,
  UIViewAutoresizingFlexibleTopMargin = 1 << 3,
  UIViewAutoresizingFlexibleHeight = 1 << 4,
  UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum class UIViewContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

enum class UILayoutConstraintAxis { Horizontal = 0, Vertical = 1 };

// A side of an intrinsic content size that the content does not set.
inline constexpr CGFloat UIViewNoIntrinsicMetric = -1;

class UIView : public UIResponder, public std::enable_shared_from_this<UIView> {
 public:
  explicit UIView(CGRect frame = CGRectZero);
  ~UIView() override;

  UIView(const UIView&) = delete;
  UIView& operator=(const UIView&) = delete;

  // --- Geometry -----------------------------------------------------------

  // The rectangle in the superview's coordinates.
  CGRect frame() const { return frame_; }
  virtual void setFrame(CGRect frame);
  // The rectangle in the view's own coordinates: the scrolled origin and the
  // frame's size. Setting it keeps the centre.
  CGRect bounds() const { return {boundsOrigin_, frame_.size}; }
  virtual void setBounds(CGRect bounds);
  // The frame's midpoint. Setting it keeps the size.
  CGPoint center() const { return {frame_.midX(), frame_.midY()}; }
  void setCenter(CGPoint center);

  // Parts of the frame and centre. Each setter changes only its part. With
  // `integral` set, on a main screen of scale exactly 1, the frame then
  // becomes its integral rectangle (CGRectIntegral); on any other scale
  // nothing is rounded.
  CGPoint origin() const { return frame_.origin; }
  void setOrigin(CGPoint origin) { setOriginIntegral(origin, false); }
  void setOriginIntegral(CGPoint origin, bool integral);
  CGFloat originX() const { return frame_.origin.x; }
  void setOriginX(CGFloat x) { setOriginXIntegral(x, false); }
  void setOriginXIntegral(CGFloat x, bool integral);
  CGFloat originY() const { return frame_.origin.y; }
  void setOriginY(CGFloat y) { setOriginYIntegral(y, false); }
  void setOriginYIntegral(CGFloat y, bool integral);
  CGSize size() const { return frame_.size; }
  void setSize(CGSize size) { setSizeIntegral(size, false); }
  void setSizeIntegral(CGSize size, bool integral);
  CGFloat width() const { return frame_.size.width; }
  void setWidth(CGFloat width) { setWidthIntegral(width, false); }
  void setWidthIntegral(CGFloat width, bool integral);
  CGFloat height() const { return frame_.size.height; }
  void setHeight(CGFloat height) { setHeightIntegral(height, false); }
  void setHeightIntegral(CGFloat height, bool integral);
  CGFloat centerX() const { return frame_.midX(); }
  void setCenterX(CGFloat x) { setCenterXIntegral(x, false); }
  void setCenterXIntegral(CGFloat x, bool integral);
  CGFloat centerY() const { return frame_.midY(); }
  void setCenterY(CGFloat y) { setCenterYIntegral(y, false); }
  void setCenterYIntegral(CGFloat y, bool integral);
  CGFloat bottomY() const { return frame_.maxY(); }
  CGFloat rightX() const { return frame_.maxX(); }
  void setFrameIntegral(CGRect frame, bool integral);
  void setCenterIntegral(CGPoint center, bool integral);
  // Replaces the frame by its integral rectangle, whatever the screen's scale.
  void makeIntegral() { setFrame(CGRectIntegral(frame_)); }
  // Sizes the view to fit its content, then lays it out at once.
  void sizeInvalidate();
  // Sets the flag (or opacity) of every direct subview not in `except`.
  void setAllSubviewsHiddenExept(bool hidden, const std::vector<std::shared_ptr<UIView>>& except = {});
  void setAllSubviewsAlphaExept(CGFloat alpha, const std::vector<std::shared_ptr<UIView>>& except = {});

  // Converts between this view's coordinates and another view's in the same
  // tree; an empty view means the root of the tree (the window).
  CGPoint convertPointToView(CGPoint point, const UIView* view) const;
  CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
  CGRect convertRectToView(CGRect rect, const UIView* view) const;
  CGRect convertRectFromView(CGRect rect, const UIView* view) const;

  std::uint32_t autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(std::uint32_t mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

  UIViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }

  // --- Hierarchy ------------------------------------------------------------

  // The view that holds this one, or empty.
  std::shared_ptr<UIView> superview() const;
  // Back to front.
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  // The window at the root of the tree, or empty when the tree has none.
  std::shared_ptr<UIWindow> window() const;

  // Adds the view in front of the others. A view that has another superview
  // is taken from it first; adding a subview again moves it to the front.
  void addSubview(const std::shared_ptr<UIView>& view);
  // Inserts at that position; an index past the end appends.
  void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index);
  void insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
  void insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
  // Takes the view out of its superview; nothing when it has none.
  void removeFromSuperview();
  // Nothing when the view is not a subview of this one.
  void bringSubviewToFront(const std::shared_ptr<UIView>& view);
  void sendSubviewToBack(const std::shared_ptr<UIView>& view);

  // Whether this view is the view or lies anywhere below it.
  bool isDescendantOfView(const UIView* view) const;

  std::int64_t tag() const { return tag_; }
  void setTag(std::int64_t tag) { tag_ = tag; }
  // This view or the first view below it with the tag, depth first.
  std::shared_ptr<UIView> viewWithTag(std::int64_t tag);

  // A name for tests and assistive tools to find the view by; never shown.
  const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
  void setAccessibilityIdentifier(std::string identifier) { accessibilityIdentifier_ = std::move(identifier); }
  // What assistive tools read for a view that shows no text of its own, as
  // a button drawn only by its image.
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

  // --- Appearance -------------------------------------------------------------

  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden) { hidden_ = hidden; }
  CGFloat alpha() const { return alpha_; }
  void setAlpha(CGFloat alpha) { alpha_ = alpha; }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const { return layer_->masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

  const std::shared_ptr<UIColor>& backgroundColor() const { return backgroundColor_; }
  virtual void setBackgroundColor(std::shared_ptr<UIColor> color) { backgroundColor_ = std::move(color); }

  // The view's own tint, else the nearest superview's, else the platform's
  // blue.
  std::shared_ptr<UIColor> tintColor() const;
  // The tint set on this view itself; empty while it inherits one.
  const std::shared_ptr<UIColor>& ownTintColor() const { return tintColor_; }
  void setTintColor(std::shared_ptr<UIColor> color);

  CALayer* layer() const { return layer_.get(); }

  // --- Layout -------------------------------------------------------------------

  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  // Lays out this view when marked, then each subview the same way.
  void layoutIfNeeded();
  // Places the subviews. The base does nothing.
  virtual void layoutSubviews() {}

  // Constraints kept by this view, applied to its subviews before each
  // layoutSubviews() (NSLayoutConstraint).
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
  // A constraint kept by another view stays there.
  void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
  void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
  // Recorded for the screens that set it; the stand-in places a view by its
  // constraints whenever some constraint names it.
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMaskIntoConstraints_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    translatesAutoresizingMaskIntoConstraints_ = translates;
  }

  // The size the content needs by itself, for constraints; a side is
  // UIViewNoIntrinsicMetric where the content sets none. The base sets none.
  virtual CGSize intrinsicContentSize() const { return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}; }
  // How strongly the view keeps from growing past (hugging, 250 by default)
  // and from shrinking below (compression resistance, 750) that size.
  float contentHuggingPriorityForAxis(UILayoutConstraintAxis axis) const { return hugging_[index(axis)]; }
  void setContentHuggingPriorityForAxis(float priority, UILayoutConstraintAxis axis) {
    hugging_[index(axis)] = priority;
  }
  float contentCompressionResistancePriorityForAxis(UILayoutConstraintAxis axis) const {
    return compressionResistance_[index(axis)];
  }
  void setContentCompressionResistancePriorityForAxis(float priority, UILayoutConstraintAxis axis) {
    compressionResistance_[index(axis)] = priority;
  }

  // The size that fits the content within the given size. The base answers
  // its current size.
  virtual CGSize sizeThatFits(CGSize size) const;
  // Resizes the view to sizeThatFits(its current size), keeping its origin.
  // Views that also place themselves when fitted override it.
  virtual void sizeToFit();

  // --- Touches ------------------------------------------------------------------

  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

  // Whether the point, in this view's coordinates, is inside the view.
  virtual bool pointInside(CGPoint point) const;
  // The frontmost visible, touchable view at the point (in this view's
  // coordinates): a subview that takes it, else this view, else empty.
  // Hidden views, views that take no touches and views with opacity below
  // 0.01 take none.
  virtual std::shared_ptr<UIView> hitTest(CGPoint point);

  // Tap recognizers: a view holds them; a tap inside the view runs them
  // (UITapGestureRecognizer).
  const std::vector<std::shared_ptr<UITapGestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }
  void addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
  // Swipe recognizers, held the same way; a swipe across the view runs
  // those of its direction (UISwipeGestureRecognizer).
  const std::vector<std::shared_ptr<UISwipeGestureRecognizer>>& swipeGestureRecognizers() const {
    return swipeGestureRecognizers_;
  }
  void addGestureRecognizer(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer);
  // Pan recognizers, held the same way; a finger dragged across the view
  // reports each step to them (UIPanGestureRecognizer).
  const std::vector<std::shared_ptr<UIPanGestureRecognizer>>& panGestureRecognizers() const {
    return panGestureRecognizers_;
  }
  void addGestureRecognizer(const std::shared_ptr<UIPanGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<UIPanGestureRecognizer>& recognizer);

  // Keyboard focus: makes the first responder give it up when it is this
  // view or lies below it. `force` is taken for the screens that pass it;
  // the responder's delegate is asked either way. YES when no view of this
  // one keeps the focus.
  bool endEditing(bool force);

  // The screen whose root view this is, else the superview.
  std::shared_ptr<UIResponder> nextResponder() override;

  // --- Shape --------------------------------------------------------------------

  // Makes the view a circle: aspect fill, clipped, a square at its origin of
  // the shorter side, corner radius half that side; laid out at once.
  void makeRound();
  // makeRound with a 2-point border in the colour; the width given is not
  // used, so every round icon carries the same border.
  void makeRoundWithBorderWidthBorderColor(CGFloat borderWidth, std::shared_ptr<UIColor> borderColor);

  // --- Description --------------------------------------------------------------

  // What a view-tree dump shows of this view after its type and frame: the
  // base adds " tag=N", " id=NAME", " hidden" and " alpha=A" where they
  // differ from the defaults; subclasses add their content (texts, images,
  // states) first.
  virtual std::string debugAttributes() const;

  // --- Animation ----------------------------------------------------------------

  // The curves screens ask for; the views take their final values at once
  // whatever the curve.
  static constexpr std::uint32_t UIViewAnimationOptionCurveEaseOut = 1u << 16;
  // Runs `animations` now and `completion(true)` on the main run loop after
  // delay + duration seconds, never synchronously. A completion needs a main
  // run loop.
  static void animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay, std::uint32_t options,
                                                                  const std::function<void()>& animations,
                                                                  std::function<void(bool)> completion);
  static void animateWithDurationAnimationsCompletion(double duration, const std::function<void()>& animations,
                                                      std::function<void(bool)> completion);
  static void animateWithDurationAnimations(double duration, const std::function<void()>& animations);
  // A spring animation; as above, the views take their final values at once
  // and the completion runs after delay + duration.
  static void animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
      double duration, double delay, CGFloat damping, CGFloat velocity, std::uint32_t options,
      const std::function<void()>& animations, std::function<void(bool)> completion);

 protected:
  // Hooks for subclasses, called around changes of the tree.
  virtual void willMoveToSuperview(UIView* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(UIView* /*subview*/) {}
  virtual void willRemoveSubview(UIView* /*subview*/) {}
  // Called when the inherited or own tint changes.
  virtual void tintColorDidChange() {}

 private:
  friend class NSLayoutConstraint;
  friend class UIViewController;

  static std::size_t index(UILayoutConstraintAxis axis) { return axis == UILayoutConstraintAxis::Horizontal ? 0 : 1; }
  void detachSubview(std::size_t index);
  void attachSubview(const std::shared_ptr<UIView>& view, std::size_t index);
  void resizeSubviewsWithOldSize(CGSize oldSize);
  void autoresizeWithOldSuperviewSize(CGSize oldSize, CGSize newSize);
  void notifyMovedToWindow();
  void notifyTintChanged();
  std::size_t indexOfSubview(const UIView* view) const;
  const UIView* rootView() const;

  CGRect frame_;
  CGPoint boundsOrigin_;
  UIView* superview_ = nullptr;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::int64_t tag_ = 0;
  std::string accessibilityIdentifier_;
  std::string accessibilityLabel_;
  bool hidden_ = false;
  CGFloat alpha_ = 1;
  bool opaque_ = true;
  std::shared_ptr<UIColor> backgroundColor_;
  std::shared_ptr<UIColor> tintColor_;
  std::unique_ptr<CALayer> layer_;
  std::uint32_t autoresizingMask_ = UIViewAutoresizingNone;
  bool autoresizesSubviews_ = true;
  UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
  bool needsLayout_ = true;
  bool userInteractionEnabled_ = true;
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
  bool translatesAutoresizingMaskIntoConstraints_ = true;
  float hugging_[2] = {250, 250};
  float compressionResistance_[2] = {750, 750};
  template <class Recognizer>
  void attachRecognizer(std::vector<std::shared_ptr<Recognizer>>& recognizers,
                        const std::shared_ptr<Recognizer>& recognizer);
  template <class Recognizer>
  void detachRecognizer(std::vector<std::shared_ptr<Recognizer>>& recognizers,
                        const std::shared_ptr<Recognizer>& recognizer);

  std::vector<std::shared_ptr<UITapGestureRecognizer>> gestureRecognizers_;
  std::vector<std::shared_ptr<UISwipeGestureRecognizer>> swipeGestureRecognizers_;
  std::vector<std::shared_ptr<UIPanGestureRecognizer>> panGestureRecognizers_;
  std::weak_ptr<UIViewController> viewController_;  // set while this is a screen's root view
};
