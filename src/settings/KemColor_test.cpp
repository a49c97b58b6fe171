/*
 * Checks how KemColor turns a role into a colour: a named entry of the asset catalogue comes
 * first, then a value from the bundle or a fixed default. The fixture installs an empty catalogue
 * and a test bundle, and the tests change both between calls, so a result depends on what was set
 * just before it. Colours are compared by their description. The last two tests cover the document
 * viewer's mapping and the packing of a colour into integers and text.
 */
#include "settings/KemColor.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAssetCatalog.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Comparing descriptions lets two separate objects with the same components count as equal, where
// comparing pointers would fail. A missing colour becomes "none", so a table can expect null in
// the same string column.
std::string desc(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// A colour no default has, to tell catalogue colours from fallbacks.
std::shared_ptr<UIColor> marker(double level) { return UIColor::colorWithRedGreenBlueAlpha(level, 0.25, 0.75, 1); }

// KemColor finds its entries through UIAssetCatalog's main catalogue, so the fixture installs a
// new one for every test and colours set in one test do not reach the next.
class KemColorTest : public ::testing::Test {
 protected:
  KemColorTest() { UIAssetCatalog::setMainCatalog(catalog_); }
  // A fresh, empty catalogue.
  void resetCatalog() {
    catalog_ = std::make_shared<UIAssetCatalog>();
    // The new object has to be installed again: swapping catalog_ alone would leave KemColor
    // reading the old catalogue while the test fills the new one.
    UIAssetCatalog::setMainCatalog(catalog_);
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  ZuTestBundle bundle_;
};

TEST_F(KemColorTest, Examples) {
  EXPECT_EQ(desc(KemColor::defaultBackgroundColor()), desc(UIColor::colorFromHex("efeff9")));
  catalog_->setColorNamed("KemDefaultBackgroundColor", UIColor::redColor());
  EXPECT_EQ(desc(KemColor::defaultBackgroundColor()), desc(UIColor::redColor()));

  // The formatted code keeps a capital first letter and lowers the rest, so VXB becomes Vxb, and
  // the catalogue name below is KemApp + Vxb + ButtonBackgroundColor.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "VXB");
  EXPECT_EQ(KemColor::getColorAssetFormattedApplicationCode(), "Vxb");
  catalog_->setColorNamed("KemAppVxbButtonBackgroundColor", marker(0.5));
  EXPECT_EQ(desc(KemColor::appButtonBackgroundColor()), desc(marker(0.5)));
}

TEST_F(KemColorTest, FixedRolesLookUpTheirCatalogueNameElseTheDefault) {
  struct Row {
    std::shared_ptr<UIColor> (*role)();
    const char* name;
    std::shared_ptr<UIColor> fallback;
  };
  const Row rows[] = {
      {KemColor::defaultBackgroundColor, "KemDefaultBackgroundColor", UIColor::colorFromHex("efeff9")},
      {KemColor::defaultItemBackgroundColor, "KemDefaultItemBackgroundColor", UIColor::whiteColor()},
      {KemColor::defaultItemForegroundColor, "KemDefaultItemForegroundColor", UIColor::blackColor()},
      {KemColor::defaultOverlayFadeColor, "KemDefaultOverlayFadeColor", UIColor::blackColor()},
      {KemColor::dividerColor, "KemDividerColor", UIColor::colorFromHex("C7C7CD")},
      {KemColor::placeholderColor, "KemPlaceholderColor", UIColor::colorFromHex("C7C7CD")},
      {KemColor::whiteBackgroundColor, "KemWhiteBackgroundColor", UIColor::whiteColor()},
      {KemColor::darkGrayBackgroundColor, "KemGrayDarkBackgroundColor", UIColor::colorFromHex("111111")},
      {KemColor::lightGrayBackgroundColor, "KemGrayLightBackgroundColor", UIColor::colorFromHex("e4e4e4")},
      {KemColor::grayBackgroundColor, "KemGrayBackgroundColor", UIColor::colorFromHex("9e9e9e")},
      {KemColor::sideMenuBackgroundColor, "KemSideMenuBackgroundColor", UIColor::colorFromHex("F9F9F9")},
      {KemColor::blackTextColor, "KemBlackTextColor", UIColor::blackColor()},
      {KemColor::whiteTextColor, "KemWhiteTextColor", UIColor::whiteColor()},
      {KemColor::lightGrayTextColor, "KemGrayLightTextColor", UIColor::colorWithWhiteAlpha(2.0 / 3.0, 1)},
      {KemColor::grayTextColor, "KemGrayTextColor", UIColor::colorWithWhiteAlpha(0.5, 1)},
      {KemColor::darkGrayTextColor, "KemGrayDarkTextColor", UIColor::colorWithWhiteAlpha(1.0 / 3.0, 1)},
      {KemColor::documentButtonListButtonDeselectedBackgroundColor,
       "KemDocumentButtonListButtonDeselectedBackgroundColor", UIColor::colorFromHex("EEEEEE")},
      {KemColor::documentButtonListButtonDeselectedForegroundColor,
       "KemDocumentButtonListButtonDeselectedForegroundColor", UIColor::blackColor()},
      {KemColor::documentElementGraphBackgroundColor, "KemDocumentElementGraphBackgroundColor",
       UIColor::colorFromHex("EFEFF9")},
      {KemColor::documentTagBorderColor, "KemDocumentTagBorderColor",
       UIColor::colorWithRedGreenBlueAlpha(0, 0, 0, 0.12)},
      {KemColor::documentTagClearButtonBackgroundColor, "KemDocumentTagClearButtonBackgroundColor",
       UIColor::colorWithRedGreenBlueAlpha(0, 0, 0, 0.6)},
      {KemColor::calvioMenuItemIconColor, "KemCalvioMenuItemIconColor", UIColor::blackColor()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A role may fall back on another role, so an entry left by an earlier row could change this
    // row's fallback; KemBlackTextColor would do that to the calvioMenuItemIconColor row.
    resetCatalog();
    EXPECT_EQ(desc(row.role()), desc(row.fallback));
    catalog_->setColorNamed(row.name, marker(0.5));
    EXPECT_EQ(desc(row.role()), desc(marker(0.5)));
  }
  // A fallback that names another role resolves it in full, catalogue included.
  resetCatalog();
  catalog_->setColorNamed("KemBlackTextColor", marker(0.1));
  // The icon role has no entry of its own here, so 0.1 can only have come through the black text
  // role; plain black would mean the fallback skipped the catalogue.
  EXPECT_EQ(desc(KemColor::calvioMenuItemIconColor()), desc(marker(0.1)));
}

TEST_F(KemColorTest, ApplicationRolesCarryTheFormattedCodeAndFallBack) {
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "qZm");
  // Red, green and blue differ from each other and from the fixed defaults below, so the colour a
  // role falls back on tells which bundle key it came from.
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "ff0000");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "00ff00");
  bundle_.setObjectForInfoDictionaryKey("DocumentViewerButtonBackgroundColor", "0000ff");
  bundle_.setVapraSetting({"DocumentSettings", "DocumentStyling", "InputPropertyBorderColor"}, "e6ffbf");
  const auto red = UIColor::colorFromHex("ff0000");
  struct Row {
    std::shared_ptr<UIColor> (*role)();
    const char* role_name;
    std::shared_ptr<UIColor> fallback;
  };
  const Row rows[] = {
      {KemColor::appBackgroundColor, "BackgroundColor", red},
      {KemColor::appForegroundColor, "ForegroundColor", UIColor::colorFromHex("00ff00")},
      {KemColor::appInputPropertyBorderColor, "InputPropertyBorderColor", UIColor::colorFromHex("e6ffbf")},
      {KemColor::appButtonBackgroundColor, "ButtonBackgroundColor", red},
      {KemColor::appButtonForegroundColor, "ButtonForegroundColor", UIColor::whiteColor()},
      {KemColor::appMenuBackgroundColor, "MenuBackgroundColor", UIColor::colorFromHex("efeff9")},
      {KemColor::appMenuForegroundColor, "MenuForegroundColor", UIColor::colorFromHex("00ff00")},
      {KemColor::appMenuButtonBackgroundColor, "MenuButtonBackgroundColor", UIColor::whiteColor()},
      {KemColor::appMenuButtonForegroundColor, "MenuButtonForegroundColor", UIColor::blackColor()},
      {KemColor::appThreadItemOtherBackgroundColor, "ThreadItemOtherBackgroundColor", UIColor::colorFromHex("efeff9")},
      {KemColor::appThreadItemOtherForegroundColor, "ThreadItemOtherForegroundColor",
       UIColor::colorWithWhiteAlpha(1.0 / 3.0, 1)},
      {KemColor::appThreadItemSelfBackgroundColor, "ThreadItemSelfBackgroundColor", UIColor::colorFromHex("efeff9")},
      {KemColor::appThreadItemSelfForegroundColor, "ThreadItemSelfForegroundColor", UIColor::whiteColor()},
      {KemColor::appSharingControlColor, "SharingControlColor", red},
      {KemColor::appDocumentButtonListButtonSelectedBackgroundColor, "DocumentButtonListButtonSelectedBackgroundColor",
       UIColor::colorFromHex("0000ff")},
      {KemColor::appDocumentButtonListButtonSelectedForegroundColor, "DocumentButtonListButtonSelectedForegroundColor",
       UIColor::whiteColor()},
      {KemColor::appElementHeaderColor, "ElementHeaderColor", red},
      {KemColor::appCalvioTabBarItemSelectedColor, "CalvioTabBarItemSelectedColor", UIColor::blackColor()},
      {KemColor::appCalvioMenuButtonBackgroundColor, "CalvioMenuButtonBackgroundColor", UIColor::whiteColor()},
      {KemColor::appCalvioMenuButtonForegroundColor, "CalvioMenuButtonForegroundColor", UIColor::blackColor()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.role_name);
    resetCatalog();
    EXPECT_EQ(desc(row.role()), desc(row.fallback));
    catalog_->setColorNamed(std::string("KemAppQzm") + row.role_name, marker(0.5));
    EXPECT_EQ(desc(row.role()), desc(marker(0.5)));
  }
  // The property list's and the catalogue's colours are the bundle's; the
  // fixed defaults are the code's.
  resetCatalog();
  EXPECT_TRUE(KemColor::appBackgroundColor()->isConfigured());
  EXPECT_TRUE(KemColor::appInputPropertyBorderColor()->isConfigured());
  EXPECT_FALSE(KemColor::appMenuButtonBackgroundColor()->isConfigured());
  catalog_->setColorNamed("KemAppQzmMenuButtonBackgroundColor", marker(0.5));
  // The same role goes from not configured to configured, so the mark belongs to the source of the
  // returned colour and not to the role.
  EXPECT_TRUE(KemColor::appMenuButtonBackgroundColor()->isConfigured());
}

