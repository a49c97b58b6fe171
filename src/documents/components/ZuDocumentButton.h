#pragma once
// ZuDocumentButton: one value of a ZuDocumentButtonList: a button titled
// with the value's name, as wide as its title plus 16 points, that shows
// whether it is the chosen one.
//
//   auto button = ZuDocumentButton::buttonWithFrameSelectValueSelectNameSelectedBackgroundColor(
//       {15, 0, 1, 32}, "fall", "A fall", blue);
//   button->setSelectedBackgroundColor(true);   // selected: blue behind a light title
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"

class ZuDocumentButton : public UIButton {
 public:
  ZuDocumentButton(CGRect frame, std::string selectValue, std::string selectName,
                   std::shared_ptr<UIColor> selectedBackgroundColor);
  static std::shared_ptr<ZuDocumentButton> buttonWithFrameSelectValueSelectNameSelectedBackgroundColor(
      CGRect frame, std::string selectValue, std::string selectName, std::shared_ptr<UIColor> selectedBackgroundColor);

  const std::string& selectValue() const { return selectValue_; }
  const std::string& selectName() const { return selectName_; }
  // The flag alone; the colours follow setSelectedBackgroundColor.
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  // Despite its name: sets the selected state and its colours.
  void setSelectedBackgroundColor(bool selected);

 private:
  std::string selectValue_;
  std::string selectName_;
  std::shared_ptr<UIColor> selectedBackgroundColor_;
  bool selected_ = false;
};
