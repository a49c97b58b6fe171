/*
 * Builds a message value and carries it through the keyed archive, field by field under fixed keys
 * that writing and reading must share. Decoding goes through the public constructor, so an
 * archived level is put through the same range check as a new one.
 */
#include "library/MapNarrowcast.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapNarrowcastRegistration("MapNarrowcast", &MapNarrowcast::initWithCoder);

}  // namespace

MapNarrowcast::MapNarrowcast(std::string messageId, Date messageCreateTime, std::string messageName,
                             std::string messageText, std::int32_t messageLevel)
    : messageId_(std::move(messageId)),
      messageCreateTime_(messageCreateTime),
      messageName_(std::move(messageName)),
      messageText_(std::move(messageText)),
      messageLevel_(messageLevel == 1 || messageLevel == 2 ? messageLevel : 0) {}

void MapNarrowcast::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(messageId_, "messageId");
  coder.encodeObjectForKey(messageCreateTime_, "messageCreateTime");
  coder.encodeObjectForKey(messageName_, "messageName");
  coder.encodeObjectForKey(messageText_, "messageText");
  coder.encodeInt32ForKey(messageLevel_, "messageLevel");
}

std::string MapNarrowcast::className() const { return "MapNarrowcast"; }

std::shared_ptr<MapNarrowcast> MapNarrowcast::initWithCoder(NSKeyedUnarchiver& coder) {
  // A text that is absent or of another type becomes empty instead of failing the decode, whereas
  // a missing creation time stays an empty optional, which the manager's sort puts last.
  auto text = [&](std::string_view key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<MapNarrowcast>(
      text("messageId"), coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("messageCreateTime"),
      text("messageName"), text("messageText"), coder.decodeInt32ForKey("messageLevel"));
}
