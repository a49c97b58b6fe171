/*
 * Lays out one notification row: a grey date label above a name label, both filled once in the
 * constructor and not updated afterwards.
 */
#include "conversations/screens/ZuNotificationView.h"

#include "conversations/ZuNotification.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "runtime/NSDate.h"

ZuNotificationView::ZuNotificationView(CGRect frame, const std::shared_ptr<ZuNotification>& notification)
    : UIView(frame) {
  // As wide as the row, short of the disclosure indicator.
  const CGFloat width = UIScreen::mainScreen()->bounds().size.width - 53;
  // The width comes from the screen, not from the frame passed in: on a 375 point screen the
  // labels are 322 wide and end at 337.
  dateLabel_ = std::make_shared<UILabel>(CGRect{15, 10, width, 19});
  dateLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  dateLabel_->setTextColor(UIColor::colorWithWhiteAlpha(0.8, 1));
  nameLabel_ = std::make_shared<UILabel>(CGRect{15, 33, width, 18});
  nameLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  // Without a notification the labels are still added, but get no text.
  if (notification) {
    dateLabel_->setText(NSDate::toShortDateWithDayDescription(notification->notificationUpdateTime()));
    nameLabel_->setText(notification->notificationName());
  }
  addSubview(dateLabel_);
  addSubview(nameLabel_);
}
