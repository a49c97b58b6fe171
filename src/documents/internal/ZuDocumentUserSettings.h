#pragma once
// ZuDocumentUserSettings: what the document store keeps of the person's
// settings: the configuration values documents persist (each under its own
// code in the user defaults, the codes listed under
// "PersistedDocumentConfigValueKeys"), and the user-defaults document (the
// user's settings record). The persisted values belong to the user signed in
// when they were stored ("PersistedDocumentConfigValuesUserCode", "" for
// none): nobody else reads them (after a log-off, the signed-out menu), the
// same user finds them at the next sign-in (a side chosen "for the next
// time you sign in"), and another user's first value replaces them all.
//
//   ZuDocumentUserSettings::setPersistedValue("Theme", "dark");
//   ZuDocumentUserSettings::persistedValues();   // {"Theme": "dark"}

#include <map>
#include <memory>
#include <string>

class ZuDocument;

class ZuDocumentUserSettings {
 public:
  // Stores a non-empty value under the code itself and records the code
  // and the signed-in user. Nothing for an empty code or value, or for a
  // code that names a user-defaults entry of someone else.
  static void setPersistedValue(const std::string& code, const std::string& value);
  static void addPersistedKey(const std::string& code);
  // The stored text, or "" (also for a value of another user).
  static std::string persistedValue(const std::string& code);
  static std::map<std::string, std::string> persistedValues();
  // Removes every persisted value, the list of their codes and their user.
  static void removePersistedValues();

  static std::shared_ptr<ZuDocument> userDefaultsDocument();
  // None removes it.
  static void setUserDefaultsDocument(const std::shared_ptr<ZuDocument>& document);
};
