#pragma once
// ZuNarrowCast: a narrowcast as the sample store keeps it: an id, a creation
// time, a name, a text and a level (0 information, 1 warning, 2 error).
//
//   auto message = std::make_shared<ZuNarrowCast>(NSString::createGUID(), now, "Item 0",
//                                                 "Dit is item nummer 0", 0);
//   store.archiveObjectToFile(message, message->messageId());
//
// Immutable; archived under its field names, the level as an integer.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuNarrowCast : public NSCoding {
 public:
  using Date = std::optional<std::chrono::system_clock::time_point>;

  ZuNarrowCast(std::string messageId, Date messageCreateTime, std::string messageName, std::string messageText,
               std::int32_t messageLevel);

  const std::string& messageId() const { return messageId_; }
  const Date& messageCreateTime() const { return messageCreateTime_; }
  const std::string& messageName() const { return messageName_; }
  const std::string& messageText() const { return messageText_; }
  std::int32_t messageLevel() const { return messageLevel_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuNarrowCast"; }
  static std::shared_ptr<ZuNarrowCast> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string messageId_;
  Date messageCreateTime_;
  std::string messageName_;
  std::string messageText_;
  std::int32_t messageLevel_;
};
