#pragma once
// ZuNotificationDetail: one notification: its name as the title and in
// large type, its update time, and its text, in a scroll view. A scene of the
// storyboard "Main", opened by the notifications list (segue
// "toNewsDetail"), which hands it the notification's id and its manager.
//
// It reads the notification once, when its view loads; an id that the store
// does not hold leaves the labels empty. Main thread only.

#include <memory>
#include <string>

#include "ui/ZuViewController.h"

class UILabel;
class UIScrollView;
class ZuNotificationManager;

class ZuNotificationDetail : public ZuViewController {
 public:
  // Both only before the screen loads; without a manager, the root's.
  void setNotificationId(std::string notificationId) { notificationId_ = std::move(notificationId); }
  const std::string& notificationId() const { return notificationId_; }
  void setNotificationManager(std::shared_ptr<ZuNotificationManager> manager) {
    notificationManager_ = std::move(manager);
  }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  const std::shared_ptr<UIScrollView>& scrollViewNotifications() const { return scrollViewNotifications_; }
  const std::shared_ptr<UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<UILabel>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }

 private:
  std::string notificationId_;
  std::shared_ptr<ZuNotificationManager> notificationManager_;
  std::shared_ptr<UIScrollView> scrollViewNotifications_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> dateLabel_;
  std::shared_ptr<UILabel> textLabel_;
};