TEST_F(KemColorTest, BundleHexFallbacks) {
  struct Row {
    const char* code;
    std::optional<std::string> hex;
    std::string expected;
  };
  // In the eight-digit row the last two digits are the alpha: hex 80 is 128, so the expected alpha
  // is 128/255, just above 0.5.
  const Row rows[] = {
      {"VXB", "ff0000", "rgb(1 0 0 1)"},
      {"VXB", "ff000080", desc(UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 128.0 / 255.0))},
      {"VXB", "#ff0000", "none"},  // not hex: no further fallback
      {"VXB", std::nullopt, "none"},
      {"", "ff0000", "rgb(1 0 0 1)"},  // no code: no catalogue lookup at all
  };
  // With an empty code, simply joining the parts of the background role's name would give exactly
  // this entry, and the last row would then show the marker instead of red.
  catalog_->setColorNamed("KemAppBackgroundColor", marker(0.5));  // must never be found
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.code) + " " + row.hex.value_or("(absent)"));
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", row.code);
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", row.hex ? ZuValue(*row.hex) : ZuValue());
    EXPECT_EQ(desc(KemColor::appButtonBackgroundColor()), row.expected);
  }
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", ZuValue());
  EXPECT_EQ(KemColor::getColorAssetFormattedApplicationCode(), "");
  EXPECT_EQ(KemColor::getColorNamed(""), nullptr);
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", 42);  // not a text: no code
  EXPECT_EQ(KemColor::getColorAssetFormattedApplicationCode(), "");
}

