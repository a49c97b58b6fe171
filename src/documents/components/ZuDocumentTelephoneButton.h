#pragma once
// ZuDocumentTelephoneButton: the coloured button a document shows for a
// "tel:" link: a phone icon and the link's title in white on the viewer
// style's button colour. It only draws; whoever adds it handles the tap.
//
//   auto call = std::make_shared<ZuDocumentTelephoneButton>(CGRect{0, 0, 290, 50}, "Call us", style);
//   call->addTargetActionForControlEvents(...);
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"

class UIImageView;
class UILabel;
class ZuDocumentViewerStyle;

class ZuDocumentTelephoneButton : public UIButton {
 public:
  ZuDocumentTelephoneButton(CGRect frame, const std::string& title,
                            const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle);

  const std::shared_ptr<UIImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<UILabel>& titleView() const { return titleView_; }

 private:
  std::shared_ptr<UIImageView> iconView_;
  std::shared_ptr<UILabel> titleView_;
};
