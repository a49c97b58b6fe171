/*
 * Checks the settings reader by installing an information dictionary as the main bundle, calling
 * the static operations and comparing what they give. One pair of fixtures builds a whole
 * dictionary and swaps the bundle in one call; the other tests change a test bundle key by key.
 * Configuration is read afresh on each call, so a test may alter the bundle midway and read again
 * at once. What does last between calls is user defaults and, within one environment, the record
 * of wrongly typed keys already logged, so the tests on those depend on the order of their calls.
 */
#include "settings/ZuVapraSettings.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIColor.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraTabBar.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

// Fixture for tests that describe the complete information dictionary in one expression. Nothing
// is installed at set-up, so a test calls one of the helpers before it relies on any bundle key.
class ZuVapraSettingsTest : public testing::Test {
 protected:
  // Replaces the main bundle instead of merging into it: keys given by an earlier call in the same
  // test are gone after the next one. The dictionary is taken by value and moved, so callers can
  // pass a braced list.
  void useBundle(ZuValue::Dictionary info) { NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info))); }

  // Takes a ZuValue, not a text, so that a row can also put a number where the code belongs.
  void useApplicationCode(ZuValue code) {
    useBundle({{"ZU-VapraSettings",
                ZuValue::Dictionary{{"ConnectionSettings", ZuValue::Dictionary{{"ApplicationCode", code}}}}}});
  }

  // Members are constructed in this order and destroyed in reverse, so the environment exists
  // before the home and outlives it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

// Both operations are checked on each row because the https answer is derived from the application
// code. The capitals row separates the two: the code comes back unchanged as "SERVICESC", while
// the https test compares its lower-cased form and says yes.
TEST_F(ZuVapraSettingsTest, ConnectionApplicationCodeAndHttps) {
  struct Case {
    const char* what;
    // nullopt installs a bundle with no settings dictionary at all, so that row covers a missing
    // path and not just a missing last key.
    std::optional<ZuValue> code;
    std::string expected;
    bool https;
  } cases[] = {
      {"absent settings", std::nullopt, "Services", false},
      {"lower case", ZuValue("servicesc"), "servicesc", true},
      {"capitals", ZuValue("SERVICESC"), "SERVICESC", true},
      {"another code", ZuValue("VXB"), "VXB", false},
      {"not a text", ZuValue(5), "Services", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    if (row.code) {
      useApplicationCode(*row.code);
    } else {
      // An empty bundle is installed explicitly, which keeps this row independent of the rows
      // before it if the table is reordered.
      useBundle({});
    }
    EXPECT_EQ(ZuVapraSettings::getConnectionApplicationCode(), row.expected);
    EXPECT_EQ(ZuVapraSettings::shouldUseHttps(), row.https);
  }
}

// Covers the two ways to get nullopt: the dictionary itself is unusable, or it is fine and lacks
// the key asked for.
TEST_F(ZuVapraSettingsTest, SettingsDictionaryAndKeys) {
  // The key is present here but holds a text. It gives no dictionary, and the look-up of a key
  // inside it then gives nothing either, without failing.
  useBundle({{"ZU-VapraSettings", "not a dictionary"}});
  EXPECT_FALSE(ZuVapraSettings::getVapraSettings());
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("HasLockScreen"));
  useBundle({{"ZU-VapraSettings", ZuValue::Dictionary{{"HasLockScreen", true}}}});
  ASSERT_TRUE(ZuVapraSettings::getVapraSettings());
  EXPECT_EQ(ZuVapraSettings::getObjectForKey("HasLockScreen"), ZuValue(true));
  EXPECT_FALSE(ZuVapraSettings::getObjectForKey("LoginType"));
}

// Adds known navigation bar colours to the bundle. The two texts differ from each other, so a
// wrong fallback (foreground for background, say) shows up as a different colour.
class ZuVapraSettingsColourTest : public ZuVapraSettingsTest {
 protected:
  // The three assignments come after the caller's top-level keys and overwrite them where the
  // names are equal, so a navigation bar colour or a settings dictionary passed in `top` has no
  // effect.
  void useGeneral(ZuValue::Dictionary general, ZuValue::Dictionary top = {}) {
    top["NavigationBarBackgroundColor"] = "112233";
    top["NavigationBarForegroundColor"] = "445566";
    top["ZU-VapraSettings"] = ZuValue::Dictionary{{"GeneralSettings", std::move(general)}};
    useBundle(std::move(top));
  }
};

