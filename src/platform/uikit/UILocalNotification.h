#pragma once
// UILocalNotification: a notification the app schedules for itself: the
// text it shows, its sound and the user information the app reads back when
// it is opened.
//
//   auto notice = std::make_shared<UILocalNotification>();
//   notice->setAlertBody("New document");
//   notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"}});

#include <optional>
#include <string>

#include "platform/foundation/ZuValue.h"

class UILocalNotification {
 public:
  const std::optional<std::string>& alertBody() const { return alertBody_; }
  void setAlertBody(std::optional<std::string> body) { alertBody_ = std::move(body); }
  const std::optional<std::string>& soundName() const { return soundName_; }
  void setSoundName(std::optional<std::string> name) { soundName_ = std::move(name); }
  const ZuValue::Dictionary& userInfo() const { return userInfo_; }
  void setUserInfo(ZuValue::Dictionary userInfo) { userInfo_ = std::move(userInfo); }

 private:
  std::optional<std::string> alertBody_;
  std::optional<std::string> soundName_;
  ZuValue::Dictionary userInfo_;
};
