#pragma once
// ZuVapraSettings: the edition's configuration, the one reader of the main
// bundle's information dictionary (its top-level keys and the
// "ZU-VapraSettings" dictionary) and of the two run-time values the same
// rules keep in user defaults.
//
// Class operations only, with no state: each reads its key path afresh on
// every call and gives its fixed default when the key, or a dictionary on
// its path, is absent. A present key is read whatever its value: a present
// flag whose value is NO gives NO even where the default is YES. Each rule is
// one line in ZuVapraSettings.cpp naming its key path and its default, so a
// new setting is one new operation there. Tests set the configuration they
// need as a bundle dictionary in their environment (testing/ZuTestBundle.h):
//
//   if (ZuVapraSettings::shouldUseHttps()) ...
//   bundle.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 9);   // in a test

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ZuValue.h"

class UIColor;
struct ZuVapraTabBar;

class ZuVapraSettings {
 public:
  ZuVapraSettings() = delete;

  // --- Top-level keys of the information dictionary ----------------------------

  // The value as a text; none when absent or not a text.
  static std::optional<std::string> bundleString(std::string_view key);
  // The value as a boolean (boolValueOf); NO when absent.
  static bool bundleBool(std::string_view key);
  // A configuration value read as a boolean, the platform's way: a boolean, a
  // number other than 0, or a text starting with Y, y, T, t or a digit 1 to 9
  // (after spaces, a sign and zeros) is YES; anything else is NO.
  static bool boolValueOf(const ZuValue& value);

  // "OrganisationCode": the organisation this edition is built for; none
  // when absent or not a text. The empty text is a build without a
  // configured organisation, where the person chooses one (that choice is
  // the selected organisation, not this code). This is the bundle's code
  // only: a custom code wins over it for one load alone, when the
  // organisation loading screen is given one (even empty) or the preloader a
  // non-empty one, as when a person opens another organisation from the
  // map; every other reader follows the bundle.
  static std::optional<std::string> getOrganisationCode();

  // --- "ZU-VapraSettings" --------------------------------------------------------

  // The "ZU-VapraSettings" dictionary, or nullopt when absent.
  static std::optional<ZuValue::Dictionary> getVapraSettings();

  // That key's value in "ZU-VapraSettings"; nullopt when the dictionary or
  // the key is absent.
  static std::optional<ZuValue> getObjectForKey(std::string_view key);
  // That key's number, under the rule for a value of the wrong type (it
  // reads as absent and the device log names the key once); nullopt when
  // absent.
  static std::optional<std::int64_t> getIntegerForKey(std::string_view key);

  // "ConnectionSettings" / "ApplicationCode"; "Services" when absent.
  static std::string getConnectionApplicationCode();

  // "ConnectionSettings" / "DevelopmentServerUrl": the server the connection
  // library uses when it is given no server address; none when absent.
  static std::optional<std::string> getDevelopmentServerUrl();

  // "ConnectionSettings" / "RegistrationDefaultPassword": the password a
  // registration without one sends; "52719364" when absent.
  static std::string getRegistrationDefaultPassword();

  // Whether requests go over https: the connection application code,
  // lower-cased, is "servicesc".
  static bool shouldUseHttps();

  // The top-level hex colours of the navigation bar; none when absent.
  static std::shared_ptr<UIColor> getNavigationBarBackgroundColor();
  static std::shared_ptr<UIColor> getNavigationBarForegroundColor();

  // "GeneralSettings" keys: flags NO, the badge count 99, and the new-item
  // indicator's hex colours, whose background and foreground fall back to
  // the navigation bar's and whose border to none. A present key is read
  // whatever its value: a present colour that is no hex text gives none.
  static bool shouldAutorotate();
  static bool hasInvertedBadgeColors();
  static bool hasUserPropertySheetInSettingsMenu();
  static std::int64_t getMaximumBadgeCount();
  static std::shared_ptr<UIColor> getNewItemIndicatorBackgroundColor();
  static std::shared_ptr<UIColor> getNewItemIndicatorForegroundColor();
  static std::shared_ptr<UIColor> getNewItemIndicatorBorderColor();

  // --- Connection ------------------------------------------------------------------

  // "ConnectionSettings" / "ServerUrl" when present, even empty; else the
  // top-level "DefaultServer"; none without either.
  static std::optional<std::string> getServerUrl();
  // "ConnectionSettings" / "EncryptionKey"; getServicesEncryptionKey when absent.
  static std::string getConnectionEncryptionKey();
  // The key of the fixed services connection: the top-level
  // "ServicesEncryptionKey", else the key every build has carried.
  static std::string getServicesEncryptionKey();
  // The map service's key: the top-level "GoogleMapsApiKey", else the key
  // every build has carried.
  static std::string getMapServiceApiKey();
  // The map service's web address ("https://host", no path) that the web
  // geocoder and directions ask: the top-level "MapServiceWebAddress"; none
  // when absent.
  static std::optional<std::string> getMapServiceWebAddress();

  // --- Direct keys of "ZU-VapraSettings" ----------------------------------------------