// Colours are compared through their descriptions because comparing two shared_ptr values would
// compare addresses, and separately made equal colours would differ. A null pointer becomes
// "none", which lets one text comparison cover the missing colour too.
std::string describe(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// Runs the same operations twice, first with no key present and then with every key present, to
// show that presence and not the value decides whether the default applies.
TEST_F(ZuVapraSettingsColourTest, GeneralSettingsDefaultsAndPresentValues) {
  // "GeneralSettings" exists but is empty, so the defaults below come from missing keys, not from
  // a missing dictionary.
  useGeneral({});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 99);
  EXPECT_FALSE(ZuVapraSettings::shouldAutorotate());
  EXPECT_FALSE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_FALSE(ZuVapraSettings::hasUserPropertySheetInSettingsMenu());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("112233")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), describe(UIColor::colorFromHex("445566")));
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), "none");

  // This call drops the previous bundle. The three flags are deliberately given as a boolean, a
  // text and a number, since each form must read as YES through the same rule.
  useGeneral({{"MaximumBadgeCount", 0},
              {"ShouldAutorotate", true},
              {"HasInvertedBadgeColors", "YES"},
              {"HasUserPropertySheetInSettingsMenu", 1},
              {"NewItemIndicatorBackgroundColor", "FF000080"},
              {"NewItemIndicatorForegroundColor", "not hex"},
              {"NewItemIndicatorBorderColor", "00FF00"}});
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 0) << "present 0 is not the default";
  EXPECT_TRUE(ZuVapraSettings::shouldAutorotate());
  EXPECT_TRUE(ZuVapraSettings::hasInvertedBadgeColors());
  EXPECT_TRUE(ZuVapraSettings::hasUserPropertySheetInSettingsMenu());
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBackgroundColor()), describe(UIColor::colorFromHex("FF000080")));
  // If an unreadable colour counted as absent, this would be the navigation bar's 445566. It gives
  // no colour instead, so a caller must be ready for a null pointer even though a fallback exists.
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorForegroundColor()), "none") << "present, but no colour";
  EXPECT_EQ(describe(ZuVapraSettings::getNewItemIndicatorBorderColor()), describe(UIColor::colorFromHex("00FF00")));
}

// The order of the rules matters for the middle rows: "112233" is valid hex, yet because it equals
// the bundle's navigation bar background text it gives the app's background colour. "FF0000"
// matches neither bar text and is read as plain hex.
TEST_F(ZuVapraSettingsColourTest, ColourValues) {
  useGeneral({});
  struct Case {
    std::optional<std::string> value;
    std::string expected;
  } cases[] = {
      {std::nullopt, "none"},
      {"", "none"},
      {"clearColor", describe(UIColor::clearColor())},
      {"112233", describe(KemColor::appBackgroundColor())},
      {"445566", describe(KemColor::appForegroundColor())},
      {"FF0000", describe(UIColor::colorFromHex("FF0000"))},
      {"zz", "none"},
  };
  for (const auto& row : cases) {
    // A missing value has no text to trace, so it is shown as "(null)" and stays distinguishable
    // from the empty text in a failure message.
    SCOPED_TRACE(row.value.value_or("(null)"));
    EXPECT_EQ(describe(ZuVapraSettings::getColorWithConfigurationValue(row.value)), row.expected);
  }
  // The bundle has no "DocumentSettings", so the configured colour is missing and the border takes
  // its own fallback.
  EXPECT_EQ(describe(ZuVapraSettings::getInputPropertyBorderColor()), describe(KemColor::appBackgroundColor()));
}

// Starts with nothing stored, which reads as 0. The middle check looks into user defaults
// directly: a round trip alone would still pass if the stored form changed from text to a number,
// and values kept by an installed app would then be read differently.
TEST_F(ZuVapraSettingsColourTest, StartUpOrientationIsKeptAsDecimalText) {
  EXPECT_EQ(ZuVapraSettings::getStartUpDeviceOrientation(), 0);
  ZuVapraSettings::setStartUpDeviceOrientation(3);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation"), "3");
  EXPECT_EQ(ZuVapraSettings::getStartUpDeviceOrientation(), 3);
}

