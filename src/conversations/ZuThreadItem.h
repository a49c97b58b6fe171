#pragma once
// ZuThreadItem: one item (message) of a thread: its elements, author, time
// and number, and the author's user info once known. A text message is an
// element of type 1 whose "Text" property holds the text. The time mark and
// whether the full create time shows are the chat's display state; the
// latter is not archived.
//
//   auto item = ZuThreadItem::threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
//       elements, created, "{U1}", 7, userInfo);
//
// Archived under "_threadItemElements", "_threadItemCreateTime",
// "_threadItemCreateUserId", "_threadItemNumber", "_threadItemUserInfo" and
// "_threadItemTime".

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuDocumentElement;
class ZuThreadTime;
class ZuThreadUserInfo;

class ZuThreadItem : public NSCoding {
 public:
  using Date = std::chrono::system_clock::time_point;
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;

  ZuThreadItem(Elements threadItemElements, Date threadItemCreateTime, std::string threadItemCreateUserId,
               std::int32_t threadItemNumber, std::shared_ptr<ZuThreadUserInfo> threadItemUserInfo);

  static std::shared_ptr<ZuThreadItem>
  threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
      Elements threadItemElements, Date threadItemCreateTime, std::string threadItemCreateUserId,
      std::int32_t threadItemNumber, std::shared_ptr<ZuThreadUserInfo> threadItemUserInfo);

  const Elements& threadItemElements() const { return threadItemElements_; }
  Date threadItemCreateTime() const { return threadItemCreateTime_; }
  // "" when the server named no author.
  const std::string& threadItemCreateUserId() const { return threadItemCreateUserId_; }
  std::int32_t threadItemNumber() const { return threadItemNumber_; }
  const std::shared_ptr<ZuThreadUserInfo>& threadItemUserInfo() const { return threadItemUserInfo_; }
  const std::shared_ptr<ZuThreadTime>& threadItemTime() const { return threadItemTime_; }
  void setThreadItemTime(std::shared_ptr<ZuThreadTime> threadItemTime) { threadItemTime_ = std::move(threadItemTime); }
  bool threadItemShowCreateTime() const { return threadItemShowCreateTime_; }
  void setThreadItemShowCreateTime(bool show) { threadItemShowCreateTime_ = show; }

  // The value of the first "Text" property of the first element of type 1
  // that has one; none when no element has.
  std::optional<std::string> text() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuThreadItem"; }
  static std::shared_ptr<ZuThreadItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Elements threadItemElements_;
  Date threadItemCreateTime_;
  std::string threadItemCreateUserId_;
  std::int32_t threadItemNumber_ = 0;
  std::shared_ptr<ZuThreadUserInfo> threadItemUserInfo_;
  std::shared_ptr<ZuThreadTime> threadItemTime_;
  bool threadItemShowCreateTime_ = false;
};