TEST_F(KemColorTest, DocumentViewerSchemes) {
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "123456");  // button background and header
  // With markers for the theme's white and black, a row can tell a colour taken through a
  // catalogue role from the system's plain white or black; without them both would print the same.
  catalog_->setColorNamed("KemWhiteTextColor", marker(0.2));
  catalog_->setColorNamed("KemBlackTextColor", marker(0.3));
  const std::string button = desc(UIColor::colorFromHex("123456"));
  const std::string themeWhite = desc(marker(0.2));
  const std::string themeBlack = desc(marker(0.3));
  const std::string systemWhite = desc(UIColor::whiteColor());
  const std::string grey = desc(UIColor::grayColor());
  const std::string lightGrey = desc(UIColor::lightGrayColor());
  const std::string darkGrey = desc(UIColor::darkGrayColor());
  auto decimal = [](std::int32_t v) { return desc(UIColor::colorFromDecimal(v)); };
  struct Row {
    const char* code;
    // The arguments of the call: the colour as a number, then the element and the colour type.
    // Type 0 asks for a background and type 1 for a text colour; the row with type 2 expects the
    // number unchanged.
    std::int32_t value, element, type;
    std::string expected;
  };
  // Many rows differ from a neighbour in one argument, to show what a rule depends on. For VXB and
  // type 1, the number 9321 gives system white for element 20, the button colour for element 0 and
  // the theme's white for element 1. The same number, written 0x002469, stays as it is under vxb.
  // New rows must pick the right white, since systemWhite and themeWhite differ in this test.
  const Row rows[] = {
      // General rule.
      {"NONE", 0xFFFFFF, 1, 1, themeWhite},
      {"NONE", 0x666666, 1, 1, darkGrey},
      {"NONE", 0x000000, 1, 1, themeBlack},
      {"NONE", 0xFFFFFF, 1, 0, desc(UIColor::whiteColor())},
      {"NONE", 0x111111, 1, 0, desc(UIColor::colorFromHex("111111"))},
      {"NONE", 0x000000, 1, 0, themeBlack},
      {"NONE", 0x123456, 1, 1, decimal(0x123456)},
      {"NONE", 0xFFFFFF, 1, 2, decimal(0xFFFFFF)},
      {"vxb", 0x002469, 20, 1, decimal(0x002469)},  // the code is compared exactly
      // Schemes.
      {"GORLO", 0x000000, 18, 0, button},
      {"GORLO", 0x000000, 1, 1, themeBlack},
      {"SOLVIK", 0x111111, 20, 0, button},
      {"SOLVIK", 0x111111, 1, 0, desc(UIColor::colorFromHex("111111"))},
      {"SOLVIK", 0xFFFFFF, 20, 1, systemWhite},
      {"SOLVIK", 0x000000, 20, 1, desc(UIColor::blackColor())},
      {"SOLVIK", 0x000000, 1, 1, themeBlack},
      {"TELMO", 0x461D55, 1, 0, button},
      {"TELMO", 0x201D1D, 1, 1, darkGrey},
      {"TELMO", 0x555555, 1, 1, grey},
      {"TELMO", 0xFEFEFE, 1, 1, lightGrey},
      {"TELMO", 0xFFFFFF, 20, 1, themeWhite},
      {"TELMO", 1513522, 1, 1, decimal(0x171832)},  // no header text colour in the catalogue
      {"Vamo", 0xFFFFFF, 20, 1, systemWhite},
      {"Vamo", 0x000000, 20, 1, themeBlack},
      {"KEMW", 0x111111, 0, 0, button},
      {"QZM", 0x0A94D6, 20, 0, button},
      {"QZM", 0x0A94D6, 1, 0, decimal(0x0A94D6)},
      {"VXB", 9321, 20, 1, systemWhite},
      {"VXB", 9321, 0, 1, button},  // the element header colour
      {"VXB", 9321, 1, 1, themeWhite},
      {"VXB", 9321, 1, 0, button},
      {"WUDAN", 0xFFFFFF, 20, 0, button},
      {"WUDAN", 0xFFFFFF, 1, 0, desc(UIColor::whiteColor())},
      {"KAZM", 28599, 1, 0, button},
      {"KAZM", 0xFFFFFF, 20, 0, button},
      {"KAZM", 0xFFFFFF, 1, 0, desc(UIColor::whiteColor())},
      {"KAZM", 0xFFFFFF, 20, 1, systemWhite},
      {"KAZM", 0x999999, 1, 1, lightGrey},
      {"TWKE", 0xFFFFFF, 20, 1, themeWhite},
      {"TWKE", 0x000000, 1, 0, themeBlack},  // general rule for backgrounds
      {"JQV", 0xFFFFFF, 20, 1, systemWhite},
      {"JQV", 0x888888, 1, 1, lightGrey},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.code) + " " + std::to_string(row.value) + " element " + std::to_string(row.element) +
                 " type " + std::to_string(row.type));
    // The code is read from the bundle during the call, so setting it here is enough to switch the
    // scheme from row to row.
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", row.code);
    EXPECT_EQ(
        desc(KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(row.value, row.element, row.type)),
        row.expected);
  }

  // The same 1513522 that kept its own colour in the TELMO row now gives the catalogue's header
  // text colour, found under KemApp + Telmo + HeaderTextColor.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "TELMO");
  catalog_->setColorNamed("KemAppTelmoHeaderTextColor", marker(0.7));
  EXPECT_EQ(desc(KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(1513522, 1, 1)),
            desc(marker(0.7)));
  // This form takes the code as an argument and answers null for OTHER, which has no scheme. The
  // form used above goes on to the general rule, where 0 with element 1 and type 1 gives the
  // theme's black, so callers of this one must handle null.
  EXPECT_EQ(KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorTypeApplicationCode(0, 1, 1, "OTHER"),
            nullptr);
}

