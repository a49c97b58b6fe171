#pragma once
// TextFieldValidator: a one-line text field of the document screen that
// checks its own text (ZuValidatedInput): an empty mandatory text, a number
// outside its bounds, then its rules in the order they were added. A
// failure marks the field with an error button at its right edge; tapping
// it shows the message in a bubble; a passing check clears the mark.
//
// The delegate its creator assigns is reached through the field's
// companion (TextFieldValidatorSupport), which adds the checks while typing
// and when editing ends.
//
//   auto field = std::make_shared<TextFieldValidator>(CGRect{15, 1, 260, 42});
//   field->setDelegate(editor);
//   field->setMinValue(13);
//   field->setText("12,5");
//   field->validate();        // false; strMsg() is "DVInvalidMinValue" with 13 in it
//   field->tapOnError();      // the bubble shows the message
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "documents/components/ZuValidatedInput.h"
#include "platform/uikit/UITextField.h"

class UIButton;

class TextFieldValidator : public UITextField, public ZuValidatedInput {
 public:
  // The error button's place in the field.
  static constexpr CGFloat kErrorIconSize = 35;

  explicit TextFieldValidator(CGRect frame = CGRectZero);

  // The assigned delegate hears every editing message through the
  // companion; kept weakly, as every delegate is.
  void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate);

  const std::optional<std::string>& propertyCode() const { return propertyCode_; }
  void setPropertyCode(std::optional<std::string> code) { propertyCode_ = std::move(code); }
  // Appends a rule: the text must equal the other field's, empty or not.
  void addConfirmValidationToWithMsg(const std::shared_ptr<UITextField>& other, std::string msg);

  // Whether the whole text matches the pattern; a pattern that cannot be
  // compiled is logged and lets every text pass.
  static bool validateStringWithRegex(const std::string& text, const std::string& regex) {
    return ZuValidationRules::validateStringWithRegex(text, regex, "TextFieldValidator");
  }

  const std::shared_ptr<UIButton>& errorButton() const { return errorButton_; }

  std::string debugAttributes() const override;

 protected:
  UIView& validatedView() override { return *this; }
  std::string validatedText() const override { return text(); }
  void drawErrorMark() override;
  void removeErrorMark() override;
  CGRect errorMarkRectInView(const UIView& host) override;
  bool isTextViewPopup() const override { return false; }

 private:
  class Support;

  std::optional<std::string> propertyCode_;
  std::shared_ptr<UIButton> errorButton_;
  std::shared_ptr<Support> support_;
};
