#include "settings/KemColor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "settings/ZuVapraSettings.h"

namespace {

using Color = std::shared_ptr<UIColor>;

constexpr std::int32_t kBackground = 0;
constexpr std::int32_t kText = 1;
constexpr std::int32_t kHeaderElement = 0;
constexpr std::int32_t kButtonElement = 20;

// A fixed role: the catalogue colour of the name, else the default.
Color fixedRole(const char* name, const std::function<Color()>& fallback) {
  if (auto color = KemColor::getColorNamed(name)) return color;
  return fallback();
}

// The catalogue name of an application colour: "KemApp" + code + role. None
// without an application code.
std::string appColorName(const char* role) {
  const std::string code = KemColor::getColorAssetFormattedApplicationCode();
  return code.empty() ? std::string() : "KemApp" + code + role;
}

Color appRole(const char* role, const std::function<Color()>& fallback) {
  if (auto color = KemColor::getColorNamed(appColorName(role))) return color;
  return fallback();
}

Color bundleHex(const char* key) {
  auto text = ZuVapraSettings::bundleString(key);
  return text ? UIColor::configuredColorFromHex(*text) : nullptr;
}

// System white on a button, the theme's white text elsewhere.
Color whiteTextOrSystemWhiteOnButton(std::int32_t elementType) {
  return elementType == kButtonElement ? UIColor::whiteColor() : KemColor::whiteTextColor();
}

// The colours a scheme answers, each for the element type it colours.
Color buttonBackground(std::int32_t) { return KemColor::appButtonBackgroundColor(); }
Color buttonBackgroundOnButtons(std::int32_t elementType) {
  return elementType == kButtonElement ? KemColor::appButtonBackgroundColor() : nullptr;
}
Color buttonBackgroundOnButtonsElseWhiteBackground(std::int32_t elementType) {
  return elementType == kButtonElement ? KemColor::appButtonBackgroundColor() : KemColor::whiteBackgroundColor();
}
Color blackText(std::int32_t) { return KemColor::blackTextColor(); }
Color systemBlackOnButtonElseBlackText(std::int32_t elementType) {
  return elementType == kButtonElement ? UIColor::blackColor() : KemColor::blackTextColor();
}
Color darkGrayText(std::int32_t) { return KemColor::darkGrayTextColor(); }
Color grayText(std::int32_t) { return KemColor::grayTextColor(); }
Color lightGrayText(std::int32_t) { return KemColor::lightGrayTextColor(); }
Color whiteText(std::int32_t) { return KemColor::whiteTextColor(); }
Color headerTextColor(std::int32_t) { return KemColor::getColorNamed(appColorName("HeaderTextColor")); }
Color systemWhiteOnButtonHeaderOnHeaderElseWhiteText(std::int32_t elementType) {
  if (elementType == kButtonElement) return UIColor::whiteColor();
  return elementType == kHeaderElement ? KemColor::appElementHeaderColor() : KemColor::whiteTextColor();
}

// One line of a customer's scheme: the colour for these decimals of that
// colour type. The first line that names the decimal decides, even when its
// colour is none.
struct Rule {
  std::int32_t colorType;
  std::vector<std::int32_t> decimals;
  Color (*color)(std::int32_t elementType);
};
using Scheme = std::vector<Rule>;

// The grey ladder of several text schemes after the scheme's own lines;
// white is the scheme's own choice.
Scheme withGreyLadder(Scheme lines, Color (*white)(std::int32_t)) {
  lines.push_back({kText, {0x000000}, blackText});
  lines.push_back({kText, {0x201D1D}, darkGrayText});
  lines.push_back({kText, {0x555555, 0x666666}, grayText});
  lines.push_back({kText, {0x888888, 0x999999, 0xAAAAAA, 0xFEFEFE}, lightGrayText});
  lines.push_back({kText, {0xFFFFFF}, white});
  return lines;
}

// The schemes by customer application code (compared exactly).
const std::map<std::string, Scheme, std::less<>>& schemes() {
  static const std::map<std::string, Scheme, std::less<>> kSchemes = {
      {"GORLO", {{kBackground, {0x000000}, buttonBackground}}},
      {"SOLVIK",
       {{kBackground, {0x000000, 0x111111, 0xFFFFFF}, buttonBackgroundOnButtons},
        {kText, {0xFFFFFF}, whiteTextOrSystemWhiteOnButton},
        {kText, {0x000000}, systemBlackOnButtonElseBlackText}}},
      {"TELMO", withGreyLadder({{kBackground, {0x461D55, 0x171832}, buttonBackground},
                                {kText, {0x171832}, headerTextColor}},
                               whiteText)},
      {"Vamo", {{kText, {0xFFFFFF}, whiteTextOrSystemWhiteOnButton}, {kText, {0x000000}, blackText}}},
      {"KEMW", {{kBackground, {0x000000, 0x111111}, buttonBackground}, {kText, {0x000000}, blackText}}},
      {"QZM",
       {{kBackground, {0x000000, 0xFFFFFF, 0x0A94D6}, buttonBackgroundOnButtons},
        {kText, {0xFFFFFF}, whiteTextOrSystemWhiteOnButton},
        {kText, {0x000000}, blackText}}},
      {"VXB",
       {{kBackground, {0x000000, 0x111111, 0x002469}, buttonBackground},
        {kText, {0xFFFFFF}, whiteTextOrSystemWhiteOnButton},
        {kText, {0x002469}, systemWhiteOnButtonHeaderOnHeaderElseWhiteText},
        {kText, {0x000000}, blackText}}},
      {"WUDAN",
       {{kBackground, {0x000000, 0xFFFFFF, 0x111111}, buttonBackgroundOnButtons},
        {kText, {0xFFFFFF}, whiteTextOrSystemWhiteOnButton},
        {kText, {0x000000}, blackText}}},
      {"KAZM", withGreyLadder({{kBackground, {0x006FB6, 0x006FB7}, buttonBackground},
                               {kBackground, {0xFFFFFF}, buttonBackgroundOnButtonsElseWhiteBackground}},
                              whiteTextOrSystemWhiteOnButton)},
      {"TWKE", withGreyLadder({}, whiteText)},
      {"JQV", withGreyLadder({}, whiteTextOrSystemWhiteOnButton)},
  };
  return kSchemes;
}

// The colour of the scheme of that customer; none for an unknown customer or
// a decimal its scheme does not name.
Color schemeColor(std::string_view code, std::int32_t decimal, std::int32_t elementType, std::int32_t colorType) {
  auto scheme = schemes().find(code);
  if (scheme == schemes().end()) return nullptr;
  for (const Rule& rule : scheme->second) {
    if (rule.colorType != colorType) continue;
    if (std::find(rule.decimals.begin(), rule.decimals.end(), decimal) != rule.decimals.end()) {
      return rule.color(elementType);
    }
  }
  return nullptr;
}

// The rule for codes without a scheme entry.
Color generalRule(std::int32_t decimal, std::int32_t colorType) {
  if (colorType == kText) {
    if (decimal == 0xFFFFFF) return KemColor::whiteTextColor();
    if (decimal == 0x666666) return KemColor::darkGrayTextColor();
    if (decimal == 0x000000) return KemColor::blackTextColor();
  } else if (colorType == kBackground) {
    if (decimal == 0xFFFFFF) return KemColor::whiteBackgroundColor();
    if (decimal == 0x111111) return KemColor::darkGrayBackgroundColor();
    if (decimal == 0x000000) return KemColor::blackTextColor();
  }
  return UIColor::colorFromDecimal(decimal);
}

std::uint8_t componentByte(double component) {
  const float scaled = static_cast<float>(component * 255);
  if (!(scaled > 0)) return 0;  // also NaN
  if (scaled >= 255) return 255;
  return static_cast<std::uint8_t>(std::lround(scaled));
}

}  // namespace

