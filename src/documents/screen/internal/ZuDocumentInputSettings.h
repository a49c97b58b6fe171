#pragma once
// ZuDocumentInputSettings: reads one integer setting of an input from its
// settings text, an XML text whose root "Class" holds one child per input
// kind, which holds one child per setting.
//
//   // "<Class><FloatType><FloatTypeMinimumValue>2.5</FloatTypeMinimumValue></FloatType></Class>"
//   ZuDocumentInputSettings::integerSetting(value, "FloatType", "FloatTypeMinimumValue", -1);   // 2
//
// A text that is empty or not XML, another root, a missing child or an
// empty setting gives the default; a setting that does not start with a
// number reads as 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZuDocumentInputSettings {

// The setting's text; none when it is missing or empty.
std::optional<std::string> textSetting(const std::string& settings, const std::string& kind, const std::string& key);
std::int32_t integerSetting(const std::string& settings, const std::string& kind, const std::string& key,
                            std::int32_t defaultValue);
// Whether the settings are XML with the root "Class".
bool hasClassRoot(const std::string& settings);
// Whether the kind holds the setting, empty or not.
bool hasSetting(const std::string& settings, const std::string& kind, const std::string& key);
// Whether the settings are XML with the root "Class" holding the kind.
bool hasKind(const std::string& settings, const std::string& kind);
// The entries of a list setting, in order: each entry's children by name,
// with their texts ("" for an empty child).
//   // <SelectTypeValues><SelectTypeValue><SelectTypeValue>a</SelectTypeValue>...
//   itemsSetting(value, "SelectType", "SelectTypeValues")[0].at("SelectTypeValue");   // "a"
std::vector<std::map<std::string, std::string>> itemsSetting(const std::string& settings, const std::string& kind,
                                                             const std::string& key);

}  // namespace ZuDocumentInputSettings
