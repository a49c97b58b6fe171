#pragma once
// UISearchBarFieldDelegate: turns the events of a search bar's text field
// into the bar's own delegate calls. The bar owns it and outlives it.

#include "platform/uikit/UITextFieldDelegate.h"

class UISearchBar;

class UISearchBarFieldDelegate : public UITextFieldDelegate {
 public:
  explicit UISearchBarFieldDelegate(UISearchBar& bar) : bar_(bar) {}

  void textFieldDidBeginEditing(UITextField& textField) override;
  // The search key: the bar's delegate hears it; the field stays in editing.
  bool textFieldShouldReturn(UITextField& textField) override;
  // The field's EditingChanged: the bar's delegate hears the new text.
  void textFieldEditingChanged(UITextField& textField);

 private:
  UISearchBar& bar_;
};