// Reads each value through both operations, because they judge it differently: a number such as 2
// is a YES but no text, while "no" is a text and a NO. It needs no home, so it declares its own
// environment and bundle in place of a fixture.
TEST(ZuVapraSettingsBundleTest, BundleValuesReadThePlatformWay) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  struct Row {
    const char* name;
    ZuValue value;
    bool flag;
    std::optional<std::string> text;
  };
  // For "  +001" the spaces, the sign and the zeros are passed over and the 1 decides, giving YES;
  // "000" has nothing left after its zeros and gives NO. The list is neither a flag nor a text,
  // even though its one item is true.
  const Row rows[] = {
      {"absent", ZuValue(), false, std::nullopt},
      {"true", true, true, std::nullopt},
      {"false", false, false, std::nullopt},
      {"number", 2, true, std::nullopt},
      {"zero", 0, false, std::nullopt},
      {"YES", "YES", true, "YES"},
      {"no", "no", false, "no"},
      {"padded one", "  +001", true, "  +001"},
      {"zeros", "000", false, "000"},
      {"true text", "true", true, "true"},
      {"list", ZuValue::Array{ZuValue(true)}, false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // One key is reused, so each row overwrites the last. The first row sets an empty ZuValue,
    // which reads as absent.
    bundle.setObjectForInfoDictionaryKey("Key", row.value);
    EXPECT_EQ(ZuVapraSettings::bundleBool("Key"), row.flag);
    EXPECT_EQ(ZuVapraSettings::bundleString("Key"), row.text);
  }
}

// Fixture over a test bundle set key by key.
class ZuVapraSettingsKeysTest : public testing::Test {
 protected:
  // The environment comes first, so it is in place while the other three are constructed and is
  // torn down after them. The locale fixes the device language to English, on which the expected
  // localised texts depend.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestLocale locale_{"UTC", "en_US"};
  ZuTestBundle bundle_;
};

