#include "documents/internal/ZuDocumentUserSettings.h"

#include "app/ZuUser.h"
#include "documents/ZuDocument.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/ZuFiles.h"

namespace {

constexpr int kUserSettingsDirectory = 1;
constexpr const char* kPersistedKeysKey = "PersistedDocumentConfigValueKeys";
constexpr const char* kPersistedOwnerKey = "PersistedDocumentConfigValuesUserCode";
constexpr const char* kUserDefaultsFolder = "ZuFilesUserDefaults";
constexpr const char* kUserDefaultsFile = "ZuDocumentUserDefaults";

std::shared_ptr<NSUserDefaults> userDefaults() { return NSUserDefaults::standardUserDefaults(); }

// User defaults hold no dictionaries here: the codes are kept as the keyed
// archive of their dictionary. Anything unreadable counts as no codes.
ZuValue::Dictionary persistedKeys() {
  auto stored = userDefaults()->objectForKey(kPersistedKeysKey);
  const Bytes* archive = stored ? stored->getIf<Bytes>() : nullptr;
  if (archive == nullptr) return {};
  ZuValue keys = NSKeyedUnarchiver::unarchiveObjectWithData(*archive);
  const ZuValue::Dictionary* dictionary = keys.getIf<ZuValue::Dictionary>();
  return dictionary ? *dictionary : ZuValue::Dictionary{};
}

// The user code of whoever is signed in, "" for none.
std::string signedInUser() { return ZuUser::getUserCode().value_or(""); }

// Values stored while nobody was signed in (a side chosen before signing
// in) belong to whoever signs in next; a user's own to that user alone.
bool ownedBySignedInUser() {
  const std::string owner = userDefaults()->stringForKey(kPersistedOwnerKey).value_or("");
  return owner.empty() || owner == signedInUser();
}

}  // namespace

void ZuDocumentUserSettings::setPersistedValue(const std::string& code, const std::string& value) {
  if (code.empty() || value.empty()) return;
  if (userDefaults()->objectForKey(code) && !persistedKeys().contains(code)) return;
  // Another user's values go before this user's first one is kept.
  if (!ownedBySignedInUser()) removePersistedValues();
  userDefaults()->setObjectForKey(value, code);
  userDefaults()->setObjectForKey(signedInUser(), kPersistedOwnerKey);
  addPersistedKey(code);
}

void ZuDocumentUserSettings::addPersistedKey(const std::string& code) {
  ZuValue::Dictionary keys = persistedKeys();
  keys[code] = "1";
  userDefaults()->setObjectForKey(NSKeyedArchiver::archivedDataWithRootObject(keys), kPersistedKeysKey);
}

std::string ZuDocumentUserSettings::persistedValue(const std::string& code) {
  if (!ownedBySignedInUser() && persistedKeys().contains(code)) return "";
  return userDefaults()->stringForKey(code).value_or("");
}

std::map<std::string, std::string> ZuDocumentUserSettings::persistedValues() {
  std::map<std::string, std::string> values;
  if (!ownedBySignedInUser()) return values;
  for (const auto& [code, flag] : persistedKeys()) values[code] = persistedValue(code);
  return values;
}

void ZuDocumentUserSettings::removePersistedValues() {
  for (const auto& [code, flag] : persistedKeys()) userDefaults()->removeObjectForKey(code);
  userDefaults()->removeObjectForKey(kPersistedKeysKey);
  userDefaults()->removeObjectForKey(kPersistedOwnerKey);
}

std::shared_ptr<ZuDocument> ZuDocumentUserSettings::userDefaultsDocument() {
  return ZuFiles(kUserDefaultsFolder, kUserSettingsDirectory).unarchiveObjectFromFile(kUserDefaultsFile).objectOfClass<ZuDocument>();
}

void ZuDocumentUserSettings::setUserDefaultsDocument(const std::shared_ptr<ZuDocument>& document) {
  const ZuFiles store(kUserDefaultsFolder, kUserSettingsDirectory);
  if (document) {
    store.archiveObjectToFile(document, kUserDefaultsFile);
  } else {
    store.removeFile(kUserDefaultsFile);
  }
}