  // "TabBarItems" is present, even as an empty list.
  static bool hasTabBar();
  // A new tab bar of "TabBarItems" on every call; none when absent.
  static std::shared_ptr<ZuVapraTabBar> getTabBar();
  static std::optional<std::string> getNavigationBarLogoImageName();
  static bool hasLockScreen();
  static bool shouldObtainUserRootFolders();
  static bool shouldAutoRenderSingleDocument();

  // --- "MenuSettings" ------------------------------------------------------------------

  // The integers of the list; items that are no numbers are left out.
  static std::vector<std::int64_t> getLoginRequiredMenuItemIndexes();
  static std::string getMenuItemLoginDisplayName();

  // --- "FolderSettings" (membership is exact text equality) ---------------------------

  static bool shouldShowHeaderDocumentAsHelpWithFolderTypeCode(const std::string& folderTypeCode);
  // YES unless the top-level "ContentOverviewShowHeaders" is present and
  // NO; then membership of "FolderTypeCodesToShowHeaderSections".
  static bool shouldShowHeaderSectionsWithFolderTypeCode(const std::string& folderTypeCode);
  // YES when the top-level "SideMenuShowDocumentReadIndicators" is YES;
  // else membership of "FolderTypeCodesToShowMarkAllReadButton".
  static bool shouldShowMarkAllReadButtonWithFolderTypeCode(const std::string& folderTypeCode);
  // 0 the standard folder row, 1 the document-list folder row.
  static std::int32_t getFolderTableViewCellTypeWithFolderTypeCode(const std::string& folderTypeCode);

  // --- "DocumentSettings" ------------------------------------------------------------------

  static bool documentsShouldShowUnsavedChangesAlert();
  static bool documentsShouldOpenURLInApp();
  static bool shouldStoreHistoricDocuments();
  static bool hasDocumentAutocompleteControl();
  // Type 0 reads "CreateObjectSuccessDescription", any other type the entry
  // whose key is the empty text. None when a level of the path is missing;
  // an empty configured text as it is; otherwise its localised text.
  static std::optional<std::string> getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType(
      const std::string& documentTypeCode, std::int32_t customDescriptionType);
  static bool isArchivingEnabledWithDocumentTypeCode(const std::string& documentTypeCode);
  // The localised configured key when present and not empty; else the
  // localised "Success" or "DocumentArchived".
  static std::string getArchiveSuccessTitle();
  static std::string getArchiveSuccessDescription();
  // "IconArchive" and "" without "Archiving"; the configured name, none
  // included, once "Archiving" is present.
  static std::optional<std::string> getArchiveIconName();
  static std::optional<std::string> getArchivedIconName();
  // The localised entry of the type once the dictionary is present ("" for
  // a type it lacks); the localised "ArchivedItemExpired" without it.
  static std::string getArchiveItemExpiredDescriptionWithDocumentTypeCode(const std::string& documentTypeCode);
  static std::int64_t getDocumentViewerStyleType();
  // Colour values (getColorWithConfigurationValue); KemColor::whiteTextColor
  // and KemColor::appBackgroundColor when that gives none.
  static std::shared_ptr<UIColor> getInputPropertyBackgroundColor();
  static std::shared_ptr<UIColor> getInputPropertyBorderColor();

  // --- Other sections ------------------------------------------------------------------------

  static bool isOutboxLoggingEnabled();
  // "" without "LinkedIn"; the configured text, none included, once it is present.
  static std::optional<std::string> getLinkedInClientId();
  static std::optional<std::string> getLinkedInClientSecret();
  // The entry of "QueryByRuleSettings" under the rule code without its
  // white space and line breaks; none when absent or no dictionary.
  static std::optional<ZuValue::Dictionary> getQueryByRuleConfigurationWithRuleCode(const std::string& ruleCode);
  static bool getMenuHasNavigationBar();
  static std::string getMenuBackgroundColor();
  static bool isCalvioApp();
  static bool hasVacancyTagFilter();
  static std::string getCalvioHeaderBackgroundImageName();
  // The localised "ChatTitle" when present, else the localised "KEMWTabBarItemChat".
  static std::string getCalvioChatTitle();
  static bool isCalvioChatCreateAllowed();
  static bool hasCalvioConsultantChat();
  static bool hasCalvioAnonymousChat();
  static bool hasFirebaseCloudMessaging();
  static std::string getFirebaseSenderId();

  // A colour value: none for nullopt or the empty text, the clear colour for
  // "clearColor", the app's background or foreground colour for a text equal
  // to the bundle's navigation-bar background or foreground text, otherwise
  // the text read as a hex colour.
  static std::shared_ptr<UIColor> getColorWithConfigurationValue(const std::optional<std::string>& value);

  // The main bundle's text for a localisation key: the key itself when the
  // strings table has none.
  static std::string localizedString(const std::string& key);

  // --- Values kept in user defaults ----------------------------------------------------------

  // The lock screen is due when the build has one and the app was last
  // active more than 300 seconds ago on the main loop's clock, or never.
  static bool shouldShowLockScreen();
  // Stores the main loop's current time under "LastActiveTime".
  static void updateLastActiveTime();

  // The device orientation at launch, kept in user defaults under
  // "StartUpDeviceOrientation" as decimal text; 0 when none is stored.
  static void setStartUpDeviceOrientation(std::int64_t orientation);
  static std::int64_t getStartUpDeviceOrientation();
};