// --- Catalogue ------------------------------------------------------------------

std::shared_ptr<UIColor> KemColor::getColorNamed(const std::string& name) {
  return name.empty() ? nullptr : UIColor::colorNamed(name);
}

std::string KemColor::getColorAssetFormattedApplicationCode() {
  std::string code = ZuVapraSettings::bundleString("ApplicationCode").value_or("");
  for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!code.empty()) code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  return code;
}

// --- Fixed role colours -------------------------------------------------------------

std::shared_ptr<UIColor> KemColor::defaultBackgroundColor() {
  return fixedRole("KemDefaultBackgroundColor", [] { return UIColor::colorFromHex("efeff9"); });
}
std::shared_ptr<UIColor> KemColor::defaultItemBackgroundColor() {
  return fixedRole("KemDefaultItemBackgroundColor", UIColor::whiteColor);
}
std::shared_ptr<UIColor> KemColor::defaultItemForegroundColor() {
  return fixedRole("KemDefaultItemForegroundColor", UIColor::blackColor);
}
std::shared_ptr<UIColor> KemColor::defaultOverlayFadeColor() {
  return fixedRole("KemDefaultOverlayFadeColor", UIColor::blackColor);
}
std::shared_ptr<UIColor> KemColor::dividerColor() {
  return fixedRole("KemDividerColor", [] { return UIColor::colorFromHex("C7C7CD"); });
}
std::shared_ptr<UIColor> KemColor::placeholderColor() {
  return fixedRole("KemPlaceholderColor", [] { return UIColor::colorFromHex("C7C7CD"); });
}
std::shared_ptr<UIColor> KemColor::whiteBackgroundColor() {
  return fixedRole("KemWhiteBackgroundColor", UIColor::whiteColor);
}
std::shared_ptr<UIColor> KemColor::darkGrayBackgroundColor() {
  return fixedRole("KemGrayDarkBackgroundColor", [] { return UIColor::colorFromHex("111111"); });
}
std::shared_ptr<UIColor> KemColor::lightGrayBackgroundColor() {
  return fixedRole("KemGrayLightBackgroundColor", [] { return UIColor::colorFromHex("e4e4e4"); });
}
std::shared_ptr<UIColor> KemColor::grayBackgroundColor() {
  return fixedRole("KemGrayBackgroundColor", [] { return UIColor::colorFromHex("9e9e9e"); });
}
std::shared_ptr<UIColor> KemColor::sideMenuBackgroundColor() {
  return fixedRole("KemSideMenuBackgroundColor", [] { return UIColor::colorFromHex("F9F9F9"); });
}
std::shared_ptr<UIColor> KemColor::blackTextColor() { return fixedRole("KemBlackTextColor", UIColor::blackColor); }
std::shared_ptr<UIColor> KemColor::whiteTextColor() { return fixedRole("KemWhiteTextColor", UIColor::whiteColor); }
std::shared_ptr<UIColor> KemColor::lightGrayTextColor() {
  return fixedRole("KemGrayLightTextColor", UIColor::lightGrayColor);
}
std::shared_ptr<UIColor> KemColor::grayTextColor() { return fixedRole("KemGrayTextColor", UIColor::grayColor); }
std::shared_ptr<UIColor> KemColor::darkGrayTextColor() {
  return fixedRole("KemGrayDarkTextColor", UIColor::darkGrayColor);
}
std::shared_ptr<UIColor> KemColor::documentButtonListButtonDeselectedBackgroundColor() {
  return fixedRole("KemDocumentButtonListButtonDeselectedBackgroundColor",
                   [] { return UIColor::colorFromHex("EEEEEE"); });
}
std::shared_ptr<UIColor> KemColor::documentButtonListButtonDeselectedForegroundColor() {
  return fixedRole("KemDocumentButtonListButtonDeselectedForegroundColor", UIColor::blackColor);
}
std::shared_ptr<UIColor> KemColor::documentElementGraphBackgroundColor() {
  return fixedRole("KemDocumentElementGraphBackgroundColor", [] { return UIColor::colorFromHex("EFEFF9"); });
}
std::shared_ptr<UIColor> KemColor::documentTagBorderColor() {
  return fixedRole("KemDocumentTagBorderColor",
                   [] { return UIColor::colorFromHex("000000")->colorWithAlphaComponent(0.12); });
}
std::shared_ptr<UIColor> KemColor::documentTagClearButtonBackgroundColor() {
  return fixedRole("KemDocumentTagClearButtonBackgroundColor",
                   [] { return UIColor::colorFromHex("000000")->colorWithAlphaComponent(0.6); });
}
std::shared_ptr<UIColor> KemColor::calvioMenuItemIconColor() {
  return fixedRole("KemCalvioMenuItemIconColor", blackTextColor);
}

