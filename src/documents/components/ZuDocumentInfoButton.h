#pragma once
// ZuDocumentInfoButton: the small info icon beside an input. Tapping it
// shows the input's info text in an alert with an empty title and "OK".
// Drawn by its image alone, it reads as "Info" to assistive tools.
//
//   auto info = ZuDocumentInfoButton::documentInfoButtonWithFrameTextPopupColor(
//       {0, 0, 35, 35}, "Kilograms, rounded", UIColor::blackColor());
//   row->addSubview(info);
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"

class ZuDocumentInfoButton : public UIButton {
 public:
  ZuDocumentInfoButton(CGRect frame, std::string infoText, std::shared_ptr<UIColor> popupColor);
  // Wires the button's own tap, so the button is made by the class
  // operation.
  static std::shared_ptr<ZuDocumentInfoButton> documentInfoButtonWithFrameTextPopupColor(
      CGRect frame, std::string text, std::shared_ptr<UIColor> popupColor);

  // The tap: the alert with the info text.
  void showInfoPopup();

  const std::string& infoText() const { return infoText_; }
  // Kept with the button; the alert does not use it.
  const std::shared_ptr<UIColor>& popupColor() const { return popupColor_; }
  // The input's view; the alert does not use it.
  std::shared_ptr<UIView> presentInView() const { return presentInView_.lock(); }
  void setPresentInView(const std::shared_ptr<UIView>& view) { presentInView_ = view; }

 private:
  std::string infoText_;
  std::shared_ptr<UIColor> popupColor_;
  std::weak_ptr<UIView> presentInView_;
};
