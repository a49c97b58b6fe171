/*
 * Keeps the input being edited in sight by fitting the scroll view's frame to the keyboard.
 * activate() registers for the two keyboard notifications; a show saves the frame, cuts its height
 * and scrolls to the active input, and a hide puts the saved frame back. The saved frame and the
 * shrunk flag tie the two handlers together, while activeView_ is the fallback when the first
 * responder lies elsewhere.
 */
#include "ui/ZuScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

namespace {

constexpr double kRestoreDuration = 0.3;

}  // namespace

std::shared_ptr<ZuScrollView> ZuScrollView::scrollViewWithFrame(CGRect frame) {
  // activate() calls shared_from_this(), which throws until a shared_ptr owns the object, so it
  // can't run from the constructor.
  auto view = std::make_shared<ZuScrollView>(frame);
  view->activate();
  return view;
}

ZuScrollView::~ZuScrollView() { NSNotificationCenter::defaultCenter()->removeObserver(this); }

void ZuScrollView::activate() {
  frameBeforeKeyboard_ = frame();
  setContentSize(frame().size);
  auto self = std::static_pointer_cast<ZuScrollView>(shared_from_this());
  UIScrollView::setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self));
  if (activeObservers_) return;
  activeObservers_ = true;
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(self, &ZuScrollView::didShowKeyboard, UIKeyboard::kDidShowNotification);
  center->addObserverSelectorNameObject(self, &ZuScrollView::didHideKeyboard, UIKeyboard::kDidHideNotification);
}

void ZuScrollView::deactivate() {
  if (!activeObservers_) return;
  activeObservers_ = false;
  UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>());
  NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void ZuScrollView::didShowKeyboard(const NSNotification& notification) {
  if (!scrollable_) return;
  // A second show before a hide must not save the already shrunk frame, or the hide would restore
  // that one.
  if (!shrunkForKeyboard_) frameBeforeKeyboard_ = frame();
  shrunkForKeyboard_ = true;
  // Only what the keyboard covers of it: a view that ends above the
  // screen's foot loses less, one above the keyboard nothing.
  const CGRect keyboard = UIKeyboard::frameEndOfNotification(notification);
  CGFloat covered = keyboard.height();
  // A bottom edge at 416 and a keyboard top at 264 give 152; without a window the whole keyboard
  // height counts.
  if (window()) covered = convertRectToView(bounds(), nullptr).maxY() - keyboard.minY();
  CGRect shrunk = frame();
  // A negative overlap becomes 0 and the cut stops at the full height, so the new height can't
  // fall below 0.
  shrunk.size.height -= std::clamp<CGFloat>(covered, 0, shrunk.size.height);
  setFrame(shrunk);
  scrollToActiveView();
}

void ZuScrollView::didHideKeyboard(const NSNotification& /*notification*/) {
  if (!scrollable_ || !shrunkForKeyboard_) return;
  shrunkForKeyboard_ = false;
  std::weak_ptr<UIView> weak = weak_from_this();
  const CGRect restored = frameBeforeKeyboard_;
  // The block holds the view weakly and the frame by value, so it neither keeps the view alive nor
  // depends on a later change of frameBeforeKeyboard_.
  UIView::animateWithDurationAnimations(kRestoreDuration, [weak, restored] {
    if (auto self = weak.lock()) self->setFrame(restored);
  });
}

void ZuScrollView::scrollToActiveView() {
  // The input that has the focus, when it lies in this view, else the text
  // view that began editing last.
  auto shown = window();
  auto active = std::dynamic_pointer_cast<UIView>(shown ? shown->firstResponder() : nullptr);
  if (!active || !active->isDescendantOfView(this)) active = activeView_.lock();
  if (!active) return;
  const CGFloat y = getScrollToForViewCurrentY(*active, 0);
  scrollRectToVisibleAnimated({active->originX(), y, active->width(), active->height()}, true);
}

std::int32_t ZuScrollView::getScrollToForViewCurrentY(const UIView& view, std::int32_t currentY) const {
  CGFloat y = view.originY() + currentY;
  for (auto parent = view.superview(); parent && parent.get() != this; parent = parent->superview()) {
    // Cutting the fraction at each level keeps fractions from adding up: 10.6 inside 20.6 gives
    // 30, not 31.
    y = std::trunc(y) + parent->originY();
  }
  return static_cast<std::int32_t>(std::trunc(y));
}

void ZuScrollView::scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {
  if (auto parent = superview()) parent->endEditing(true);
}

bool ZuScrollView::textViewShouldBeginEditing(UITextView& textView) {
  activeView_ = textView.weak_from_this();
  return true;
}

bool ZuScrollView::textFieldShouldChangeCharactersInRangeReplacementString(UITextField& textField,
                                                                            NSRange /*range*/,
                                                                            const std::string& string) {
  // Only a lone line break counts as return; a longer text containing one is let through.
  if (string != "\n") return true;
  textField.resignFirstResponder();
  return false;
}
