#pragma once
// UITextFieldDelegate: what a text field asks of, and tells, the object that
// follows its editing. Every operation is optional; the questions answer YES
// unless overridden.

#include <string>

#include "platform/foundation/NSRange.h"

class UITextField;

class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(UITextField& /*textField*/) { return true; }
  virtual void textFieldDidBeginEditing(UITextField& /*textField*/) {}
  virtual bool textFieldShouldEndEditing(UITextField& /*textField*/) { return true; }
  virtual void textFieldDidEndEditing(UITextField& /*textField*/) {}
  // Before typed or pasted text replaces the range (bytes of the UTF-8 text).
  virtual bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField& /*textField*/, NSRange /*range*/,
                                                                       const std::string& /*string*/) {
    return true;
  }
  virtual bool textFieldShouldClear(UITextField& /*textField*/) { return true; }
  // The return key was pressed.
  virtual bool textFieldShouldReturn(UITextField& /*textField*/) { return true; }
};
