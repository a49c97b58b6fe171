/*
 * Draws the error button of a single-line field and lets the field listen to its own editing. The
 * inner companion is the delegate UITextField sees: it passes each message on to the assigned
 * delegate, answers yes when there is none, and tells the field when its text is about to change
 * or editing has ended. The companion is installed by setDelegate, so that call has to come before
 * typing can trigger checks.
 */
#include "documents/components/TextFieldValidator.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

// TextFieldValidatorSupport: the field's real delegate. It asks or tells
// the assigned delegate, when there is one, and adds the field's checks.
class TextFieldValidator::Support : public UITextFieldDelegate {
 public:
  explicit Support(TextFieldValidator& field) : field_(field) {}

  std::weak_ptr<UITextFieldDelegate> delegate;

  // The error button's target: the field itself may live on the stack.
  void tapOnError() { field_.tapOnError(); }

  bool textFieldShouldBeginEditing(UITextField& textField) override {
    auto d = delegate.lock();
    return !d || d->textFieldShouldBeginEditing(textField);
  }
  void textFieldDidBeginEditing(UITextField& textField) override {
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(textField);
  }
  bool textFieldShouldEndEditing(UITextField& textField) override {
    auto d = delegate.lock();
    return !d || d->textFieldShouldEndEditing(textField);
  }
  void textFieldDidEndEditing(UITextField& textField) override {
    // The delegate hears first, so a text it changes here is already in place when the field
    // checks itself.
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(textField);
    field_.editingDidEnd();
  }
  bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField& textField, NSRange range,
                                                              const std::string& string) override {
    // Runs before the delegate is asked, so it happens even for an edit the delegate then refuses.
    field_.textWillChange();
    auto d = delegate.lock();
    return !d || d->textFieldShouldChangeCharactersInRangeReplacementString(textField, range, string);
  }
  bool textFieldShouldClear(UITextField& textField) override {
    auto d = delegate.lock();
    return !d || d->textFieldShouldClear(textField);
  }
  bool textFieldShouldReturn(UITextField& textField) override {
    auto d = delegate.lock();
    return !d || d->textFieldShouldReturn(textField);
  }

 private:
  TextFieldValidator& field_;
};

TextFieldValidator::TextFieldValidator(CGRect frame)
    : UITextField(frame), ZuValidatedInput("TextFieldValidator"), support_(std::make_shared<Support>(*this)) {}

void TextFieldValidator::setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) {
  support_->delegate = std::move(delegate);
  // The field holds its delegate weakly; support_ is what keeps the companion alive. An empty
  // delegate is fine, since the companion then answers yes itself.
  UITextField::setDelegate(support_);
}

void TextFieldValidator::addConfirmValidationToWithMsg(const std::shared_ptr<UITextField>& other, std::string msg) {
  // The other field is read at each check, not now. The weak pointer keeps the rule from
  // prolonging that field's life, and lets two fields confirm each other without a cycle.
  rules_.addConfirmValidationToWithMsg(
      [weak = std::weak_ptr<UITextField>(other)]() -> std::optional<std::string> {
        auto field = weak.lock();
        return field ? std::optional<std::string>(field->text()) : std::nullopt;
      },
      std::move(msg));
}

void TextFieldValidator::drawErrorMark() {
  // A second failure in a row would otherwise stack a new button on the old one.
  removeErrorMark();
  // In a field 260 wide the button starts at x = 225 and ends flush with the right edge.
  errorButton_ = std::make_shared<UIButton>(CGRect{width() - kErrorIconSize, 4, kErrorIconSize, kErrorIconSize});
  errorButton_->setImageForState(UIImage::imageNamed("icon_error_exclamation_mark"), UIControlStateNormal);
  errorButton_->setImageEdgeInsets({5, 5, 5, 5});
  errorButton_->addTargetActionForControlEvents(support_, &Support::tapOnError, UIControlEventTouchUpInside);
  addSubview(errorButton_);
}

void TextFieldValidator::removeErrorMark() {
  if (errorButton_) errorButton_->removeFromSuperview();
  errorButton_.reset();
}

CGRect TextFieldValidator::errorMarkRectInView(const UIView& host) {
  // With no button drawn, the place it would take stands in for it.
  const CGRect mark =
      errorButton_ ? errorButton_->frame() : CGRect{width() - kErrorIconSize, 4, kErrorIconSize, kErrorIconSize};
  return convertRectToView(mark, &host);
}

std::string TextFieldValidator::debugAttributes() const {
  return UITextField::debugAttributes() + (strMsg() ? " error=\"" + *strMsg() + "\"" : "");
}
