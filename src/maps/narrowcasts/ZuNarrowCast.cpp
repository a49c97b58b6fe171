/*
 * Writes a narrowcast as keyed archive entries and rebuilds it from them; writer and reader must
 * use the same five keys.
 */
#include "maps/narrowcasts/ZuNarrowCast.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The string equals what className() returns; the two have to stay the same for an archived
// message to find its reader.
const NSKeyedUnarchiver::Registration kZuNarrowCastRegistration("ZuNarrowCast", &ZuNarrowCast::initWithCoder);

}  // namespace

ZuNarrowCast::ZuNarrowCast(std::string messageId, Date messageCreateTime, std::string messageName,
                           std::string messageText, std::int32_t messageLevel)
    : messageId_(std::move(messageId)),
      messageCreateTime_(messageCreateTime),
      messageName_(std::move(messageName)),
      messageText_(std::move(messageText)),
      messageLevel_(messageLevel) {}

void ZuNarrowCast::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(messageId_, "messageId");
  coder.encodeObjectForKey(messageCreateTime_, "messageCreateTime");
  coder.encodeObjectForKey(messageName_, "messageName");
  coder.encodeObjectForKey(messageText_, "messageText");
  coder.encodeInt32ForKey(messageLevel_, "messageLevel");
}

std::shared_ptr<ZuNarrowCast> ZuNarrowCast::initWithCoder(NSKeyedUnarchiver& coder) {
  // A text that does not decode becomes an empty string, while the creation time stays an
  // optional, so an incomplete archive still yields a message.
  auto text = [&](std::string_view key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<ZuNarrowCast>(
      text("messageId"), coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("messageCreateTime"),
      text("messageName"), text("messageText"), coder.decodeInt32ForKey("messageLevel"));
}
