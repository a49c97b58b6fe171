#pragma once
// ZuThreadUserInfo: the cached description of one participant of a thread.
// It is stamped with the main loop's wall clock when made; that stamp, kept
// through archiving, decides how long the cached copy serves.
//
//   auto user = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture(
//       "{U1}", "demo", "Demo User", true);
//
// Archived under "_threadUserId", "_userCode", "_userDisplayName",
// "_userHasPicture" and "_objectCreateTime".

#include <chrono>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuThreadUserInfo : public NSCoding {
 public:
  using Date = std::chrono::system_clock::time_point;

  // Stamped now.
  ZuThreadUserInfo(std::string threadUserId, std::string userCode, std::string userDisplayName, bool userHasPicture);
  ZuThreadUserInfo(std::string threadUserId, std::string userCode, std::string userDisplayName, bool userHasPicture,
                   Date objectCreateTime);

  static std::shared_ptr<ZuThreadUserInfo> threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture(
      std::string threadUserId, std::string userCode, std::string userDisplayName, bool userHasPicture);

  const std::string& threadUserId() const { return threadUserId_; }
  const std::string& userCode() const { return userCode_; }
  const std::string& userDisplayName() const { return userDisplayName_; }
  bool userHasPicture() const { return userHasPicture_; }
  Date objectCreateTime() const { return objectCreateTime_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuThreadUserInfo"; }
  // Keeps the archived stamp; an archive without one reads as made at the
  // clock's epoch, so that it is never fresh.
  static std::shared_ptr<ZuThreadUserInfo> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string threadUserId_;
  std::string userCode_;
  std::string userDisplayName_;
  bool userHasPicture_ = false;
  Date objectCreateTime_;
};
