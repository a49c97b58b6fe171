#pragma once
// ZuValidationRules: the checks a validating text field or text view runs
// on its text, in order: an empty mandatory text, a number outside the
// bounds, then the rules in the order they were added (a pattern the whole
// text must match, or another input whose text must be the same). The
// first failure's message is the answer.
//
//   ZuValidationRules rules("TextFieldValidator");
//   rules.setMinValue(13);
//   rules.addRegxWithMsg("^.{5,105}$", "Too short");
//   rules.firstFailure("12,5");   // "DVInvalidMinValue" with 13 in it
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ZuValidationRules {
 public:
  // Reads the text of the input a confirmation rule compares with; none
  // once that input is gone.
  using TextSource = std::function<std::optional<std::string>()>;

  // `owner` names the widget in the log of a pattern that cannot be
  // compiled.
  explicit ZuValidationRules(std::string owner);

  bool isMandatory() const { return isMandatory_; }
  void setIsMandatory(bool mandatory) { isMandatory_ = mandatory; }
  // Negative: no lower bound.
  std::int32_t minValue() const { return minValue_; }
  void setMinValue(std::int32_t value) { minValue_ = value; }
  // Below 1: no upper bound.
  std::int32_t maxValue() const { return maxValue_; }
  void setMaxValue(std::int32_t value) { maxValue_ = value; }

  // Appends a rule: a non-empty text must match the whole pattern.
  void addRegxWithMsg(std::string regx, std::string msg);
  // Appends a rule: the text must equal the other input's, empty or not.
  void addConfirmValidationToWithMsg(TextSource other, std::string msg);
  // The message of an empty mandatory text (the localised "DVCannotBeBlank"
  // until replaced).
  void updateLengthValidationMsg(std::string msg) { strLengthValidationMsg_ = std::move(msg); }

  // The message of the first check the text fails; none when it passes.
  std::optional<std::string> firstFailure(const std::string& text) const;
  // Whether the whole text matches the pattern; a pattern that cannot be
  // compiled is logged under the owner's name and lets every text pass.
  static bool validateStringWithRegex(const std::string& text, const std::string& regex, const std::string& owner);

 private:
  struct Rule {
    std::string regx;
    TextSource confirm;
    std::string msg;
  };

  // The first failing bound's message, none when the bounds hold.
  std::optional<std::string> rangeFailure(const std::string& text) const;

  std::string owner_;
  std::vector<Rule> arrRegx_;
  std::string strLengthValidationMsg_;
  bool isMandatory_ = true;
  std::int32_t minValue_ = -1;
  std::int32_t maxValue_ = -1;
};
