/*
 * Builds the card as a small tree of views with fixed frames: an icon at the left and two labels
 * in one text column to its right. The screen's width is read once for each call, and both the
 * root view and the text column derive from it.
 */
#include "ui/internal/ZuNotificationCard.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

std::shared_ptr<UILabel> cardLabel(CGRect frame, const char* font, CGFloat size, const std::string& text) {
  auto view = std::make_shared<UILabel>(frame);
  view->setTextColor(KemColor::blackTextColor());
  view->setFont(UIFont::fontWithNameSize(font, size));
  view->setText(text);
  return view;
}

}  // namespace

std::shared_ptr<UIView> ZuNotificationCard::make(const std::string& title, std::shared_ptr<UIColor> background) {
  const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
  auto content = std::make_shared<UIView>(CGRect{0, 0, width, kHeight});
  content->setBackgroundColor(std::move(background));
  auto icon = std::make_shared<UIImageView>(CGRect{11, 11, 44, 42});
  icon->setImageNamed("IconNotification");
  content->addSubview(icon);
  // The text column starts at 73 and leaves 53 points free at the right: on a screen 320 wide it
  // is 194 wide and ends at 267.
  content->addSubview(
      cardLabel(CGRect{73, 9, width - 126, 14}, "HelveticaNeue-Medium", 11, ZuVapraSettings::localizedString("JustNow")));
  // Starts a point below the caption's end at 23 and ends at 58, inside the card's 64.
  auto titleLabel = cardLabel(CGRect{73, 24, width - 126, 34}, "HelveticaNeue", 13, title);
  titleLabel->setNumberOfLines(2);
  content->addSubview(titleLabel);
  return content;
}
