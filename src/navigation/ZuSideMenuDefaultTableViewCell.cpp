/*
 * Builds one side menu row at construction: it stores the row's colours, then hands icon and title
 * to the base class's helpers with fixed positions.
 */
#include "navigation/ZuSideMenuDefaultTableViewCell.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"

ZuSideMenuDefaultTableViewCell::ZuSideMenuDefaultTableViewCell(const std::string& title, const ZuValue& iconValue,
                                                               std::shared_ptr<UIColor> iconColor,
                                                               const std::string& fontName) {
  defaultColor_ = KemColor::blackTextColor();
  rowTintColor_ = iconColor;
  // The key's presence alone decides, so even a false value keeps the icons' own colours, by
  // passing no tint.
  const bool keepIcons = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuStandardIconColor").has_value();
  addIcon(iconImage(iconValue), 15, iconValue.getIf<Bytes>() ? 7 : 14, keepIcons ? nullptr : iconColor);
  addTitleLabel(title, fontName, 73, UIScreen::mainScreen()->bounds().width(), KemColor::darkGrayTextColor());
}
