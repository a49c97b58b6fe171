#pragma once
// ZuLinkTextView: a text view that shows links a person can tap but never
// takes the keyboard focus, so no keyboard or text cursor ever shows.

#include "platform/uikit/UITextView.h"

class ZuLinkTextView : public UITextView {
 public:
  using UITextView::UITextView;

  bool canBecomeFirstResponder() const override { return false; }
};
