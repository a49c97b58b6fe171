/*
 * A button that is its own tap target: the constructor sets the image and the spoken label, and
 * the factory connects the tap to showInfoPopup, which puts the stored text in an alert.
 */
#include "documents/components/ZuDocumentInfoButton.h"

#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

ZuDocumentInfoButton::ZuDocumentInfoButton(CGRect frame, std::string infoText, std::shared_ptr<UIColor> popupColor)
    : UIButton(frame, UIButtonType::Custom), infoText_(std::move(infoText)), popupColor_(std::move(popupColor)) {
  // Leaves 25 by 25 points for the image in a button of 35 by 35, while the whole button takes
  // taps.
  setImageEdgeInsets({5, 5, 5, 5});
  setImageNamedForState("IconInfoAlternative1", UIControlStateNormal);
  setAccessibilityLabel(ZuVapraSettings::localizedString("DVInfo"));
}

std::shared_ptr<ZuDocumentInfoButton> ZuDocumentInfoButton::documentInfoButtonWithFrameTextPopupColor(
    CGRect frame, std::string text, std::shared_ptr<UIColor> popupColor) {
  auto button = std::make_shared<ZuDocumentInfoButton>(frame, std::move(text), std::move(popupColor));
  // Needs the finished shared_ptr, so it can't move into the constructor; a button constructed
  // directly does nothing when tapped.
  button->addTargetActionForControlEvents(button, &ZuDocumentInfoButton::showInfoPopup, UIControlEventTouchUpInside);
  return button;
}

void ZuDocumentInfoButton::showInfoPopup() { ZuSupportFunctions::showAlertWithTitleAndText("", infoText_); }