// Guards the fixed defaults as a group: a change to one of them alters every build that leaves its
// key out. Several flags default to YES, so the expected values are not uniformly false.
TEST_F(ZuVapraSettingsKeysTest, ABuildWithoutSettingsGetsEveryDefault) {
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", "server.example");
  EXPECT_EQ(ZuVapraSettings::getConnectionApplicationCode(), "Services");
  EXPECT_EQ(ZuVapraSettings::getOrganisationCode(), std::nullopt);
  // "DefaultServer" is the one key set, and it is reached because "ConnectionSettings" /
  // "ServerUrl" is missing. Without it the result would be none.
  EXPECT_EQ(ZuVapraSettings::getServerUrl(), "server.example");
  // With neither key configured, the connection's key falls through to the services key, so the
  // two must be equal. For the built-in keys just the lengths are checked, 32 and 39 characters.
  EXPECT_EQ(ZuVapraSettings::getConnectionEncryptionKey(), ZuVapraSettings::getServicesEncryptionKey());
  EXPECT_EQ(ZuVapraSettings::getServicesEncryptionKey().size(), 32u);
  EXPECT_EQ(ZuVapraSettings::getMapServiceApiKey().size(), 39u);
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 99);
  EXPECT_FALSE(ZuVapraSettings::hasTabBar());
  EXPECT_FALSE(ZuVapraSettings::hasLockScreen());
  // Nothing has been stored as the last active time, which would count as due, but the absence of
  // a configured lock screen settles the answer first.
  EXPECT_FALSE(ZuVapraSettings::shouldShowLockScreen());
  EXPECT_FALSE(ZuVapraSettings::shouldObtainUserRootFolders());
  EXPECT_FALSE(ZuVapraSettings::shouldAutoRenderSingleDocument());
  EXPECT_FALSE(ZuVapraSettings::getNavigationBarLogoImageName());
  EXPECT_TRUE(ZuVapraSettings::getLoginRequiredMenuItemIndexes().empty());
  EXPECT_EQ(ZuVapraSettings::getMenuItemLoginDisplayName(), "");
  EXPECT_TRUE(ZuVapraSettings::documentsShouldShowUnsavedChangesAlert());
  EXPECT_TRUE(ZuVapraSettings::documentsShouldOpenURLInApp());
  EXPECT_FALSE(ZuVapraSettings::shouldStoreHistoricDocuments());
  EXPECT_FALSE(ZuVapraSettings::hasDocumentAutocompleteControl());
  EXPECT_FALSE(ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType("T", 0));
  EXPECT_FALSE(ZuVapraSettings::isArchivingEnabledWithDocumentTypeCode("T"));
  // No strings table is set up, so a look-up returns the key itself; "Success" here is the key
  // coming back, as are the other localised defaults below.
  EXPECT_EQ(ZuVapraSettings::getArchiveSuccessTitle(), "Success");
  EXPECT_EQ(ZuVapraSettings::getArchiveSuccessDescription(), "DocumentArchived");
  EXPECT_EQ(ZuVapraSettings::getArchiveIconName(), "IconArchive");
  // Optional texts come in two kinds here: this one is present and empty, whereas the logo image
  // name above is none. Callers can tell these apart, so the difference has to be kept.
  EXPECT_EQ(ZuVapraSettings::getArchivedIconName(), "");
  EXPECT_EQ(ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode("T"), "ArchivedItemExpired");
  EXPECT_EQ(ZuVapraSettings::getDocumentViewerStyleType(), 0);
  EXPECT_EQ(describe(ZuVapraSettings::getInputPropertyBackgroundColor()), describe(KemColor::whiteTextColor()));
  EXPECT_FALSE(ZuVapraSettings::isOutboxLoggingEnabled());
  EXPECT_EQ(ZuVapraSettings::getLinkedInClientId(), "");
  EXPECT_EQ(ZuVapraSettings::getLinkedInClientSecret(), "");
  EXPECT_FALSE(ZuVapraSettings::getQueryByRuleConfigurationWithRuleCode("R"));
  EXPECT_TRUE(ZuVapraSettings::getMenuHasNavigationBar());
  EXPECT_EQ(ZuVapraSettings::getMenuBackgroundColor(), "");
  EXPECT_FALSE(ZuVapraSettings::isCalvioApp());
  EXPECT_TRUE(ZuVapraSettings::hasVacancyTagFilter());
  EXPECT_EQ(ZuVapraSettings::getCalvioHeaderBackgroundImageName(), "HeaderImageCalvio");
  EXPECT_EQ(ZuVapraSettings::getCalvioChatTitle(), "KEMWTabBarItemChat");
  EXPECT_TRUE(ZuVapraSettings::isCalvioChatCreateAllowed());
  EXPECT_TRUE(ZuVapraSettings::hasCalvioConsultantChat());
  EXPECT_TRUE(ZuVapraSettings::hasCalvioAnonymousChat());
  EXPECT_FALSE(ZuVapraSettings::hasFirebaseCloudMessaging());
  EXPECT_EQ(ZuVapraSettings::getFirebaseSenderId(), "");
  // The two folder rules differ when nothing is configured: header sections are shown for every
  // type because the top-level switch is absent, while the mark-all-read button needs either its
  // switch or a list entry.
  EXPECT_TRUE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("F"));
  EXPECT_FALSE(ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode("F"));
  EXPECT_FALSE(ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode("F"));
  EXPECT_EQ(ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode("F"), 0);
}

