#pragma once
// KemColor: every colour of the app by role.
//
// Each role colour is looked up in the bundle's colour catalogue first, so a
// build can override it without code, and falls back to a fixed default, a
// hex colour of the bundle, a configuration value or another role. The
// application colours carry the application code in their catalogue names:
// "KemApp" + "Vxb" (the code lower-cased, first letter upper-cased) + role.
//
//   view->setBackgroundColor(KemColor::defaultBackgroundColor());
//   label->setTextColor(KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(0xFFFFFF, 20, 1));
//
// The second family maps the decimal colours that documents carry (0xRRGGBB)
// to the theme, with a scheme per customer application code (compared
// exactly, case included).
//
// No state: every call resolves anew from the catalogue and the settings
// (ZuVapraSettings). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"

class KemColor {
 public:
  // --- Catalogue ------------------------------------------------------------

  // The catalogue colour of that name; none for an empty name or a name the
  // catalogue lacks.
  static std::shared_ptr<UIColor> getColorNamed(const std::string& name);
  // The bundle's "ApplicationCode" lower-cased, then its first character
  // upper-cased; empty without a code.
  static std::string getColorAssetFormattedApplicationCode();

  // --- Fixed role colours -----------------------------------------------------

  static std::shared_ptr<UIColor> defaultBackgroundColor();
  static std::shared_ptr<UIColor> defaultItemBackgroundColor();
  static std::shared_ptr<UIColor> defaultItemForegroundColor();
  static std::shared_ptr<UIColor> defaultOverlayFadeColor();
  static std::shared_ptr<UIColor> dividerColor();
  static std::shared_ptr<UIColor> placeholderColor();
  static std::shared_ptr<UIColor> whiteBackgroundColor();
  static std::shared_ptr<UIColor> darkGrayBackgroundColor();
  static std::shared_ptr<UIColor> lightGrayBackgroundColor();
  static std::shared_ptr<UIColor> grayBackgroundColor();
  static std::shared_ptr<UIColor> sideMenuBackgroundColor();
  static std::shared_ptr<UIColor> blackTextColor();
  static std::shared_ptr<UIColor> whiteTextColor();
  static std::shared_ptr<UIColor> lightGrayTextColor();
  static std::shared_ptr<UIColor> grayTextColor();
  static std::shared_ptr<UIColor> darkGrayTextColor();
  static std::shared_ptr<UIColor> documentButtonListButtonDeselectedBackgroundColor();
  static std::shared_ptr<UIColor> documentButtonListButtonDeselectedForegroundColor();
  static std::shared_ptr<UIColor> documentElementGraphBackgroundColor();
  static std::shared_ptr<UIColor> documentTagBorderColor();
  static std::shared_ptr<UIColor> documentTagClearButtonBackgroundColor();
  static std::shared_ptr<UIColor> calvioMenuItemIconColor();

  // --- Application colours ------------------------------------------------------

  static std::shared_ptr<UIColor> appBackgroundColor();
  static std::shared_ptr<UIColor> appForegroundColor();
  static std::shared_ptr<UIColor> appInputPropertyBorderColor();
  static std::shared_ptr<UIColor> appButtonBackgroundColor();
  static std::shared_ptr<UIColor> appButtonForegroundColor();
  // The links found in a text: the button colour, underlined.
  static NSAttributes linkTextAttributes();
  static std::shared_ptr<UIColor> appMenuBackgroundColor();
  static std::shared_ptr<UIColor> appMenuForegroundColor();
  static std::shared_ptr<UIColor> appMenuButtonBackgroundColor();
  static std::shared_ptr<UIColor> appMenuButtonForegroundColor();
  static std::shared_ptr<UIColor> appThreadItemOtherBackgroundColor();
  static std::shared_ptr<UIColor> appThreadItemOtherForegroundColor();
  static std::shared_ptr<UIColor> appThreadItemSelfBackgroundColor();
  static std::shared_ptr<UIColor> appThreadItemSelfForegroundColor();
  static std::shared_ptr<UIColor> appSharingControlColor();
  static std::shared_ptr<UIColor> appDocumentButtonListButtonSelectedBackgroundColor();
  static std::shared_ptr<UIColor> appDocumentButtonListButtonSelectedForegroundColor();
  static std::shared_ptr<UIColor> appElementHeaderColor();
  static std::shared_ptr<UIColor> appCalvioTabBarItemSelectedColor();
  static std::shared_ptr<UIColor> appCalvioMenuButtonBackgroundColor();
  static std::shared_ptr<UIColor> appCalvioMenuButtonForegroundColor();

