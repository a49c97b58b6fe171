#pragma once
// ZuValidatedInput: what the validating text field and text view share:
// their checks (ZuValidationRules), the message of the failure marked now,
// when they check (while typing, 0.1 s after each edit, and when editing
// ends), and the bubble that shows the message over the view they present
// in (QuimbyPopUp). Each widget draws and clears its own error mark.
//
//   class TextFieldValidator : public UITextField, public ZuValidatedInput { ... };
//   field->setMinValue(13);
//   field->validate();        // marks "DVInvalidMinValue" with 13 in it
//   field->tapOnError();      // the bubble shows it
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "documents/components/ZuValidationRules.h"
#include "platform/uikit/CGGeometry.h"

class QuimbyPopUp;
class UIColor;
class UIView;

class ZuValidatedInput {
 public:
  explicit ZuValidatedInput(std::string owner);
  virtual ~ZuValidatedInput();

  bool isMandatory() const { return rules_.isMandatory(); }
  void setIsMandatory(bool mandatory) { rules_.setIsMandatory(mandatory); }
  // Negative: no lower bound.
  std::int32_t minValue() const { return rules_.minValue(); }
  void setMinValue(std::int32_t value) { rules_.setMinValue(value); }
  // Below 1: no upper bound.
  std::int32_t maxValue() const { return rules_.maxValue(); }
  void setMaxValue(std::int32_t value) { rules_.setMaxValue(value); }
  bool validateOnCharacterChanged() const { return validateOnCharacterChanged_; }
  void setValidateOnCharacterChanged(bool validate) { validateOnCharacterChanged_ = validate; }
  bool validateOnResign() const { return validateOnResign_; }
  void setValidateOnResign(bool validate) { validateOnResign_ = validate; }
  // The view the bubble covers, else the widget's window; kept weakly (the
  // screen owns its inputs).
  void setPresentInView(const std::shared_ptr<UIView>& view) { presentInView_ = view; }
  void setPopUpColor(std::shared_ptr<UIColor> color) { popUpColor_ = std::move(color); }

  // Appends a rule: a non-empty text must match the whole pattern.
  void addRegxWithMsg(std::string regx, std::string msg) { rules_.addRegxWithMsg(std::move(regx), std::move(msg)); }
  // The message of an empty mandatory text (the localised "DVCannotBeBlank"
  // until replaced).
  void updateLengthValidationMsg(std::string msg) { rules_.updateLengthValidationMsg(std::move(msg)); }

  // Runs the checks and marks the first failure; true when the text passes.
  bool validate();
  // The message of the failure marked now; none when the text passes.
  const std::optional<std::string>& strMsg() const { return strMsg_; }
  // Marks the failure with the widget's error button.
  void showErrorIconForMsg(const std::string& msg);
  void clearErrorIcon();
  // The error button's action: the bubble with the marked message.
  void tapOnError();
  // Shows the bubble; nothing when there is no view to present in.
  void showErrorWithMsg(const std::string& msg);
  // The bubble shown last; none once removed.
  std::shared_ptr<QuimbyPopUp> popUp() const;
  void dismissPopup();
  void didHideKeyboard() { dismissPopup(); }

  // What the widget's companion does on an edit: the bubble goes, and the
  // text is checked 0.1 s later (each edit checks once more), or, when
  // checks while typing are off, the mark goes at once.
  void textWillChange();
  // What it does when editing ends: the bubble goes and, when asked to,
  // the text is checked.
  void editingDidEnd();

 protected:
  virtual UIView& validatedView() = 0;
  virtual std::string validatedText() const = 0;
  virtual void drawErrorMark() = 0;
  virtual void removeErrorMark() = 0;
  // Where the bubble points, in `host` coordinates.
  virtual CGRect errorMarkRectInView(const UIView& host) = 0;
  virtual bool isTextViewPopup() const = 0;

  ZuValidationRules rules_;

 private:
  std::optional<std::string> strMsg_;
  bool validateOnCharacterChanged_ = true;
  bool validateOnResign_ = true;
  std::weak_ptr<UIView> presentInView_;
  std::shared_ptr<UIColor> popUpColor_;
  std::weak_ptr<QuimbyPopUp> popUp_;
};