// --- Application colours -------------------------------------------------------------

std::shared_ptr<UIColor> KemColor::appBackgroundColor() {
  return appRole("BackgroundColor", [] { return bundleHex("NavigationBarBackgroundColor"); });
}
std::shared_ptr<UIColor> KemColor::appForegroundColor() {
  return appRole("ForegroundColor", [] { return bundleHex("NavigationBarForegroundColor"); });
}
std::shared_ptr<UIColor> KemColor::appInputPropertyBorderColor() {
  return appRole("InputPropertyBorderColor", [] { return ZuVapraSettings::getInputPropertyBorderColor(); });
}
std::shared_ptr<UIColor> KemColor::appButtonBackgroundColor() {
  return appRole("ButtonBackgroundColor", appBackgroundColor);
}
NSAttributes KemColor::linkTextAttributes() {
  NSAttributes links;
  links.foregroundColor = appButtonBackgroundColor();
  links.underlineStyle = NSUnderlineStyle::Single;
  return links;
}
std::shared_ptr<UIColor> KemColor::appButtonForegroundColor() {
  return appRole("ButtonForegroundColor", UIColor::whiteColor);
}
std::shared_ptr<UIColor> KemColor::appMenuBackgroundColor() {
  return appRole("MenuBackgroundColor", defaultBackgroundColor);
}
std::shared_ptr<UIColor> KemColor::appMenuForegroundColor() {
  return appRole("MenuForegroundColor", appForegroundColor);
}
std::shared_ptr<UIColor> KemColor::appMenuButtonBackgroundColor() {
  return appRole("MenuButtonBackgroundColor", defaultItemBackgroundColor);
}
std::shared_ptr<UIColor> KemColor::appMenuButtonForegroundColor() {
  return appRole("MenuButtonForegroundColor", blackTextColor);
}
std::shared_ptr<UIColor> KemColor::appThreadItemOtherBackgroundColor() {
  return appRole("ThreadItemOtherBackgroundColor", defaultBackgroundColor);
}
std::shared_ptr<UIColor> KemColor::appThreadItemOtherForegroundColor() {
  return appRole("ThreadItemOtherForegroundColor", darkGrayTextColor);
}
std::shared_ptr<UIColor> KemColor::appThreadItemSelfBackgroundColor() {
  return appRole("ThreadItemSelfBackgroundColor", defaultBackgroundColor);
}
std::shared_ptr<UIColor> KemColor::appThreadItemSelfForegroundColor() {
  return appRole("ThreadItemSelfForegroundColor", whiteTextColor);
}
std::shared_ptr<UIColor> KemColor::appSharingControlColor() {
  return appRole("SharingControlColor", [] { return bundleHex("NavigationBarBackgroundColor"); });
}
std::shared_ptr<UIColor> KemColor::appDocumentButtonListButtonSelectedBackgroundColor() {
  return appRole("DocumentButtonListButtonSelectedBackgroundColor",
                 [] { return bundleHex("DocumentViewerButtonBackgroundColor"); });
}
std::shared_ptr<UIColor> KemColor::appDocumentButtonListButtonSelectedForegroundColor() {
  return appRole("DocumentButtonListButtonSelectedForegroundColor", whiteTextColor);
}
std::shared_ptr<UIColor> KemColor::appElementHeaderColor() {
  return appRole("ElementHeaderColor", [] { return bundleHex("NavigationBarBackgroundColor"); });
}
std::shared_ptr<UIColor> KemColor::appCalvioTabBarItemSelectedColor() {
  return appRole("CalvioTabBarItemSelectedColor", blackTextColor);
}
std::shared_ptr<UIColor> KemColor::appCalvioMenuButtonBackgroundColor() {
  return appRole("CalvioMenuButtonBackgroundColor", defaultItemBackgroundColor);
}
std::shared_ptr<UIColor> KemColor::appCalvioMenuButtonForegroundColor() {
  return appRole("CalvioMenuButtonForegroundColor", blackTextColor);
}