// Gives keys values that a careless "empty or zero means unset" check would replace by the
// default: an empty text, 0, NO and an empty list.
TEST_F(ZuVapraSettingsKeysTest, PresentKeysWinWhateverTheirValue) {
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", "server.example");
  bundle_.setObjectForInfoDictionaryKey("GoogleMapsApiKey", "maps-key");
  bundle_.setObjectForInfoDictionaryKey("ServicesEncryptionKey", "00112233445566778899aabbccddeeff");
  bundle_.setVapraSetting({"ConnectionSettings", "ServerUrl"}, "");
  bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 0);
  bundle_.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldOpenURLInApp"}, false);
  bundle_.setVapraSetting({"TabBarItems"}, ZuValue::Array{});
  // The text between the numbers is dropped and the others keep their order, so {2, "x", 5} reads
  // as {2, 5}.
  bundle_.setVapraSetting({"MenuSettings", "LoginRequiredMenuItemIndexes"}, ZuValue::Array{2, "x", 5});
  // The default is YES and the value is a text, so this checks both that presence wins and that
  // "NO" is converted, not merely found.
  bundle_.setVapraSetting({"MyWorkSettings", "MenuHasNavigationBar"}, "NO");
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "");
  EXPECT_EQ(ZuVapraSettings::getOrganisationCode(), "") << "an empty code is a build without an organisation";
  EXPECT_EQ(ZuVapraSettings::getServerUrl(), "") << "an empty ServerUrl wins over DefaultServer";
  EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 0);
  EXPECT_FALSE(ZuVapraSettings::documentsShouldOpenURLInApp());
  EXPECT_TRUE(ZuVapraSettings::hasTabBar()) << "an empty list is a tab bar";
  EXPECT_EQ(ZuVapraSettings::getLoginRequiredMenuItemIndexes(), (std::vector<std::int64_t>{2, 5}));
  EXPECT_FALSE(ZuVapraSettings::getMenuHasNavigationBar());
  EXPECT_EQ(ZuVapraSettings::getMapServiceApiKey(), "maps-key");
  // "ConnectionSettings" is present but has no "EncryptionKey" yet, so the top-level services key
  // is used. Once the section's own key is set below, it wins for the connection while the
  // services key stays as it was.
  EXPECT_EQ(ZuVapraSettings::getConnectionEncryptionKey(), "00112233445566778899aabbccddeeff");
  bundle_.setVapraSetting({"ConnectionSettings", "EncryptionKey"}, "library-key");
  EXPECT_EQ(ZuVapraSettings::getConnectionEncryptionKey(), "library-key");
  EXPECT_EQ(ZuVapraSettings::getServicesEncryptionKey(), "00112233445566778899aabbccddeeff");
}

// A damaged bundle: each value of the wrong type reads as its default, and
// the device log names its key once however often it is read.
TEST_F(ZuVapraSettingsKeysTest, AValueOfTheWrongTypeReadsAsAbsentAndTheLogNamesItsKeyOnce) {
  // Each entry breaks a different expectation: a number for a text, a dictionary for a flag, a
  // list for a number, and a number for a text one level down.
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", 12345);
  bundle_.setObjectForInfoDictionaryKey("LoginRequired", ZuValue::Dictionary{});
  bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, ZuValue::Array{});
  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, 7);
  // Capturing has to start before the first read, since a key is logged just once and a line
  // written earlier would not come back.
  testing::internal::CaptureStderr();
  // The second pass must return the same defaults while adding nothing to the log: eight reads,
  // four lines.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(ZuVapraSettings::getOrganisationCode(), std::nullopt);
    EXPECT_FALSE(ZuVapraSettings::bundleBool("LoginRequired"));
    EXPECT_EQ(ZuVapraSettings::getMaximumBadgeCount(), 99);
    EXPECT_EQ(ZuVapraSettings::getConnectionApplicationCode(), "Services");
  }
  // The lines follow the order of the first reads. A key inside the settings dictionary is named
  // by its path below "ZU-VapraSettings", joined with slashes; a top-level key is named alone.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Settings: \"OrganisationCode\" is not a text; read as absent\n"
            "Settings: \"LoginRequired\" is not a flag; read as absent\n"
            "Settings: \"GeneralSettings/MaximumBadgeCount\" is not a number; read as absent\n"
            "Settings: \"ConnectionSettings/ApplicationCode\" is not a text; read as absent\n");
}

// A text where a number belongs is read the platform's way when it holds a
// number, and as any value of the wrong type when it holds none.
TEST_F(ZuVapraSettingsKeysTest, ATextWhereANumberBelongsCountsOnlyWhenItHoldsOne) {
  // Each row has its own key because a key is logged once per environment: with a shared key the
  // second unreadable text would log nothing and fail. In " -3 rooms" the leading space is skipped
  // and reading stops after the digits, giving -3.
  const struct {
    const char* key;
    const char* text;
    std::optional<std::int64_t> read;
  } cases[] = {
      {"LoginType", "two", std::nullopt}, {"Empty", "", std::nullopt}, {"Spaced", " -3 rooms", -3}, {"Plain", "2", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    bundle_.setVapraSetting({c.key}, c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZuVapraSettings::getIntegerForKey(c.key), c.read);
    // A text that yielded a number must leave the log empty; one that did not must produce exactly
    // one line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.read ? "" : "Settings: \"" + std::string(c.key) + "\" is not a number; read as absent\n");
  }
}

// Three reads of a wrongly typed key give two lines: one from the outer environment, one from the
// inner, and none from the last read. A record shared by the whole process would give one line and
// let one test silence another.
TEST_F(ZuVapraSettingsKeysTest, TheKeysAlreadyNamedBelongToTheEnvironmentThatNamedThem) {
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", 12345);
  testing::internal::CaptureStderr();
  ZuVapraSettings::bundleString("OrganisationCode");
  {
    // The block ends the inner environment and its bundle before the last read, so that read runs
    // under the outer environment again.
    ZuTaskEnvironment other;
    ZuTestBundle otherBundle;
    otherBundle.setObjectForInfoDictionaryKey("OrganisationCode", 6789);
    ZuVapraSettings::bundleString("OrganisationCode");
  }
  ZuVapraSettings::bundleString("OrganisationCode");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Settings: \"OrganisationCode\" is not a text; read as absent\n"
            "Settings: \"OrganisationCode\" is not a text; read as absent\n");
}