TEST_F(KemColorTest, IntegerAndTextForms) {
  const auto white = UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 1);
  // The decimal text leaves the alpha out, 0xFFFFFF being 16777215, while the hexadecimal one has
  // eight digits and so includes it.
  EXPECT_EQ(KemColor::toDecimalWithColor(white), "16777215");
  EXPECT_EQ(KemColor::toHexadecimalWithColor(white), "ffffffff");
  EXPECT_EQ(KemColor::toHexadecimalWithColor(UIColor::whiteColor()), "ffffffff");               // grey level for each
  // This fixes the byte order, alpha on top and then red: 0.5 of 255 is 127.5, rounded to 128 or
  // 0x80, and the alpha of 0 leaves the top byte at zero.
  EXPECT_EQ(KemColor::toUInt(UIColor::colorWithRedGreenBlueAlpha(0.5, 0, 0, 0)), 0x00800000u);  // 127.5 rounds up
  // Blue fills the lowest byte. With false the alpha of 0.5 is dropped and does not reach the top
  // byte, so 0xFF is all that remains.
  EXPECT_EQ(KemColor::toUIntIncludeAlpha(UIColor::colorWithRedGreenBlueAlpha(0, 0, 1, 0.5), false), 0xFFu);
  EXPECT_EQ(KemColor::toHexadecimalWithColor(UIColor::clearColor()), "00000000");
  // Components outside 0..1 stay in their own byte.
  EXPECT_EQ(KemColor::toUInt(UIColor::colorWithRedGreenBlueAlpha(1.5, -0.2, 0, 1)), 0xFFFF0000u);
  // A missing colour gives the same 0 as a fully transparent black, so the number alone cannot
  // tell the two apart.
  EXPECT_EQ(KemColor::toUInt(nullptr), 0u);
}

}  // namespace
