#include "content/loading/ZuLokariManager.h"

#include <unicode/locid.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "library/MapLibraryManager.h"
#include "library/MapProfileFunction.h"
#include "library/MapProfileModule.h"
#include "library/MapProfileProperty.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

struct KnownLanguage {
  const char* code;
  const char* name;
  std::int32_t number;
};

constexpr KnownLanguage kKnownLanguages[] = {
    {"NL", "Nederlands", 0}, {"EN", "English", 1},   {"DE", "Deutsch", 2}, {"FR", "Français", 3},
    {"ES", "Español", 4},    {"BG", "Bŭlgarski", 8}, {"RO", "Română", 9},  {"PL", "Polski", 10},
};
constexpr std::int32_t kUnknownLanguageNumber = 3;

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first preferred language of the device, cut to its first two letters.
std::string deviceLanguage() {
  std::string language = icu::Locale::getDefault().getName();
  if (language.size() > 1) language.resize(2);
  return language;
}

}  // namespace

ZuLokariManager::ZuLokariManager(std::shared_ptr<MapLibraryManager> library,
                                 std::shared_ptr<ZuLokariUpdateManager> updateManager)
    : library_(std::move(library)), updateManager_(std::move(updateManager)), languages_("ZuLokariLanguages", 1, ZuFiles::Keeping::kCache) {
  auto stored = languages_.contentsOfFolder();
  if (stored && !stored->empty()) {
    auto disable = NSBundle::mainBundle()->objectForInfoDictionaryKey("StartupDisableLanguageCheck");
    if (!(disable && disable->boolValue())) checkActiveLanguage();
  } else {
    initializeLanguages();
  }
}

std::shared_ptr<ZuLokariLanguage> ZuLokariManager::getLanguageForLanguageWithCode(const std::string& code) {
  std::string upperCode = upper(code);
  for (const auto& known : kKnownLanguages) {
    if (upperCode == known.code) return std::make_shared<ZuLokariLanguage>(upperCode, known.name, known.number, true);
  }
  return std::make_shared<ZuLokariLanguage>(upperCode, "", kUnknownLanguageNumber, true);
}

ZuLokariManager::Languages ZuLokariManager::getAvailableLanguages() const {
  Languages available;
  auto codes = NSBundle::mainBundle()->objectForInfoDictionaryKey("AvailableLanguages");
  const auto* list = codes ? codes->getIf<ZuValue::Array>() : nullptr;
  if (!list) return available;
  for (const auto& code : *list) {
    if (const auto* text = code.getIf<std::string>()) available.push_back(getLanguageForLanguageWithCode(*text));
  }
  return available;
}

ZuLokariManager::Languages ZuLokariManager::getLanguages() {
  for (const auto& language : getAvailableLanguages()) {
    auto stored = languages_.unarchiveObjectFromFile(language->languageCode()).objectOfClass<ZuLokariLanguage>();
    if (stored && stored->languageName() == language->languageName() && stored->language() == language->language()) {
      continue;
    }
    languages_.archiveObjectToFile(language, language->languageCode());
  }
  Languages languages;
  for (const auto& name : languages_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto language = languages_.unarchiveObjectFromFile(name).objectOfClass<ZuLokariLanguage>()) {
      languages.push_back(language);
    }
  }
  return languages;
}

ZuLokariManager::Languages ZuLokariManager::getActiveLanguages() {
  Languages active;
  for (const auto& language : getLanguages()) {
    if (language->languageActive()) active.push_back(language);
  }
  return active;
}

std::vector<std::int32_t> ZuLokariManager::getActiveLanguagesAsNumbers() {
  std::vector<std::int32_t> numbers;
  for (const auto& language : getActiveLanguages()) numbers.push_back(language->language());
  return numbers;
}

void ZuLokariManager::setLanguageWithCodeLanguageActive(const std::string& code, bool languageActive) {
  if (auto language = languages_.unarchiveObjectFromFile(code).objectOfClass<ZuLokariLanguage>()) {
    language->setLanguageActive(languageActive);
    languages_.archiveObjectToFile(language, language->languageCode());
  }
  ZuFolderDocumentManager::setHasFolderInfoChanges(true);
}

void ZuLokariManager::initializeLanguages() { chooseActiveLanguage(getActiveLanguages()); }

void ZuLokariManager::checkActiveLanguage() { chooseActiveLanguage(getLanguages()); }

void ZuLokariManager::chooseActiveLanguage(const Languages& languages) {
  std::string device = lowerCased(deviceLanguage());
  bool deviceOffered = std::any_of(languages.begin(), languages.end(),
                                   [&](const auto& language) { return lowerCased(language->languageCode()) == device; });
  std::string chosen = deviceOffered ? device : "en";
  for (const auto& language : languages) {
    language->setLanguageActive(lowerCased(language->languageCode()) == chosen);
    languages_.archiveObjectToFile(language, upper(language->languageCode()));
  }
}

void ZuLokariManager::checkUserCodeState() { checkUserCodeStateWithIntervalCheck(false); }

void ZuLokariManager::checkUserCodeStateWithIntervalCheck(bool intervalCheck) {
  if (!library_) return;
  auto defaults = NSUserDefaults::standardUserDefaults();
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  if (intervalCheck) {
    auto stored = defaults->objectForKey(kUserCodeCheckDateKey);
    const auto* checked = stored ? stored->getIf<ZuValue::Date>() : nullptr;
    if (checked && *checked + std::chrono::minutes(getCheckIntervalInMinutes()) >= now) return;
  }
  std::weak_ptr<ZuLokariManager> weak = weak_from_this();
  library_->checkUserCodeWithOnCheckUserCode([weak](std::int32_t state, const MapLibraryManager::Failure& failure) {
    auto self = weak.lock();
    if (!self || failure) return;
    NSUserDefaults::standardUserDefaults()->setObjectForKey(NSRunLoop::mainRunLoop()->wallNow(), kUserCodeCheckDateKey);
    if ((state == 0 || state == 3) && self->onInvalidUserCode) self->onInvalidUserCode();
  });
}

std::int64_t ZuLokariManager::getCheckIntervalInMinutes() const {
  auto module = library_ ? library_->obtainProfileModuleWithModuleCode("Device") : nullptr;
  if (module) {
    for (const auto& function : module->moduleFunctions()) {
      for (const auto& property : function->functionProperties()) {
        if (property->propertyCode() == "UserCodeCheckInterval")
          return ZuValue(property->propertyValue()).integerValue();
      }
    }
  }
  return kDefaultCheckIntervalInMinutes;
}

void ZuLokariManager::registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateManager_->registerUpdateHandler(handler);
}

void ZuLokariManager::unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateManager_->unregisterUpdateHandler(handler);
}

std::vector<std::string> ZuLokariManager::getEnteredGeofenceCodes() const {
  return updateManager_->getEnteredGeofenceCodes();
}
