#pragma once
// ZuScrollView: the scroll view forms lay their inputs out in. While the
// keyboard is up it shrinks by as much as the keyboard covers of it and
// scrolls the input that has the focus (else the text view being edited)
// into sight; when the keyboard goes down it takes its frame back. It is its own scroll delegate (dragging ends editing in its
// parent view) and serves as the delegate of its text views (remembering
// the one being edited) and text fields (return closes the keyboard).
//
//   auto page = ZuScrollView::scrollViewWithFrame({0, 0, 320, 480});
//   answer->setDelegate(page);            // a UITextView inside the page
//   ZuUIDriver::typeText(answer, "...");  // page shrinks to 320 × 264
//
// Made through scrollViewWithFrame, which starts observing the keyboard.
// Only valid on the main thread.

#include <memory>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UITextViewDelegate.h"

class ZuScrollView : public UIScrollView, public UITextViewDelegate, public UITextFieldDelegate {
 public:
  // A scroll view of that frame, scrollable, activated.
  static std::shared_ptr<ZuScrollView> scrollViewWithFrame(CGRect frame);
  explicit ZuScrollView(CGRect frame = CGRectZero) : UIScrollView(frame) {}
  ~ZuScrollView() override;

  // NO keeps the frame as it is when the keyboard comes and goes.
  void setScrollable(bool scrollable) { scrollable_ = scrollable; }
  bool isScrollable() const { return scrollable_; }

  // Remembers the frame, takes its size as the content size, becomes its
  // own scroll delegate and observes the keyboard (once).
  void activate();
  // Stops observing the keyboard and lets go of the scroll delegate.
  void deactivate();
  bool isObservingKeyboard() const { return activeObservers_; }

  void didShowKeyboard(const NSNotification& notification);
  void didHideKeyboard(const NSNotification& notification);

  // Scrolls the focused input in it, else the text view that began editing
  // last, into sight.
  void scrollToActiveView();
  // The view's top in this scroll view's coordinates, in whole points: its
  // frame's y plus `currentY`, summed up through its superviews until this
  // view (or the top of its tree, when it is not inside this one).
  std::int32_t getScrollToForViewCurrentY(const UIView& view, std::int32_t currentY) const;

  // Dragging ends editing in the parent view.
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
  // Remembers the text view; YES.
  bool textViewShouldBeginEditing(UITextView& textView) override;
  // Return closes the keyboard instead of typing a line break.
  bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField& textField, NSRange range,
                                                               const std::string& string) override;

 private:
  CGRect frameBeforeKeyboard_;
  bool shrunkForKeyboard_ = false;
  std::weak_ptr<UIView> activeView_;
  bool activeObservers_ = false;
  bool scrollable_ = true;
};
