#pragma once
// UILocalNotification: a notification the app schedules for itself: the
// text it shows, its sound, when it fires and the user information the app
// reads back when it is opened.
//
//   auto notice = std::make_shared<UILocalNotification>();
//   notice->setAlertBody("New document");
//   notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"}});
//   UIApplication::sharedApplication()->scheduleLocalNotification(notice);

#include <chrono>
#include <optional>
#include <string>

#include "platform/foundation/ZuValue.h"

class UILocalNotification {
 public:
  const std::optional<std::string>& alertBody() const { return alertBody_; }
  void setAlertBody(std::optional<std::string> body) { alertBody_ = std::move(body); }
  const std::optional<std::string>& soundName() const { return soundName_; }
  void setSoundName(std::optional<std::string> name) { soundName_ = std::move(name); }
  // When it fires; none or a past date fires at once when scheduled.
  const std::optional<std::chrono::system_clock::time_point>& fireDate() const { return fireDate_; }
  void setFireDate(std::optional<std::chrono::system_clock::time_point> date) { fireDate_ = date; }
  const ZuValue::Dictionary& userInfo() const { return userInfo_; }
  void setUserInfo(ZuValue::Dictionary userInfo) { userInfo_ = std::move(userInfo); }

 private:
  std::optional<std::string> alertBody_;
  std::optional<std::string> soundName_;
  std::optional<std::chrono::system_clock::time_point> fireDate_;
  ZuValue::Dictionary userInfo_;
};
