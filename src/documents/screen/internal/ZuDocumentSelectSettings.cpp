/*
 * Turns the settings text of a select input into typed fields, and splits a stored answer into its
 * codes. Parsing is left to ZuDocumentInputSettings; this code picks the fallback for each setting
 * that is absent. The choices, threshold and search rule read here are what usesPopupForm() later
 * decides on.
 */
#include "documents/screen/internal/ZuDocumentSelectSettings.h"

#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/foundation/NSString.h"

namespace {

constexpr const char* kSelectType = "SelectType";

std::string selectField(const std::map<std::string, std::string>& fields, const std::string& key) {
  const auto found = fields.find(key);
  return found == fields.end() ? "" : found->second;
}

}  // namespace

std::optional<ZuDocumentSelectSettings> ZuDocumentSelectSettings::settingsWithText(
    const std::string& text, std::int32_t defaultThreshold,
    const std::function<std::string(const std::string&)>& translate) {
  if (!ZuDocumentInputSettings::hasClassRoot(text)) return std::nullopt;
  ZuDocumentSelectSettings settings;
  for (const auto& fields : ZuDocumentInputSettings::itemsSetting(text, kSelectType, "SelectTypeValues")) {
    // A field the item lacks comes through as empty text, so an incomplete item still becomes a
    // choice. Only the name is translated; the value stays as written.
    settings.selectValues.emplace_back(selectField(fields, "SelectTypeValue"),
                                       translate(selectField(fields, "SelectTypeName")),
                                       selectField(fields, "SelectTypeImageSelected"),
                                       selectField(fields, "SelectTypeImageUnselected"));
  }
  using ZuDocumentInputSettings::integerSetting;
  settings.minimumSelectCount = integerSetting(text, kSelectType, "SelectTypeMinimumSelectCount", 0);
  settings.maximumSelectCount = integerSetting(text, kSelectType, "SelectTypeMaximumSelectCount", 0);
  settings.mode = integerSetting(text, kSelectType, "SelectTypeMode", 0);
  settings.searchRuleCode = ZuDocumentInputSettings::textSetting(text, kSelectType, "SelectTypeSearchRuleCode")
                                .value_or("");
  // A threshold present but empty reads as 0.
  settings.threshold = ZuDocumentInputSettings::hasSetting(text, kSelectType, "SelectTypeThreshold")
                           ? integerSetting(text, kSelectType, "SelectTypeThreshold", 0)
                           : defaultThreshold;
  settings.isCachable =
      NSString::boolValue(ZuDocumentInputSettings::textSetting(text, kSelectType, "SelectTypeIsCachable").value_or(""));
  return settings;
}

// Empty parts are kept, so positions match the stored text: "a, ,b" gives "a", "" and "b", and
// "a," gives "a" and "". Only a wholly empty value gives no codes. The loop runs while start
// equals the size so that the part after a final comma is still added.
std::vector<std::string> ZuDocumentSelectSettings::codesOfValue(const std::string& value) {
  std::vector<std::string> codes;
  if (value.empty()) return codes;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(',', start);
    if (end == std::string::npos) end = value.size();
    std::string code = value.substr(start, end - start);
    const auto first = code.find_first_not_of(" \t\r\n");
    const auto last = code.find_last_not_of(" \t\r\n");
    codes.push_back(first == std::string::npos ? "" : code.substr(first, last - first + 1));
    start = end + 1;
  }
  return codes;
}

// The threshold itself still counts as few: with 10, ten choices stay out of the popup and eleven
// use it.
bool ZuDocumentSelectSettings::usesPopupForm() const {
  return selectValues.size() > static_cast<std::uint32_t>(threshold) || !searchRuleCode.empty();
}
