/*
 * Reads the app's configuration from the main bundle's property list and turns it into typed
 * values with fallbacks. Most settings sit in the nested ZU-VapraSettings dictionary, which
 * setting() walks by path; others sit at the top level. flag, integer and text pass a value
 * through ofKind, which treats a wrong type as absent and logs its key once, while textOf alone
 * drops it silently. The public methods mostly choose a path, a type and a default. The last
 * active time and the start-up orientation are kept in the user defaults instead.
 */
#include "settings/ZuVapraSettings.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <set>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraTabBar.h"

namespace {

using Path = std::initializer_list<std::string_view>;

// The entry of `key` when `value` is a dictionary that holds it.
const ZuValue* entry(const ZuValue& value, std::string_view key) {
  const auto* dictionary = std::get_if<ZuValue::Dictionary>(&value.storage());
  if (!dictionary) return nullptr;
  auto found = dictionary->find(key);
  return found == dictionary->end() ? nullptr : &found->second;
}

std::optional<ZuValue> bundleValue(std::string_view key) {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
}

// The value at `path` inside "ZU-VapraSettings"; nullopt when the
// dictionary, a dictionary on the path or the key is absent.
std::optional<ZuValue> setting(Path path) {
  // For GeneralSettings/MaximumBadgeCount the value is first the whole dictionary, then the
  // GeneralSettings one, then the count. A Null at the end is returned as a value; ofKind or
  // textOf later makes it absent.
  std::optional<ZuValue> value = bundleValue("ZU-VapraSettings");
  for (std::string_view key : path) {
    if (!value) break;
    const ZuValue* inner = entry(*value, key);
    // `inner` points into the dictionary that `value` holds, so the entry is copied into a new
    // optional before the assignment throws that dictionary away.
    value = inner ? std::optional<ZuValue>(*inner) : std::nullopt;
  }
  return value;
}

enum class Kind { kText, kNumber, kFlag };

// The keys of the main bundle whose wrong type the log has named: once per
// bundle, however often a key is read. Kept in the environment; read from
// any thread.
struct ReportedKeys {
  std::mutex mutex;
  // Weak, so remembering the bundle does not keep it alive. Once it is gone, lock() gives null,
  // which differs from a new main bundle, and the names start afresh.
  std::weak_ptr<NSBundle> bundle;
  std::set<std::string, std::less<>> names;
};

bool isFirstReportOf(const std::string& name) {
  const auto reported =
      ZuEnvironment::current()->slot<ReportedKeys>().getOrMake([] { return std::make_shared<ReportedKeys>(); });
  auto bundle = NSBundle::mainBundle();
  // The bundle check, the clearing and the insertion share one lock. Otherwise two threads could
  // clear each other's names and report the same key twice.
  std::lock_guard lock(reported->mutex);
  if (reported->bundle.lock() != bundle) {
    reported->bundle = bundle;
    reported->names.clear();
  }
  return reported->names.insert(name).second;
}

// Whether a text holds a number as the platform reads one: spaces, a sign,
// then digits.
bool holdsNumber(const std::string& text) {
  char* end = nullptr;
  // strtoll leaves `end` at the start when it finds no digits, so "abc" fails, while "12 items"
  // passes because reading stops after 12 and the rest is ignored.
  std::strtoll(text.c_str(), &end, 10);
  return end != text.c_str();
}

// The one rule for a setting of the wrong type (a list where a text, a
// number or a flag belongs, a number where a text belongs, a text that
// holds no number where a number belongs): it reads as absent, and the
// device log names its key once.
std::optional<ZuValue> ofKind(std::optional<ZuValue> value, Kind kind, Path path) {
  if (!value || std::holds_alternative<ZuValue::Null>(value->storage())) return std::nullopt;
  const auto& stored = value->storage();
  const bool scalar = std::holds_alternative<bool>(stored) || std::holds_alternative<std::int64_t>(stored) ||
                      std::holds_alternative<double>(stored);
  const auto* text = std::get_if<std::string>(&stored);
  // A list or a dictionary fails for all three kinds. The number 42 is refused as a text, the text
  // "42" is accepted as a number, and any text at all is accepted as a flag, its meaning being
  // left to boolValue. The accepted value is passed on unchanged, so the caller still converts it.
  const bool accepted = kind == Kind::kText     ? text != nullptr
                        : kind == Kind::kNumber ? scalar || (text && holdsNumber(*text))
                                                : scalar || text;
  if (accepted) return value;
  std::string name;
  for (std::string_view key : path) name += (name.empty() ? "" : "/") + std::string(key);
  if (isFirstReportOf(name)) {
    // The message gives the key and not the value, which matters because passwords and encryption
    // keys are read through here too.
    ZuSystemLog::write("Settings: \"" + name + "\" is not " +
                       (kind == Kind::kText     ? "a text"
                        : kind == Kind::kNumber ? "a number"
                                                : "a flag") +
                       "; read as absent");
  }
  return std::nullopt;
}

// The silent reader: a list, a number or Null gives no text and no log line. An empty text is
// still a text, so callers that want it to mean unset check for that themselves.
std::optional<std::string> textOf(const std::optional<ZuValue>& value) {
  const auto* text = value ? std::get_if<std::string>(&value->storage()) : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

std::shared_ptr<UIColor> hexColorOf(const std::optional<ZuValue>& value) {
  auto text = textOf(value);
  return text ? UIColor::configuredColorFromHex(*text) : nullptr;
}

// The rules every key follows: a present key is read whatever its value,
// an absent one gives the default.

bool flag(Path path, bool absent) {
  // A configured false stays false even where the default is true; the default is for an absent
  // key, Null or a wrong type.
  auto value = ofKind(setting(path), Kind::kFlag, path);
  return value ? ZuVapraSettings::boolValueOf(*value) : absent;
}

std::int64_t integer(Path path, std::int64_t absent) {
  auto value = ofKind(setting(path), Kind::kNumber, path);
  return value ? value->integerValue() : absent;
}

std::string text(Path path, const char* absent) {
  return textOf(ofKind(setting(path), Kind::kText, path)).value_or(absent);
}

std::shared_ptr<UIColor> hexColor(Path path, std::shared_ptr<UIColor> (*absent)()) {
  auto value = setting(path);
  // The presence of the key decides, not whether it can be read: a configured value that is not
  // hex gives null and `absent` is not asked. `absent` may itself be null, for a colour that has
  // no default.
  if (value) return hexColorOf(value);
  return absent ? absent() : nullptr;
}

// A text of a dictionary that is read once the dictionary itself is present:
// `absent` without the dictionary, the entry (none included) with it.
std::optional<std::string> textInPresent(Path dictionary, std::string_view key, const char* absent) {
  auto inner = setting(dictionary);
  // There are three results: without the dictionary the default, with the entry its text, and with
  // the dictionary but no such entry nothing. A bundle whose Archiving dictionary lacks
  // ArchiveIconName thus gets no icon name instead of IconArchive.
  if (!inner) return std::string(absent);
  const ZuValue* found = entry(*inner, key);
  return found ? textOf(*found) : std::nullopt;
}

// Whether the list at `path` holds `code` as a text.
bool listHolds(Path path, const std::string& code) {
  auto list = setting(path);
  const auto* items = list ? std::get_if<ZuValue::Array>(&list->storage()) : nullptr;
  // The code is wrapped as a text value, so a number 12 in the list does not match the code "12".
  // A missing list, or a value that is not a list, gives false.
  return items && std::find(items->begin(), items->end(), ZuValue(code)) != items->end();
}

// The colour of a colour value at `path`; `absent` when that gives none.
std::shared_ptr<UIColor> colorValue(Path path, std::shared_ptr<UIColor> (*absent)()) {
  // Unlike in hexColor, a value that is present but gives no colour also leads to `absent`, which
  // must therefore be a real function here and not null.
  auto color = ZuVapraSettings::getColorWithConfigurationValue(textOf(setting(path)));
  return color ? color : absent();
}

// The localised text of the configured key when present and not empty;
// else of `fallback`.
std::string localizedOr(Path path, const char* fallback) {
  auto key = textOf(setting(path));
  return ZuVapraSettings::localizedString(key && !key->empty() ? *key : fallback);
}

// Keys every build has carried; a bundle can now replace them.
constexpr const char* kServicesEncryptionKey = "5f0c3a9e71d24b86a0e4c17f92b35d68";
constexpr const char* kMapServiceApiKey = "lhSOast5PCOhZqA7vlw5ZnoJBAWq939YapncLwR";

constexpr auto kLockScreenAfter = std::chrono::seconds(300);

}  // namespace

// Reads the top level of the property list, beside ZU-VapraSettings and not inside it. A value of
// the wrong type is logged and gives nullopt, so callers see it as not set.
std::optional<std::string> ZuVapraSettings::bundleString(std::string_view key) {
  return textOf(ofKind(bundleValue(key), Kind::kText, {key}));
}

bool ZuVapraSettings::bundleBool(std::string_view key) {
  auto value = ofKind(bundleValue(key), Kind::kFlag, {key});
  return value && boolValueOf(*value);
}

bool ZuVapraSettings::boolValueOf(const ZuValue& value) { return value.boolValue(); }

std::optional<std::string> ZuVapraSettings::getOrganisationCode() { return bundleString("OrganisationCode"); }

std::optional<ZuValue::Dictionary> ZuVapraSettings::getVapraSettings() {
  auto settings = bundleValue("ZU-VapraSettings");
  const auto* dictionary = settings ? std::get_if<ZuValue::Dictionary>(&settings->storage()) : nullptr;
  if (!dictionary) return std::nullopt;
  return *dictionary;
}

// Returned raw, with no type check and no log line, and it may be Null, so the caller has to test
// what it holds.
std::optional<ZuValue> ZuVapraSettings::getObjectForKey(std::string_view key) { return setting({key}); }

std::optional<std::int64_t> ZuVapraSettings::getIntegerForKey(std::string_view key) {
  auto value = ofKind(setting({key}), Kind::kNumber, {key});
  return value ? std::optional(value->integerValue()) : std::nullopt;
}

std::string ZuVapraSettings::getConnectionApplicationCode() {
  return text({"ConnectionSettings", "ApplicationCode"}, "Services");
}

std::optional<std::string> ZuVapraSettings::getDevelopmentServerUrl() {
  return textOf(setting({"ConnectionSettings", "DevelopmentServerUrl"}));
}

std::string ZuVapraSettings::getRegistrationDefaultPassword() {
  return text({"ConnectionSettings", "RegistrationDefaultPassword"}, "52719364");
}

bool ZuVapraSettings::shouldUseHttps() {
  std::string code = getConnectionApplicationCode();
  // Lowercasing lets ServicesC match in any mix of case. The default code Services is one letter
  // short, so the answer is false unless the bundle names the other code. The parameter is
  // unsigned char because tolower is undefined for most negative values.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code == "servicesc";
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarBackgroundColor() {
  return hexColorOf(bundleValue("NavigationBarBackgroundColor"));
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarForegroundColor() {
  return hexColorOf(bundleValue("NavigationBarForegroundColor"));
}

bool ZuVapraSettings::shouldAutorotate() { return flag({"GeneralSettings", "ShouldAutorotate"}, false); }

bool ZuVapraSettings::hasInvertedBadgeColors() { return flag({"GeneralSettings", "HasInvertedBadgeColors"}, false); }

bool ZuVapraSettings::hasUserPropertySheetInSettingsMenu() {
  return flag({"GeneralSettings", "HasUserPropertySheetInSettingsMenu"}, false);
}

std::int64_t ZuVapraSettings::getMaximumBadgeCount() { return integer({"GeneralSettings", "MaximumBadgeCount"}, 99); }

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBackgroundColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorBackgroundColor"}, &getNavigationBarBackgroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorForegroundColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorForegroundColor"}, &getNavigationBarForegroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBorderColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorBorderColor"}, nullptr);
}

std::optional<std::string> ZuVapraSettings::getServerUrl() {
  auto url = setting({"ConnectionSettings", "ServerUrl"});
  // DefaultServer is used only when ServerUrl is absent; a ServerUrl that is not a text gives
  // nullopt without trying it.
  return url ? textOf(url) : bundleString("DefaultServer");
}

std::string ZuVapraSettings::getConnectionEncryptionKey() {
  // The order is the connection's own key, then the bundle's ServicesEncryptionKey, then the
  // built-in one. value_or evaluates its argument in any case, so the bundle's key is read and
  // checked even when the connection has its own.
  return textOf(setting({"ConnectionSettings", "EncryptionKey"})).value_or(getServicesEncryptionKey());
}

std::string ZuVapraSettings::getServicesEncryptionKey() {
  return bundleString("ServicesEncryptionKey").value_or(kServicesEncryptionKey);
}

std::string ZuVapraSettings::getMapServiceApiKey() {
  return bundleString("GoogleMapsApiKey").value_or(kMapServiceApiKey);
}

std::optional<std::string> ZuVapraSettings::getMapServiceWebAddress() { return bundleString("MapServiceWebAddress"); }

bool ZuVapraSettings::hasTabBar() { return setting({"TabBarItems"}).has_value(); }

std::shared_ptr<ZuVapraTabBar> ZuVapraSettings::getTabBar() {
  auto items = setting({"TabBarItems"});
  return items ? ZuVapraTabBar::tabBarWithTabBarItemsConfig(*items) : nullptr;
}

std::optional<std::string> ZuVapraSettings::getNavigationBarLogoImageName() {
  return textOf(setting({"NavigationBarLogoImageName"}));
}

bool ZuVapraSettings::hasLockScreen() { return flag({"HasLockScreen"}, false); }

bool ZuVapraSettings::shouldObtainUserRootFolders() { return flag({"ShouldObtainUserRootFolders"}, false); }

bool ZuVapraSettings::shouldAutoRenderSingleDocument() { return flag({"ShouldAutoRenderSingleDocument"}, false); }

std::vector<std::int64_t> ZuVapraSettings::getLoginRequiredMenuItemIndexes() {
  std::vector<std::int64_t> indexes;
  auto list = setting({"MenuSettings", "LoginRequiredMenuItemIndexes"});
  const auto* items = list ? std::get_if<ZuValue::Array>(&list->storage()) : nullptr;
  if (!items) return indexes;
  for (const ZuValue& item : *items) {
    // Flags and texts are skipped: the list 1, "2", true, 4 gives 1 and 4. Order and repeats are
    // kept.
    if (std::holds_alternative<std::int64_t>(item.storage()) || std::holds_alternative<double>(item.storage())) {
      indexes.push_back(item.integerValue());
    }
  }
  return indexes;
}

std::string ZuVapraSettings::getMenuItemLoginDisplayName() {
  return text({"MenuSettings", "MenuItemLoginDisplayName"}, "");
}

bool ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode(const std::string& folderTypeCode) {
  return listHolds({"FolderSettings", "FolderTypeCodesToShowHeaderDocumentAsHelp"}, folderTypeCode);
}

bool ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode(const std::string& folderTypeCode) {
  auto showHeaders = bundleValue("ContentOverviewShowHeaders");
  // An absent key and a true one both show the headers for every folder type. The list of codes
  // matters only when the key is there and false.
  if (!showHeaders || boolValueOf(*showHeaders)) return true;
  return listHolds({"FolderSettings", "FolderTypeCodesToShowHeaderSections"}, folderTypeCode);
}

bool ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode(const std::string& folderTypeCode) {
  // The reverse of the header rule above: an absent indicator flag counts as false, so by default
  // the list decides, and a true flag shows the button for every folder type.
  if (bundleBool("SideMenuShowDocumentReadIndicators")) return true;
  return listHolds({"FolderSettings", "FolderTypeCodesToShowMarkAllReadButton"}, folderTypeCode);
}

std::int32_t ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode(const std::string& folderTypeCode) {
  return static_cast<std::int32_t>(
      integer({"FolderSettings", "FolderTableViewCellTypesByFolderTypeCodes", folderTypeCode}, 0));
}

bool ZuVapraSettings::documentsShouldShowUnsavedChangesAlert() {
  return flag({"DocumentSettings", "GeneralDocumentSettings", "ShouldShowUnsavedChangesAlert"}, true);
}

bool ZuVapraSettings::documentsShouldOpenURLInApp() {
  return flag({"DocumentSettings", "GeneralDocumentSettings", "ShouldOpenURLInApp"}, true);
}

bool ZuVapraSettings::shouldStoreHistoricDocuments() {
  return flag({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, false);
}

bool ZuVapraSettings::hasDocumentAutocompleteControl() {
  return flag({"DocumentSettings", "GeneralDocumentSettings", "HasDocumentAutocompleteControl"}, false);
}

std::optional<std::string> ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType(
    const std::string& documentTypeCode, std::int32_t customDescriptionType) {
  std::string_view key = customDescriptionType == 0 ? "CreateObjectSuccessDescription" : "";
  auto configured =
      textOf(setting({"DocumentSettings", "CustomDescriptions", "DocumentTypeCodes", documentTypeCode, key}));
  // Absent and empty are handed back as they are, so the caller can tell them apart and an empty
  // text is not looked up as a localisation key.
  if (!configured || configured->empty()) return configured;
  return localizedString(*configured);
}

bool ZuVapraSettings::isArchivingEnabledWithDocumentTypeCode(const std::string& documentTypeCode) {
  return listHolds({"DocumentSettings", "Archiving", "ArchiveEnabledDocumentTypeCodes"}, documentTypeCode);
}

std::string ZuVapraSettings::getArchiveSuccessTitle() {
  return localizedOr({"DocumentSettings", "Archiving", "ArchiveSuccessTitle"}, "Success");
}

std::string ZuVapraSettings::getArchiveSuccessDescription() {
  return localizedOr({"DocumentSettings", "Archiving", "ArchiveSuccessDescription"}, "DocumentArchived");
}

std::optional<std::string> ZuVapraSettings::getArchiveIconName() {
  return textInPresent({"DocumentSettings", "Archiving"}, "ArchiveIconName", "IconArchive");
}

std::optional<std::string> ZuVapraSettings::getArchivedIconName() {
  return textInPresent({"DocumentSettings", "Archiving"}, "ArchivedIconName", "");
}

std::string ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode(const std::string& documentTypeCode) {
  Path descriptions{"DocumentSettings", "Archiving", "ArchiveItemExpiredDescriptionsByDocumentTypeCode"};
  // Without the dictionary the general text applies. Once it exists, a document type with no text
  // in it does not go back to that general text, so a bundle that adds the dictionary must list
  // every type that needs a message.
  if (!setting(descriptions)) return localizedString("ArchivedItemExpired");
  auto key = textOf(setting({"DocumentSettings", "Archiving", "ArchiveItemExpiredDescriptionsByDocumentTypeCode",
                             documentTypeCode}));
  return key ? localizedString(*key) : "";
}

std::int64_t ZuVapraSettings::getDocumentViewerStyleType() {
  return integer({"DocumentSettings", "DocumentStyling", "DocumentViewerStyleType"}, 0);
}

std::shared_ptr<UIColor> ZuVapraSettings::getInputPropertyBackgroundColor() {
  return colorValue({"DocumentSettings", "DocumentStyling", "InputPropertyBackgroundColor"}, &KemColor::whiteTextColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getInputPropertyBorderColor() {
  return colorValue({"DocumentSettings", "DocumentStyling", "InputPropertyBorderColor"}, &KemColor::appBackgroundColor);
}

bool ZuVapraSettings::isOutboxLoggingEnabled() { return flag({"OutboxSettings", "LoggingEnabled"}, false); }

std::optional<std::string> ZuVapraSettings::getLinkedInClientId() {
  return textInPresent({"SocialMediaSettings", "LinkedIn"}, "ClientId", "");
}

std::optional<std::string> ZuVapraSettings::getLinkedInClientSecret() {
  return textInPresent({"SocialMediaSettings", "LinkedIn"}, "ClientSecret", "");
}

std::optional<ZuValue::Dictionary> ZuVapraSettings::getQueryByRuleConfigurationWithRuleCode(
    const std::string& ruleCode) {
  // Whitespace is taken out of the code first, so "Open Tasks" is looked up as OpenTasks and keys
  // in the bundle must be written without spaces. The temporary string lives until the call to
  // setting() has returned, which is as long as the path's view of it is used.
  auto configuration =
      setting({"QueryByRuleSettings", NSString::stringByRemovingAllWhitespacesAndNewLine(ruleCode)});
  const auto* dictionary = configuration ? std::get_if<ZuValue::Dictionary>(&configuration->storage()) : nullptr;
  if (!dictionary) return std::nullopt;
  return *dictionary;
}

bool ZuVapraSettings::getMenuHasNavigationBar() { return flag({"MyWorkSettings", "MenuHasNavigationBar"}, true); }

std::string ZuVapraSettings::getMenuBackgroundColor() { return text({"MyWorkSettings", "MenuBackgroundColor"}, ""); }

bool ZuVapraSettings::isCalvioApp() { return flag({"CalvioSettings", "IsCalvioApp"}, false); }

bool ZuVapraSettings::hasVacancyTagFilter() { return flag({"CalvioSettings", "HasVacancyTagFilter"}, true); }

std::string ZuVapraSettings::getCalvioHeaderBackgroundImageName() {
  return text({"CalvioSettings", "HeaderBackgroundImageName"}, "HeaderImageCalvio");
}

std::string ZuVapraSettings::getCalvioChatTitle() {
  // The configured title is a localisation key. Unlike in localizedOr, an empty title is passed on
  // and not replaced by the default.
  auto title = textOf(setting({"CalvioSettings", "ChatSettings", "ChatTitle"}));
  return localizedString(title.value_or("KEMWTabBarItemChat"));
}

bool ZuVapraSettings::isCalvioChatCreateAllowed() {
  return flag({"CalvioSettings", "ChatSettings", "IsCreateAllowed"}, true);
}

bool ZuVapraSettings::hasCalvioConsultantChat() {
  return flag({"CalvioSettings", "ChatSettings", "HasConsultantChat"}, true);
}

bool ZuVapraSettings::hasCalvioAnonymousChat() {
  return flag({"CalvioSettings", "ChatSettings", "HasAnonymousChat"}, true);
}

bool ZuVapraSettings::hasFirebaseCloudMessaging() {
  return flag({"FirebaseSettings", "HasFirebaseCloudMessaging"}, false);
}

std::string ZuVapraSettings::getFirebaseSenderId() { return text({"FirebaseSettings", "FirebaseSenderId"}, ""); }

std::string ZuVapraSettings::localizedString(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt);
}

bool ZuVapraSettings::shouldShowLockScreen() {
  if (!hasLockScreen()) return false;
  auto last = NSUserDefaults::standardUserDefaults()->objectForKey("LastActiveTime");
  const auto* date = last ? last->getIf<ZuValue::Date>() : nullptr;
  // With no stored time, as before the first updateLastActiveTime, or with something that is not a
  // date, the lock screen shows.
  if (!date) return true;
  // The comparison is strict: last active at 12:00:00, the screen stays away at 12:05:00 and shows
  // after that. The time now comes from the same wall clock that updateLastActiveTime stores.
  return *date + kLockScreenAfter < NSRunLoop::mainRunLoop()->wallNow();
}

// Has to be called while the app is in use: shouldShowLockScreen measures from this time, and if
// it were never stored the lock screen would show at every check once HasLockScreen is on.
void ZuVapraSettings::updateLastActiveTime() {
  NSUserDefaults::standardUserDefaults()->setObjectForKey(NSRunLoop::mainRunLoop()->wallNow(), "LastActiveTime");
}

std::shared_ptr<UIColor> ZuVapraSettings::getColorWithConfigurationValue(const std::optional<std::string>& value) {
  if (!value || value->empty()) return nullptr;
  if (*value == "clearColor") return UIColor::clearColor();
  // A value that repeats the navigation bar's text stands for the app role, so a catalogue entry
  // for that role can replace the hex. Texts are compared exactly: FF0000 does not match ff0000
  // and is parsed as a colour of its own. When both bar colours have the same text, the background
  // role wins because it is tested first.
  if (bundleString("NavigationBarBackgroundColor") == value) return KemColor::appBackgroundColor();
  if (bundleString("NavigationBarForegroundColor") == value) return KemColor::appForegroundColor();
  return UIColor::configuredColorFromHex(*value);
}

void ZuVapraSettings::setStartUpDeviceOrientation(std::int64_t orientation) {
  // Stored as decimal text, the form that getStartUpDeviceOrientation parses, so the two must
  // change together.
  NSUserDefaults::standardUserDefaults()->setObjectForKey(std::to_string(orientation), "StartUpDeviceOrientation");
}

std::int64_t ZuVapraSettings::getStartUpDeviceOrientation() {
  auto text = NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation");
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}