// --- Document-viewer colours ---------------------------------------------------------------

std::shared_ptr<UIColor> KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(
    std::int32_t decimal, std::int32_t documentElementType, std::int32_t colorType) {
  const std::string code = ZuVapraSettings::bundleString("ApplicationCode").value_or("");
  if (auto color = getDocumentViewerColorWithDecimalDocumentElementTypeColorTypeApplicationCode(
          decimal, documentElementType, colorType, code)) {
    return color;
  }
  return generalRule(decimal, colorType);
}

std::shared_ptr<UIColor> KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorTypeApplicationCode(
    std::int32_t decimal, std::int32_t documentElementType, std::int32_t colorType,
    const std::string& applicationCode) {
  return schemeColor(applicationCode, decimal, documentElementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getGorloColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("GORLO", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getSolvikColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("SOLVIK", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getTelmoColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("TELMO", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getVamoColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("Vamo", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getKemwColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("KEMW", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getQzmColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("QZM", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getVxbColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("VXB", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getWudanColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("WUDAN", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getKazmColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("KAZM", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getTwkeColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("TWKE", decimal, elementType, colorType);
}

std::shared_ptr<UIColor> KemColor::getJqvColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
    std::int32_t elementType, std::int32_t colorType) {
  return schemeColor("JQV", decimal, elementType, colorType);
}

// --- Integer and text forms -------------------------------------------------------------

std::uint32_t KemColor::toUIntIncludeAlpha(const std::shared_ptr<UIColor>& color, bool includeAlpha) {
  if (!color) return 0;
  std::uint32_t value = std::uint32_t{componentByte(color->red())} << 16 |
                        std::uint32_t{componentByte(color->green())} << 8 | componentByte(color->blue());
  if (includeAlpha) value |= std::uint32_t{componentByte(color->alpha())} << 24;
  return value;
}

std::uint32_t KemColor::toUInt(const std::shared_ptr<UIColor>& color) { return toUIntIncludeAlpha(color, true); }

std::string KemColor::toHexadecimalWithColor(const std::shared_ptr<UIColor>& color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08x", toUInt(color));
  return buffer;
}

std::string KemColor::toDecimalWithColor(const std::shared_ptr<UIColor>& color) {
  return std::to_string(toUIntIncludeAlpha(color, false));
}
