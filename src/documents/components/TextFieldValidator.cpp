#include "documents/components/TextFieldValidator.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "settings/ZuVapraSettings.h"

namespace {

std::string replacedPlaceholder(std::string text, const std::string& placeholder, std::int32_t value) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
    text.replace(at, placeholder.size(), std::to_string(value));
  }
  return text;
}

}  // namespace

TextFieldValidator::TextFieldValidator(CGRect frame)
    : UITextField(frame), strLengthValidationMsg_(ZuVapraSettings::localizedString("DVCannotBeBlank")) {}

void TextFieldValidator::addRegxWithMsg(std::string regx, std::string msg) {
  arrRegx_.push_back({std::move(regx), std::move(msg)});
}

std::optional<std::string> TextFieldValidator::rangeFailure() const {
  if (minValue_ < 0 && maxValue_ < 0) return std::nullopt;
  std::string number = text();
  std::replace(number.begin(), number.end(), ',', '.');
  const float value = NSString::floatValue(number);
  // Zero, negative and unreadable texts are left to the other checks.
  if (!(value > 0)) return std::nullopt;
  if (value < static_cast<float>(minValue_)) {
    return replacedPlaceholder(ZuVapraSettings::localizedString("DVInvalidMinValue"), "{MINIMUMVALUE}", minValue_);
  }
  if (maxValue_ >= 1 && value > static_cast<float>(maxValue_)) {
    return replacedPlaceholder(ZuVapraSettings::localizedString("DVInvalidMaxValue"), "{MAXIMUMVALUE}", maxValue_);
  }
  return std::nullopt;
}

bool TextFieldValidator::validate() {
  if (isMandatory_ && text().empty()) {
    showErrorIconForMsg(strLengthValidationMsg_);
    return false;
  }
  if (auto failure = rangeFailure()) {
    showErrorIconForMsg(*failure);
    return false;
  }
  for (const Rule& rule : arrRegx_) {
    if (rule.regx.empty() || text().empty()) continue;
    if (!validateStringWithRegex(text(), rule.regx)) {
      showErrorIconForMsg(rule.msg);
      return false;
    }
  }
  clearErrorIcon();
  return true;
}

bool TextFieldValidator::validateStringWithRegex(const std::string& text, const std::string& regex) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(regex), parseError, status));
  if (U_FAILURE(status) || !pattern) {
    ZuSystemLog::write(std::string("[TextFieldValidator] validateString exception: ") + u_errorName(status));
    return true;
  }
  const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  const bool matches = U_SUCCESS(status) && matcher && matcher->matches(status);
  if (U_FAILURE(status)) {
    ZuSystemLog::write(std::string("[TextFieldValidator] validateString exception: ") + u_errorName(status));
    return true;
  }
  return matches;
}

void TextFieldValidator::showErrorIconForMsg(const std::string& msg) {
  clearErrorIcon();
  errorButton_ = std::make_shared<UIButton>(CGRect{width() - kErrorIconSize, 4, kErrorIconSize, kErrorIconSize});
  errorButton_->setImageForState(UIImage::imageNamed("icon_error_exclamation_mark"), UIControlStateNormal);
  errorButton_->setImageEdgeInsets({5, 5, 5, 5});
  addSubview(errorButton_);
  strMsg_ = msg;
}

void TextFieldValidator::clearErrorIcon() {
  if (errorButton_) errorButton_->removeFromSuperview();
  errorButton_.reset();
  strMsg_.reset();
}

std::string TextFieldValidator::debugAttributes() const {
  return UITextField::debugAttributes() + (strMsg_ ? " error=\"" + *strMsg_ + "\"" : "");
}
