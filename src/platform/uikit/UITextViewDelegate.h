#pragma once
// UITextViewDelegate: what a text view asks of, and tells, the object that
// follows its editing. Every operation is optional; the questions answer YES
// unless overridden.

#include <string>

#include "platform/foundation/NSRange.h"
#include "platform/uikit/UIScrollViewDelegate.h"

class UITextView;

class UITextViewDelegate : public UIScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(UITextView& /*textView*/) { return true; }
  virtual void textViewDidBeginEditing(UITextView& /*textView*/) {}
  virtual bool textViewShouldEndEditing(UITextView& /*textView*/) { return true; }
  virtual void textViewDidEndEditing(UITextView& /*textView*/) {}
  // Before typed or pasted text replaces the range (bytes of the UTF-8 text).
  virtual bool textViewShouldChangeTextInRangeReplacementText(UITextView& /*textView*/, NSRange /*range*/,
                                                              const std::string& /*text*/) {
    return true;
  }
  // After a person changed the text.
  virtual void textViewDidChange(UITextView& /*textView*/) {}
  virtual void textViewDidChangeSelection(UITextView& /*textView*/) {}
  // A person tapped a link (bytes of the UTF-8 text); YES lets the system
  // open its address.
  virtual bool textViewShouldInteractWithURLInRange(UITextView& /*textView*/, const std::string& /*URL*/,
                                                    NSRange /*characterRange*/) {
    return true;
  }
};
