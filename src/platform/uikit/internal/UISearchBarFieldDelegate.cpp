/*
 * Passes the text field's events on to the search bar's delegate, fetched anew for each event;
 * without a delegate the event is dropped.
 */
#include "platform/uikit/internal/UISearchBarFieldDelegate.h"

#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"

void UISearchBarFieldDelegate::textFieldDidBeginEditing(UITextField&) {
  if (auto delegate = bar_.delegate()) delegate->searchBarTextDidBeginEditing(bar_);
}

bool UISearchBarFieldDelegate::textFieldShouldReturn(UITextField&) {
  // The bar may go while its delegate acts on the search.
  auto keep = bar_.shared_from_this();
  if (auto delegate = bar_.delegate()) delegate->searchBarSearchButtonClicked(bar_);
  return false;
}

void UISearchBarFieldDelegate::textFieldEditingChanged(UITextField& textField) {
  // Needs a bar already held by a `shared_ptr`; `keep` then holds it, and this object it owns,
  // until the delegate returns.
  auto keep = bar_.shared_from_this();
  if (auto delegate = bar_.delegate()) delegate->searchBarTextDidChange(bar_, textField.text());
}
