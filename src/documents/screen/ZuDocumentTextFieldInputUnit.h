#pragma once
// ZuDocumentTextFieldInputUnit: what the editors built on a validating text
// field share (date and time, float, integer): the field's set-up (font,
// text colour, tag, property code, mandatory flag, placeholder) and its
// edits: beginning to edit marks the store as changed, ending to edit
// stores the field's whole text and has the screen close after a save,
// refresh its completion headers, run its rules and the input's refresh
// rule; the return key stores the text the same way (without the headers)
// and ends the editing.
//
//   class ZuDocumentNumberInputUnit : public ZuDocumentTextFieldInputUnit { ... };
//   auto editor = ZuDocumentNumberInputUnit::addInputIntegerToViewElementProperty(element, property, *screen, 320);
//   ZuUIDriver::typeText(editor->control(), "72,5");
//
// Main thread only.

#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/uikit/UITextFieldDelegate.h"

class TextFieldValidator;

class ZuDocumentTextFieldInputUnit : public ZuDocumentInputUnit, public UITextFieldDelegate {
 public:
  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<TextFieldValidator>& textField() const { return field_; }

  // The text is stored when editing ends; its write ends the editing of
  // the screen after a save and refreshes the page.
  void textFieldDidBeginEditing(UITextField& textField) override;
  void textFieldDidEndEditing(UITextField& textField) override;
  bool textFieldShouldReturn(UITextField& textField) override;

 protected:
  using ZuDocumentInputUnit::ZuDocumentInputUnit;

  // Makes the field at that frame with the initial text, set up as every
  // text-field editor sets it up; disabled when the input is read-only.
  std::shared_ptr<TextFieldValidator> makeTextField(CGRect frame, const std::string& text,
                                                    ZuDocumentInputContext& context);
  // Has the field report its edits to the unit; once the unit is shared.
  void becomeTextFieldDelegate();

 private:
  std::shared_ptr<TextFieldValidator> field_;
};
