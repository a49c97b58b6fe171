#pragma once
// ZuThreadInfo: what is known of one thread as a whole. The full info (from
// the thread-info request) has all fields; the state of a thread (from the
// thread-states request) only its id, newest item time and item count.
// The item count is the number of the newest item: items run 1 to it.
//
//   auto info = ZuThreadInfo::threadInfoWithThreadIdThreadNameThreadCreateTimeThreadItemLastCreateTimeThreadItemCountThreadUserId(
//       "{T1}", "General", created, newest, 12, "{U1}");
//
// Archived under "_threadId", "_threadName", ... ("_" and the field name).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuThreadInfo : public NSCoding {
 public:
  using Date = std::chrono::system_clock::time_point;

  ZuThreadInfo(std::string threadId, std::optional<std::string> threadName, std::optional<Date> threadCreateTime,
               std::optional<Date> threadItemLastCreateTime, std::int32_t threadItemCount,
               std::optional<std::string> threadUserId);

  static std::shared_ptr<ZuThreadInfo>
  threadInfoWithThreadIdThreadNameThreadCreateTimeThreadItemLastCreateTimeThreadItemCountThreadUserId(
      std::string threadId, std::optional<std::string> threadName, std::optional<Date> threadCreateTime,
      std::optional<Date> threadItemLastCreateTime, std::int32_t threadItemCount,
      std::optional<std::string> threadUserId);

  const std::string& threadId() const { return threadId_; }
  const std::optional<std::string>& threadName() const { return threadName_; }
  void setThreadName(std::optional<std::string> threadName) { threadName_ = std::move(threadName); }
  const std::optional<Date>& threadCreateTime() const { return threadCreateTime_; }
  const std::optional<Date>& threadItemLastCreateTime() const { return threadItemLastCreateTime_; }
  std::int32_t threadItemCount() const { return threadItemCount_; }
  void setThreadItemCount(std::int32_t threadItemCount) { threadItemCount_ = threadItemCount; }
  const std::optional<std::string>& threadUserId() const { return threadUserId_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuThreadInfo"; }
  // A missing or mistyped key reads as none, or 0 for the count.
  static std::shared_ptr<ZuThreadInfo> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string threadId_;
  std::optional<std::string> threadName_;
  std::optional<Date> threadCreateTime_;
  std::optional<Date> threadItemLastCreateTime_;
  std::int32_t threadItemCount_ = 0;
  std::optional<std::string> threadUserId_;
};
