#pragma once
// ZuDocumentRefreshAvailableView: the banner a document viewer container
// slides in when a newer version of its document has been loaded: a refresh
// icon and two lines of text on light grey. It takes no touches itself; the
// button that holds it does.
//
//   auto banner = std::make_shared<ZuDocumentRefreshAvailableView>(CGRect{0, 0, width, 44});
//   button->addSubview(banner);

#include "platform/uikit/UIView.h"

class ZuDocumentRefreshAvailableView : public UIView {
 public:
  explicit ZuDocumentRefreshAvailableView(CGRect frame);
};
