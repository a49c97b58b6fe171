/*
 * Places the icons and the two text lines at fixed offsets, with widths taken from the screen and
 * not from the frame passed in. Everything is built once in the constructor; the name label and
 * the ticket icon are kept for the accessors.
 */
#include "maps/overview/ZuRouteInstructionDestinationView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kDestinationTextX = 66;
// The room the icons take beside the texts.
constexpr CGFloat kDestinationTextInset = 147;

std::shared_ptr<UILabel> destinationLine(CGFloat y, CGFloat screenWidth, const std::string& text,
                                         std::shared_ptr<UIColor> colour) {
  // The text starts at 66 and ends 81 points short of the screen's right edge: on a 320-point
  // screen it is 173 wide and ends at 239.
  auto label = std::make_shared<UILabel>(CGRect(kDestinationTextX, y, screenWidth - kDestinationTextInset, 22));
  label->setTextColor(std::move(colour));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 18));
  label->setText(text);
  return label;
}

}  // namespace

ZuRouteInstructionDestinationView::ZuRouteInstructionDestinationView(CGRect frame, const std::string& destinationName,
                                                                     bool parkingAvailable)
    : UIView(frame) {
  // In points: the screen's width in pixels would run the texts off it.
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
  auto parking = std::make_shared<UIImageView>(UIImage::imageNamed("IconParking"));
  parking->setFrame(CGRect(15, 22, 35, 35));
  addSubview(parking);
  addSubview(destinationLine(14, screenWidth, ZuVapraSettings::localizedString("Destination") + ":",
                             UIColor::colorWithRedGreenBlueAlpha(0.784, 0.78, 0.8, 1)));
  destinationName_ = destinationLine(39, screenWidth, destinationName, UIColor::blackColor());
  addSubview(destinationName_);
  if (parkingAvailable) {
    parkingTicket_ = std::make_shared<UIImageView>(UIImage::imageNamed("IconParkingQR"));
    // Starts 15 points after the texts end: at 254 on a 320-point screen, where it reaches to 284.
    parkingTicket_->setFrame(CGRect(screenWidth - 66, 17, 30, 43));
    addSubview(parkingTicket_);
  }
}
