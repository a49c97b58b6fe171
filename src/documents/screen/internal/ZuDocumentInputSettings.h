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
#include <optional>
#include <string>

namespace ZuDocumentInputSettings {

// The setting's text; none when it is missing or empty.
std::optional<std::string> textSetting(const std::string& settings, const std::string& kind, const std::string& key);
std::int32_t integerSetting(const std::string& settings, const std::string& kind, const std::string& key,
                            std::int32_t defaultValue);

}  // namespace ZuDocumentInputSettings