// Covers how raw items become tab bar items, including malformed ones, and that a returned model
// is the caller's own to change.
TEST_F(ZuVapraSettingsKeysTest, TheTabBarIsReadAfreshFromItsItemsOnEveryCall) {
  EXPECT_FALSE(ZuVapraSettings::getTabBar());
  auto catalog = std::make_shared<UIAssetCatalog>();
  // The 16 bytes are 2 x 2 pixels at four bytes each. The catalogue must be the main one before
  // the tab bar is built, because an item's icon is looked up by name and a name without an image
  // leaves it empty.
  catalog->setImageNamed("TabNews", UIImage(2, 2, Bytes(16, 0xff)));
  UIAssetCatalog::setMainCatalog(catalog);
  bundle_.setVapraSetting({"TabBarItems"},
                          ZuValue::Array{
                              ZuValue::Dictionary{{"TabBarItemAction", "2"},
                                                  {"TabBarItemTitle", "TabForm"},
                                                  {"FolderTypeCode", "FORMS"},
                                                  {"DocumentCode", "D1"},
                                                  {"Other", "ignored"}},
                              ZuValue::Dictionary{{"TabBarItemIcon", "TabNews"},
                                                  {"FolderTypeCodes", ZuValue::Array{"NEWS", 7, "EVENTS"}}},
                              ZuValue::Dictionary{{"TabBarItemAction", std::int64_t{1} << 32 | 3},
                                                  {"TabBarItemIcon", "NoSuchImage"},
                                                  {"FolderTypeCode", 5}},
                              "not a dictionary",
                          });
  auto tabBar = ZuVapraSettings::getTabBar();
  ASSERT_TRUE(tabBar);
  // The text in the list still yields an item, with action 0, so positions in the model match
  // positions in the configured list.
  ASSERT_EQ(tabBar->tabBarItems.size(), 4u);
  const auto& form = *tabBar->tabBarItems[0];
  EXPECT_EQ(form.action, 2);
  EXPECT_EQ(form.title, "TabForm");
  EXPECT_EQ(form.folderTypeCode, "FORMS");
  EXPECT_EQ(form.documentCode, "D1");
  EXPECT_FALSE(form.icon);
  const auto& news = *tabBar->tabBarItems[1];
  EXPECT_EQ(news.action, 0) << "no action is 0";
  EXPECT_FALSE(news.title);
  EXPECT_TRUE(news.icon);
  EXPECT_EQ(news.folderTypeCodes, (std::vector<std::string>{"NEWS", "EVENTS"}));
  const auto& odd = *tabBar->tabBarItems[2];
  // The configured number is 4294967299, that is 2 to the power 32 plus 3; keeping the low 32 bits
  // leaves 3.
  EXPECT_EQ(odd.action, 3) << "read as a 32-bit number";
  EXPECT_FALSE(odd.icon);
  EXPECT_FALSE(odd.folderTypeCode) << "a number is no code";
  EXPECT_EQ(tabBar->tabBarItems[3]->action, 0);

  // Run-time ids set on one model stay out of the next.
  tabBar->tabBarItems[0]->folderDocumentId = "{F1}";
  EXPECT_FALSE(ZuVapraSettings::getTabBar()->tabBarItems[0]->folderDocumentId);
  // A present value that is no list gives an empty tab bar, not none, so a caller cannot take a
  // non-null result to mean there are items.
  bundle_.setVapraSetting({"TabBarItems"}, "no list");
  EXPECT_TRUE(ZuVapraSettings::getTabBar()->tabBarItems.empty());
}

