#pragma once
// ZuPersistedDocumentConfigValues: reads the answers that documents keep as
// configuration values in the user defaults: each under its code, the codes
// listed in "PersistedDocumentConfigValueKeys". The document store writes
// them; onboarding reads them for the tour choice and the user properties.
//
// Main loop only.

#include <map>
#include <string>

class ZuPersistedDocumentConfigValues {
 public:
  ZuPersistedDocumentConfigValues() = delete;

  // Code to value of every listed code with a text value. (The user
  // defaults stand-in keeps no dictionaries yet, so the list reads as none.)
  static std::map<std::string, std::string> getPersistedDocumentConfigValues();
  // The value under the code, or "".
  static std::string getPersistedDocumentConfigValueWithCode(const std::string& code);
};
