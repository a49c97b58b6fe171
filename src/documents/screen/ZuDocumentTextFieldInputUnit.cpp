/*
 * Sets up a single-line validating text field for a document input and turns its editing callbacks
 * into writes of the answer. A subclass calls makeTextField first, which keeps the field in
 * field_, and becomeTextFieldDelegate afterwards; from then on the field reports its edits here.
 * The answer store and the screen are reached through weak pointers, so the step that needs one is
 * skipped once it is gone.
 */
#include "documents/screen/ZuDocumentTextFieldInputUnit.h"

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIFont.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<UIView> ZuDocumentTextFieldInputUnit::control() const { return field_; }

std::shared_ptr<TextFieldValidator> ZuDocumentTextFieldInputUnit::makeTextField(CGRect frame, const std::string& text,
                                                                                ZuDocumentInputContext& context) {
  field_ = std::make_shared<TextFieldValidator>(frame);
  field_->setBorderStyle(UITextBorderStyle::None);
  field_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
  field_->setTextColor(context.textColor());
  field_->setText(text);
  field_->setTag(inputTag());
  field_->setPropertyCode(propertyCode());
  // Requirement type 1 means mandatory. The same test below chooses the mandatory placeholder, but
  // only for a property without a hint, so a hint hides that wording and not the rule.
  field_->setIsMandatory(property().documentPropertyRequirementType() == 1);
  field_->setValidateOnCharacterChanged(style().validateTextfieldsOnCharacterChange());
  const std::string& hint = property().documentPropertyHint();
  if (!hint.empty()) {
    field_->setPlaceholder(hint);
  } else if (property().documentPropertyRequirementType() == 1) {
    field_->setPlaceholder(ZuVapraSettings::localizedString("DVMandatory"));
  }
  field_->setEnabled(!isReadOnly());
  return field_;
}

void ZuDocumentTextFieldInputUnit::becomeTextFieldDelegate() {
  // shared_from_this needs a shared_ptr that already owns the unit, so this cannot run from a
  // constructor. The cast leads back from the base class's pointer type to this one.
  field_->setDelegate(std::dynamic_pointer_cast<ZuDocumentTextFieldInputUnit>(shared_from_this()));
}

void ZuDocumentTextFieldInputUnit::textFieldDidBeginEditing(UITextField& /*textField*/) {
  if (auto store = answerStore_.lock()) store->setHasUnsavedChanged(true);
  autocompleteDidBeginEditing(field_);
}

void ZuDocumentTextFieldInputUnit::textFieldDidEndEditing(UITextField& textField) {
  // Text from any other kind of field is neither written nor passed on to the completion.
  if (!dynamic_cast<TextFieldValidator*>(&textField)) return;
  writeStringValue(textField.text(), savedTextCompletion(true));
  autocompleteDidEndEditing(textField.text());
}

bool ZuDocumentTextFieldInputUnit::textFieldShouldReturn(UITextField& textField) {
  writeStringValue(textField.text(), savedTextCompletion(false));
  if (auto screen = delegate_.lock()) screen->endEditing();
  return true;
}
