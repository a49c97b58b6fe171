#pragma once
// ZuNotificationView: the content of one row of the notifications list: the
// notification's update time (today as "Today" and a time, else its day) over
// its name.
//
//   cell->contentView()->addSubview(
//       std::make_shared<ZuNotificationView>(CGRect{0, 0, 320, 65}, notification));
//
// Main thread only.

#include <memory>

#include "platform/uikit/UIView.h"

class UILabel;
class ZuNotification;

class ZuNotificationView : public UIView {
 public:
  ZuNotificationView(CGRect frame, const std::shared_ptr<ZuNotification>& notification);

  const std::shared_ptr<UILabel>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<UILabel>& nameLabel() const { return nameLabel_; }

 private:
  std::shared_ptr<UILabel> dateLabel_;
  std::shared_ptr<UILabel> nameLabel_;
};
