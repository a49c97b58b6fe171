#pragma once
// ZuSideMenuDefaultTableViewCell: the side menu's default row: a small icon
// tinted in the menu's icon colour (its own colours with
// "SideMenuStandardIconColor") at x 15, and the title from x 73.
//
//   auto cell = std::make_shared<ZuSideMenuDefaultTableViewCell>("Inbox", ZuValue("IconMenuInbox"),
//                                                                 iconColor, "HelveticaNeue-Medium");
//
// Main loop only.

#include "navigation/ZuSideMenuTableViewCell.h"

class ZuSideMenuDefaultTableViewCell : public ZuSideMenuTableViewCell {
 public:
  // A named icon's top edge is at y 14, image data's at y 7.
  ZuSideMenuDefaultTableViewCell(const std::string& title, const ZuValue& iconValue,
                                 std::shared_ptr<UIColor> iconColor, const std::string& fontName);
};
