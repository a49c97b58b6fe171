#pragma once
// ZuTableViewFooterView: one explanatory grey text under a list, 30 points in
// from every edge. Its height follows the text.
//
//   table->setTableFooterView(std::make_shared<ZuTableViewFooterView>(
//       CGRect{0, 0, 320, 0}, "Messages are kept for 30 days.", NSTextAlignment::Center));

#include <string>

#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIView.h"

class ZuTableViewFooterView : public UIView {
 public:
  ZuTableViewFooterView(CGRect frame, const std::string& text, NSTextAlignment textAlignment = NSTextAlignment::Left);
};