// The top-level switches work in opposite directions: a NO for headers hands the decision to the
// list, while a YES for read indicators overrides the list.
TEST_F(ZuVapraSettingsKeysTest, FolderTypeRules) {
  bundle_.setVapraSetting({"FolderSettings", "FolderTypeCodesToShowHeaderSections"}, ZuValue::Array{"NEWS"});
  bundle_.setVapraSetting({"FolderSettings", "FolderTypeCodesToShowMarkAllReadButton"}, ZuValue::Array{"NEWS"});
  bundle_.setVapraSetting({"FolderSettings", "FolderTypeCodesToShowHeaderDocumentAsHelp"}, ZuValue::Array{"HELP"});
  bundle_.setVapraSetting({"FolderSettings", "FolderTableViewCellTypesByFolderTypeCodes"},
                          ZuValue::Dictionary{{"NEWS", 1}});
  EXPECT_TRUE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("OTHER")) << "no top-level key: every type";
  // Until now the configured list had no influence. With the switch present and NO, membership
  // decides: "NEWS" is in it, "OTHER" is not.
  bundle_.setObjectForInfoDictionaryKey("ContentOverviewShowHeaders", false);
  EXPECT_TRUE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("NEWS"));
  EXPECT_FALSE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("news")) << "exact equality";
  EXPECT_FALSE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("OTHER"));
  bundle_.setObjectForInfoDictionaryKey("ContentOverviewShowHeaders", true);
  EXPECT_TRUE(ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode("OTHER"));

  EXPECT_TRUE(ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode("NEWS"));
  EXPECT_FALSE(ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode("OTHER"));
  // "OTHER" is still missing from the list, so the change from the check above comes from the
  // switch alone.
  bundle_.setObjectForInfoDictionaryKey("SideMenuShowDocumentReadIndicators", true);
  EXPECT_TRUE(ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode("OTHER"));

  EXPECT_TRUE(ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode("HELP"));
  EXPECT_EQ(ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode("NEWS"), 1);
  EXPECT_EQ(ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode("OTHER"), 0);
}

// Setting any key under "Archiving" or "LinkedIn" creates that dictionary, and its mere presence
// turns off some defaults: the icon name is none here where it would be "IconArchive" without the
// section. An edition that configures archiving therefore has to name its icons too.
TEST_F(ZuVapraSettingsKeysTest, ArchivingAndLinkedInTextsOnceTheirDictionaryIsPresent) {
  bundle_.setLocalizedString("Success", "Done");
  bundle_.setLocalizedString("Archived.Custom", "Put away");
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchiveEnabledDocumentTypeCodes"}, ZuValue::Array{"T"});
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchiveSuccessTitle"}, "");
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchiveSuccessDescription"}, "Archived.Custom");
  bundle_.setVapraSetting({"SocialMediaSettings", "LinkedIn", "ClientId"}, "client");
  EXPECT_TRUE(ZuVapraSettings::isArchivingEnabledWithDocumentTypeCode("T"));
  EXPECT_EQ(ZuVapraSettings::getArchiveSuccessTitle(), "Done") << "an empty key looks up Success";
  EXPECT_EQ(ZuVapraSettings::getArchiveSuccessDescription(), "Put away");
  EXPECT_FALSE(ZuVapraSettings::getArchiveIconName()) << "Archiving present without the key";
  EXPECT_FALSE(ZuVapraSettings::getArchivedIconName());
  EXPECT_EQ(ZuVapraSettings::getLinkedInClientId(), "client");
  // The client id made "LinkedIn" present, so the missing secret is none and no longer the empty
  // text.
  EXPECT_FALSE(ZuVapraSettings::getLinkedInClientSecret());

  // This default depends on its own dictionary, not on "Archiving": it survives until the
  // descriptions are added below. From then on type "U", which has no entry, gets an empty text
  // instead of the default.
  EXPECT_EQ(ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode("T"), "ArchivedItemExpired");
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchiveItemExpiredDescriptionsByDocumentTypeCode"},
                          ZuValue::Dictionary{{"T", "Archived.Custom"}});
  EXPECT_EQ(ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode("T"), "Put away");
  EXPECT_EQ(ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode("U"), "");
}

