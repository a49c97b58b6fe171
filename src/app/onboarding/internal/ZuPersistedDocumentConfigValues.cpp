/*
 * Reads stored text values from the standard user defaults on each call, for the listed codes or
 * for a single one, and keeps no copy.
 */
#include "app/onboarding/internal/ZuPersistedDocumentConfigValues.h"

#include "platform/foundation/NSUserDefaults.h"

std::map<std::string, std::string> ZuPersistedDocumentConfigValues::getPersistedDocumentConfigValues() {
  std::map<std::string, std::string> values;
  auto keys = NSUserDefaults::standardUserDefaults()->objectForKey("PersistedDocumentConfigValueKeys");
  const auto* codes = keys ? keys->getIf<ZuValue::Dictionary>() : nullptr;
  if (!codes) return values;
  // Only the dictionary's keys count here; a listed code without stored text is left out.
  for (const auto& entry : *codes) {
    if (auto value = NSUserDefaults::standardUserDefaults()->stringForKey(entry.first)) values[entry.first] = *value;
  }
  return values;
}

std::string ZuPersistedDocumentConfigValues::getPersistedDocumentConfigValueWithCode(const std::string& code) {
  return NSUserDefaults::standardUserDefaults()->stringForKey(code).value_or("");
}
