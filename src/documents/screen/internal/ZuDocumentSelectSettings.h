#pragma once
// ZuDocumentSelectSettings: the settings of a multi-select input, read from
// its settings text ("<Class><SelectType>...</SelectType></Class>"): the
// choices, the counts, the form and the search rule.
//
//   auto settings = ZuDocumentSelectSettings::settingsWithText(property.documentPropertyValue(), 10, translate);
//   if (settings && settings->hasEditor()) settings->usesPopupForm();
//
// Names pass through the screen's text commands as they are read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "documents/components/ZuDocumentSelectValue.h"

class ZuDocumentSelectSettings {
 public:
  static constexpr std::int32_t kButtonListMode = 1;

  // None when the text is not XML with the root "Class". A missing
  // "SelectType" gives no choices and no search rule.
  static std::optional<ZuDocumentSelectSettings> settingsWithText(
      const std::string& text, std::int32_t defaultThreshold,
      const std::function<std::string(const std::string&)>& translate);

  // The codes of a stored value: split at "," and trimmed of blanks.
  static std::vector<std::string> codesOfValue(const std::string& value);

  // Choices or a search rule.
  bool hasEditor() const { return !selectValues.empty() || !searchRuleCode.empty(); }
  // More choices than the threshold (compared unsigned, so a negative
  // threshold never picks it), or a search rule.
  bool usesPopupForm() const;

  ZuDocumentSelectValue::Values selectValues;
  std::int32_t minimumSelectCount = 0;
  std::int32_t maximumSelectCount = 0;
  std::int32_t mode = 0;
  std::string searchRuleCode;
  std::int32_t threshold = 0;
  bool isCachable = false;
};
