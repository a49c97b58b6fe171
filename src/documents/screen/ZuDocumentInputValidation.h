#pragma once
// ZuDocumentInputValidation: checks the document screen's answers before
// a step or a send: the inputs of the topic on screen or of every shown
// topic, by the validation mode the last button set, and names the
// invalid ones in one alert.
//
//   auto& validation = screen->validation();
//   validation.setButtonValidationMode(1);
//   if (!validation.hasValidInputAnswersWithValidationModeCheck()) return;
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocumentFormSubmission.h"

class TextFieldValidator;
class TextViewValidator;
class UIView;
class ZuDocumentDefaultViewer;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;

class ZuDocumentInputValidation {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentInputValidation(ZuDocumentDefaultViewer& screen);

  // 0 accepts everything, 1 checks the topic on screen, 2 every shown topic.
  std::int32_t buttonValidationMode() const { return buttonValidationMode_; }
  void setButtonValidationMode(std::int32_t mode) { buttonValidationMode_ = mode; }
  // Every shown input of every shown topic; sets the mode to 2 first.
  bool hasValidInputAnswers();
  bool hasValidInputAnswersWithValidationModeCheck() { return hasValidInputAnswersForTopicWithIndex(-1); }
  // A 0-based topic, or -1 for what the mode says. Ends editing first; an
  // invalid input is named in one alert with an empty title.
  bool hasValidInputAnswersForTopicWithIndex(std::int32_t topicIndex);
  // Whether the answer satisfies the element's input; shows nothing. No
  // answer is always valid.
  bool hasValidInputAnswersWithElementInputAnswerTopicIndex(
      const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
      std::int32_t topicIndex) const;
  // The text-field validator of the input of that code, among the 0-based
  // topic's units (every topic's with -1 or a topic that has no units).
  std::shared_ptr<TextFieldValidator> textFieldValidatorWithDocumentPropertyCodeTopicIndex(
      const std::string& propertyCode, std::int32_t topicIndex) const;
  std::shared_ptr<TextFieldValidator> textFieldValidatorWithDocumentPropertyCode(
      const std::string& propertyCode) const {
    return textFieldValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, -1);
  }
  // The first validator in a depth-first search of the views.
  static std::shared_ptr<TextFieldValidator> getTextFieldValidatorInSubviews(
      const std::vector<std::shared_ptr<UIView>>& views);
  // The same for the text views of text inputs.
  std::shared_ptr<TextViewValidator> textViewValidatorWithDocumentPropertyCodeTopicIndex(
      const std::string& propertyCode, std::int32_t topicIndex) const;
  std::shared_ptr<TextViewValidator> textViewValidatorWithDocumentPropertyCode(const std::string& propertyCode) const {
    return textViewValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, -1);
  }
  static std::shared_ptr<TextViewValidator> getTextViewValidatorInSubviews(
      const std::vector<std::shared_ptr<UIView>>& views);

 private:
  // The checks only the screen's fields can make.
  ZuDocumentFormSubmission::InputChecks inputChecks() const;

  ZuDocumentDefaultViewer* screen_;
  std::int32_t buttonValidationMode_ = 0;
};