// The configured text is itself a localisation key: for type 0, "Created" is found in the
// configuration and then looked up as "Record made". Type code "U" has no entry, so the path
// breaks off and the result is none.
TEST_F(ZuVapraSettingsKeysTest, CustomDescriptions) {
  bundle_.setLocalizedString("Created", "Record made");
  bundle_.setVapraSetting(
      {"DocumentSettings", "CustomDescriptions", "DocumentTypeCodes", "T", "CreateObjectSuccessDescription"}, "Created");
  bundle_.setVapraSetting({"DocumentSettings", "CustomDescriptions", "DocumentTypeCodes", "T", ""}, "");
  EXPECT_EQ(ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType("T", 0),
            "Record made");
  EXPECT_EQ(ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType("T", 1), "")
      << "an empty configured text without a look-up";
  EXPECT_FALSE(ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType("U", 0));
}

// White space is removed from the rule code asked for, so " RU LE1\n" becomes "RULE1" before the
// look-up.
TEST_F(ZuVapraSettingsKeysTest, QueryByRuleEntriesAreFoundWithoutWhiteSpace) {
  bundle_.setVapraSetting({"QueryByRuleSettings", "RULE1"}, ZuValue::Dictionary{{"HasMonthIndicators", true}});
  bundle_.setVapraSetting({"QueryByRuleSettings", "RULE2"}, "not a dictionary");
  auto entry = ZuVapraSettings::getQueryByRuleConfigurationWithRuleCode(" RU LE1\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("HasMonthIndicators"), ZuValue(true));
  EXPECT_FALSE(ZuVapraSettings::getQueryByRuleConfigurationWithRuleCode("RULE2"));
}

TEST_F(ZuVapraSettingsKeysTest, LockScreenAfterMoreThanFiveMinutesAway) {
  EXPECT_FALSE(ZuVapraSettings::shouldShowLockScreen()) << "no lock screen configured";
  bundle_.setVapraSetting({"HasLockScreen"}, true);
  EXPECT_TRUE(ZuVapraSettings::shouldShowLockScreen()) << "never active";
  // The stored time is not refreshed again, so the two clock advances add up: 300 seconds is not
  // more than the limit and 301 is. The clock is moved by hand, so the test does not wait.
  ZuVapraSettings::updateLastActiveTime();
  env_.advanceClock(std::chrono::seconds(300));
  EXPECT_FALSE(ZuVapraSettings::shouldShowLockScreen()) << "300 s";
  env_.advanceClock(std::chrono::seconds(1));
  EXPECT_TRUE(ZuVapraSettings::shouldShowLockScreen()) << "301 s";
}

// Adds texts step by step to show the order of the look-up: a Dutch text alone is ignored on an
// English device, is used once Dutch is the development region, and gives way to the text added
// after it. The characters <&> must come back unchanged.
TEST_F(ZuVapraSettingsKeysTest, LocalisedTextsFallBackToTheKey) {
  EXPECT_EQ(ZuVapraSettings::localizedString("Success"), "Success");
  bundle_.setLocalizedString("Success", "Gelukt", "nl");
  EXPECT_EQ(ZuVapraSettings::localizedString("Success"), "Success") << "the device speaks English";
  bundle_.setObjectForInfoDictionaryKey("CFBundleDevelopmentRegion", "nl");
  EXPECT_EQ(ZuVapraSettings::localizedString("Success"), "Gelukt") << "the development region";
  bundle_.setLocalizedString("Success", "Done <&>");
  EXPECT_EQ(ZuVapraSettings::localizedString("Success"), "Done <&>");
  // The configured chat title is a key as well, so it passes through the strings table and yields
  // the text stored for "Success".
  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "ChatTitle"}, "Success");
  EXPECT_EQ(ZuVapraSettings::getCalvioChatTitle(), "Done <&>");
  auto bundle = NSBundle::mainBundle();
  // These call the bundle directly to reach cases the settings operation does not expose: no key
  // at all, and a caller's own fallback, which is returned in place of the key when the table
  // lacks it.
  EXPECT_EQ(bundle->localizedStringForKeyValueTable(std::nullopt, "", std::nullopt), "");
  EXPECT_EQ(bundle->localizedStringForKeyValueTable("Missing", "Fallback", std::nullopt), "Fallback");
  EXPECT_EQ(bundle->localizedStringForKeyValueTable("Success", "", "../en.lproj/Localizable"), "Success")
      << "a table name is no path";
}

}  // namespace
