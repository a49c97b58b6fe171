#pragma once
// MapNarrowcast: one message of the server to this device: a name, a text, a
// level and the time it was made.
//
//   auto message = std::make_shared<MapNarrowcast>("M-1", created, "Welcome", "Hello", 0);
//   store.archiveObjectToFile(message, "M-1.message");
//
// Immutable; archived under "messageId", "messageCreateTime",
// "messageName", "messageText" and "messageLevel" (an integer).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapNarrowcast : public NSCoding {
 public:
  using Date = std::optional<std::chrono::system_clock::time_point>;

  // A level other than 0, 1 or 2 becomes 0.
  MapNarrowcast(std::string messageId, Date messageCreateTime, std::string messageName, std::string messageText,
                std::int32_t messageLevel);

  const std::string& messageId() const { return messageId_; }
  const Date& messageCreateTime() const { return messageCreateTime_; }
  const std::string& messageName() const { return messageName_; }
  const std::string& messageText() const { return messageText_; }
  std::int32_t messageLevel() const { return messageLevel_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapNarrowcast> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string messageId_;
  Date messageCreateTime_;
  std::string messageName_;
  std::string messageText_;
  std::int32_t messageLevel_;
};
