/*
 * Decides whether the answers of a document screen may pass, and tells the user which ones may
 * not. A check ends editing, turns the button's mode into a topic, and hands the screen's answers
 * to its form submission. The submission gets callbacks from here that find the validator inside
 * an input's views and run it on the answer's text. The mode stays as it was last set, so it has
 * to be set before a check that relies on it.
 */
#include "documents/screen/ZuDocumentInputValidation.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/TextViewValidator.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The first view of the validator's class in a depth-first search.
template <class Validator>
std::shared_ptr<Validator> validatorInSubviews(const std::vector<std::shared_ptr<UIView>>& views) {
  // A view is tested before its subviews, and its whole subtree before the next sibling. The views
  // must not be null, as their subviews are read without a test.
  for (const auto& view : views) {
    if (auto validator = std::dynamic_pointer_cast<Validator>(view)) return validator;
    if (auto validator = validatorInSubviews<Validator>(view->subviews())) return validator;
  }
  return nullptr;
}

// The validator of the input of that code among the 0-based topic's units,
// or every topic's with a negative index or one that has no units.
template <class Validator>
std::shared_ptr<Validator> validatorOfInput(const std::vector<ZuDocumentDefaultViewer::Units>& topicSubviews,
                                            const std::string& propertyCode, std::int32_t topicIndex) {
  std::vector<const ZuDocumentDefaultViewer::Units*> searched;
  // With three topics, index 2 searches the third alone, while 3 or -1 searches all three in
  // order.
  if (topicIndex >= 0 && static_cast<std::size_t>(topicIndex) < topicSubviews.size()) {
    searched.push_back(&topicSubviews[static_cast<std::size_t>(topicIndex)]);
  } else {
    for (const auto& units : topicSubviews) searched.push_back(&units);
  }
  for (const auto* units : searched) {
    for (const auto& unit : *units) {
      // Units may be null and are skipped. A unit of the right code that holds no validator
      // doesn't end the search, since a later unit of that code may have one.
      if (!unit || unit->inputPropertyCode() != propertyCode) continue;
      if (auto validator = validatorInSubviews<Validator>(unit->subviews())) return validator;
    }
  }
  return nullptr;
}

}  // namespace

ZuDocumentInputValidation::ZuDocumentInputValidation(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

bool ZuDocumentInputValidation::hasValidInputAnswers() {
  // The mode remains 2 afterwards, so a later check by mode also covers every shown topic until a
  // button sets another.
  buttonValidationMode_ = 2;
  return hasValidInputAnswersForTopicWithIndex(-1);
}

bool ZuDocumentInputValidation::hasValidInputAnswersForTopicWithIndex(std::int32_t topicIndex) {
  // Comes before the mode is looked at, so editing ends even when nothing is checked, and before
  // the answers are read.
  screen_->endEditing(true);
  // Mode 0 wins over an explicit topic index too.
  if (buttonValidationMode_ == 0) return true;
  // The paging counts topics from 1 and the check from 0: the third topic on screen is 3 there and
  // 2 here. In mode 2 the -1 is passed on.
  if (topicIndex == -1 && buttonValidationMode_ == 1) topicIndex = screen_->paging().currentActualTopicIndex() - 1;
  const auto invalid = screen_->submission()->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(
      topicIndex, screen_->answerStore(), screen_->insertProperties(), inputChecks());
  // The alert depends on the names but the result on the count, so an invalid input that yields no
  // name still fails the check, without an alert.
  if (!invalid.names.empty()) {
    ZuSupportFunctions::showAlertWithTitleAndText(
        "", ZuSupportFunctions::getMandatoryFieldsText(invalid.names, invalid.count));
  }
  return invalid.count == 0;
}

// Independent of the button's mode: it neither reads nor changes it, and it doesn't end editing.
bool ZuDocumentInputValidation::hasValidInputAnswersWithElementInputAnswerTopicIndex(
    const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
    std::int32_t topicIndex) const {
  return ZuDocumentFormSubmission::hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(
      element, answer, topicIndex, inputChecks());
}

// The text check keeps a pointer to this object, so the returned checks must not be used after it
// is gone.
ZuDocumentFormSubmission::InputChecks ZuDocumentInputValidation::inputChecks() const {
  ZuDocumentFormSubmission::InputChecks checks;
  // Text answers have a text view's validator, the other typed answers a field's.
  checks.textPasses = [this](std::int32_t kind, const std::string& propertyCode, std::int32_t topicIndex,
                             const std::string& text) {
    // Generic because the two validator classes are handled alike. An input for which no validator
    // is found passes. Otherwise the answer's text is put into the validator first, so the verdict
    // is on that text and not on what the field held before.
    auto check = [&text](const auto& validator) {
      if (!validator) return true;
      validator->setText(text);
      return validator->validate();
    };
    if (kind == ZuDocumentInputUnit::kText) {
      return check(textViewValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, topicIndex));
    }
    return check(textFieldValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, topicIndex));
  };
  // Looks at the element's first property alone. The mode is -1 without a property, and also when
  // its settings hold no such value.
  checks.imageInputMode = [](const ZuDocumentElement& element) {
    const auto property = element.documentProperties().empty() ? nullptr : element.documentProperties().front();
    return property ? ZuDocumentInputSettings::integerSetting(property->documentPropertyValue(), "ImageType",
                                                              "ImageTypeInputMode", -1)
                    : -1;
  };
  return checks;
}

std::shared_ptr<TextFieldValidator> ZuDocumentInputValidation::textFieldValidatorWithDocumentPropertyCodeTopicIndex(
    const std::string& propertyCode, std::int32_t topicIndex) const {
  // The screen's units are asked for at each call and nothing is kept, so units that were rebuilt
  // in between are found.
  return validatorOfInput<TextFieldValidator>(screen_->topicSubviews(), propertyCode, topicIndex);
}

std::shared_ptr<TextFieldValidator> ZuDocumentInputValidation::getTextFieldValidatorInSubviews(
    const std::vector<std::shared_ptr<UIView>>& views) {
  return validatorInSubviews<TextFieldValidator>(views);
}

std::shared_ptr<TextViewValidator> ZuDocumentInputValidation::textViewValidatorWithDocumentPropertyCodeTopicIndex(
    const std::string& propertyCode, std::int32_t topicIndex) const {
  return validatorOfInput<TextViewValidator>(screen_->topicSubviews(), propertyCode, topicIndex);
}

std::shared_ptr<TextViewValidator> ZuDocumentInputValidation::getTextViewValidatorInSubviews(
    const std::vector<std::shared_ptr<UIView>>& views) {
  return validatorInSubviews<TextViewValidator>(views);
}
