#pragma once
// TextFieldValidator: a one-line text field of the document screen that
// checks its own text: an empty mandatory text, a number outside its
// bounds, then its pattern rules in the order they were added. A failure
// marks the field with an error button at its right edge and keeps the
// message; a passing check clears the mark.
//
//   auto field = std::make_shared<TextFieldValidator>(CGRect{15, 1, 260, 42});
//   field->setIsMandatory(true);
//   field->setMinValue(13);
//   field->addRegxWithMsg("^.{5,105}$", "Too short");
//   field->setText("12,5");
//   field->validate();   // false; strMsg() is "DVInvalidMinValue" with 13 in it
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UITextField.h"

class UIButton;

class TextFieldValidator : public UITextField {
 public:
  // The error button's place in the field.
  static constexpr CGFloat kErrorIconSize = 35;

  explicit TextFieldValidator(CGRect frame = CGRectZero);

  bool isMandatory() const { return isMandatory_; }
  void setIsMandatory(bool mandatory) { isMandatory_ = mandatory; }
  // Negative: no lower bound.
  std::int32_t minValue() const { return minValue_; }
  void setMinValue(std::int32_t value) { minValue_ = value; }
  // Below 1: no upper bound.
  std::int32_t maxValue() const { return maxValue_; }
  void setMaxValue(std::int32_t value) { maxValue_ = value; }
  const std::optional<std::string>& propertyCode() const { return propertyCode_; }
  void setPropertyCode(std::optional<std::string> code) { propertyCode_ = std::move(code); }
  bool validateOnCharacterChanged() const { return validateOnCharacterChanged_; }
  void setValidateOnCharacterChanged(bool validate) { validateOnCharacterChanged_ = validate; }
  bool validateOnResign() const { return validateOnResign_; }
  void setValidateOnResign(bool validate) { validateOnResign_ = validate; }

  // Appends a rule: a non-empty text must match the whole pattern.
  void addRegxWithMsg(std::string regx, std::string msg);
  // The message of an empty mandatory text (the localised "DVCannotBeBlank"
  // until replaced).
  void updateLengthValidationMsg(std::string msg) { strLengthValidationMsg_ = std::move(msg); }

  // Runs the checks and marks the first failure; true when the text passes.
  bool validate();
  // Whether the whole text matches the pattern; a pattern that cannot be
  // compiled is logged and lets every text pass.
  static bool validateStringWithRegex(const std::string& text, const std::string& regex);

  // The message of the failure marked now; none when the field passes.
  const std::optional<std::string>& strMsg() const { return strMsg_; }
  const std::shared_ptr<UIButton>& errorButton() const { return errorButton_; }
  void showErrorIconForMsg(const std::string& msg);
  void clearErrorIcon();

  std::string debugAttributes() const override;

 private:
  struct Rule {
    std::string regx;
    std::string msg;
  };

  // The first failing bound's message, none when the bounds hold.
  std::optional<std::string> rangeFailure() const;

  std::vector<Rule> arrRegx_;
  std::string strLengthValidationMsg_;
  std::optional<std::string> strMsg_;
  bool isMandatory_ = true;
  std::int32_t minValue_ = -1;
  std::int32_t maxValue_ = -1;
  bool validateOnCharacterChanged_ = true;
  bool validateOnResign_ = true;
  std::optional<std::string> propertyCode_;
  std::shared_ptr<UIButton> errorButton_;
};