  // --- Document-viewer colours ----------------------------------------------------
  // decimal: 0xRRGGBB; elementType: 0 header, 1 text, 18 block, 20 button;
  // colorType: 0 background, 1 text.

  // The scheme of the bundle's application code, else the general rule.
  static std::shared_ptr<UIColor> getDocumentViewerColorWithDecimalDocumentElementTypeColorType(
      std::int32_t decimal, std::int32_t documentElementType, std::int32_t colorType);
  // The scheme of that code, or none.
  static std::shared_ptr<UIColor> getDocumentViewerColorWithDecimalDocumentElementTypeColorTypeApplicationCode(
      std::int32_t decimal, std::int32_t documentElementType, std::int32_t colorType,
      const std::string& applicationCode);

  static std::shared_ptr<UIColor> getGorloColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                       std::int32_t documentElementType,
                                                                                       std::int32_t colorType);
  static std::shared_ptr<UIColor> getSolvikColorWithDecimalDocumentElementTypeColorType(
      std::int32_t decimal, std::int32_t documentElementType, std::int32_t colorType);
  static std::shared_ptr<UIColor> getTelmoColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                       std::int32_t documentElementType,
                                                                                       std::int32_t colorType);
  static std::shared_ptr<UIColor> getVamoColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                      std::int32_t documentElementType,
                                                                                      std::int32_t colorType);
  static std::shared_ptr<UIColor> getKemwColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                      std::int32_t documentElementType,
                                                                                      std::int32_t colorType);
  static std::shared_ptr<UIColor> getQzmColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                     std::int32_t documentElementType,
                                                                                     std::int32_t colorType);
  static std::shared_ptr<UIColor> getVxbColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                     std::int32_t documentElementType,
                                                                                     std::int32_t colorType);
  static std::shared_ptr<UIColor> getWudanColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                       std::int32_t documentElementType,
                                                                                       std::int32_t colorType);
  static std::shared_ptr<UIColor> getKazmColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                      std::int32_t documentElementType,
                                                                                      std::int32_t colorType);
  static std::shared_ptr<UIColor> getTwkeColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                      std::int32_t documentElementType,
                                                                                      std::int32_t colorType);
  static std::shared_ptr<UIColor> getJqvColorWithDecimalDocumentElementTypeColorType(std::int32_t decimal,
                                                                                     std::int32_t documentElementType,
                                                                                     std::int32_t colorType);

  // --- Integer and text forms ---------------------------------------------------------

  // 0xAARRGGBB with alpha, else 0x00RRGGBB; each component × 255 in single
  // precision, rounded half away from zero and kept within 0..255. A grey
  // colour gives its level for red, green and blue; no colour gives 0.
  static std::uint32_t toUIntIncludeAlpha(const std::shared_ptr<UIColor>& color, bool includeAlpha);
  static std::uint32_t toUInt(const std::shared_ptr<UIColor>& color);
  // "%08x" of toUInt: eight lower-case hex digits, alpha first.
  static std::string toHexadecimalWithColor(const std::shared_ptr<UIColor>& color);
  // "%u" of toUIntIncludeAlpha without alpha: the decimal form documents use.
  static std::string toDecimalWithColor(const std::shared_ptr<UIColor>& color);
};
