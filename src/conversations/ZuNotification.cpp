/*
 * Writes a notification to a keyed archive and reads it back, with the field names as keys. Both
 * directions must use the same key and the same kind of value for each field, since a mismatch is
 * read as a default and not reported as an error.
 */
#include "conversations/ZuNotification.h"

#include "library/MapCoordinate.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Registered during static initialisation, under the same name that className() returns, so that
// an archive naming this class finds initWithCoder.
const NSKeyedUnarchiver::Registration kZuNotification("ZuNotification", &ZuNotification::initWithCoder);

}  // namespace

void ZuNotification::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.notificationCreateTime, "notificationCreateTime");
  coder.encodeObjectForKey(fields_.notificationId, "notificationId");
  if (fields_.notificationLocation) coder.encodeObjectForKey(fields_.notificationLocation, "notificationLocation");
  coder.encodeObjectForKey(fields_.notificationName, "notificationName");
  coder.encodeObjectForKey(fields_.notificationText, "notificationText");
  coder.encodeInt32ForKey(fields_.notificationType, "notificationType");
  coder.encodeObjectForKey(fields_.notificationUpdateTime, "notificationUpdateTime");
  // Left out when unset, so that it reads back as none and not as a default date.
  if (fields_.notificationUpdateTimeStamp) {
    coder.encodeObjectForKey(*fields_.notificationUpdateTimeStamp, "notificationUpdateTimeStamp");
  }
  coder.encodeInt32ForKey(fields_.notificationUpdateType, "notificationUpdateType");
}

std::shared_ptr<ZuNotification> ZuNotification::initWithCoder(NSKeyedUnarchiver& coder) {
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  auto date = [&](const char* key) { return coder.decodeObjectOfClassForKey<Date>(key); };
  // Designated initialisers must follow the order in which Fields declares its members, so a new
  // field goes in the same place in both.
  return std::make_shared<ZuNotification>(Fields{
      .notificationCreateTime = date("notificationCreateTime").value_or(Date{}),
      .notificationId = text("notificationId"),
      .notificationLocation = coder.decodeObjectOfClassForKey<MapCoordinate>("notificationLocation"),
      .notificationName = text("notificationName"),
      .notificationText = text("notificationText"),
      .notificationType = coder.decodeInt32ForKey("notificationType"),
      .notificationUpdateTime = date("notificationUpdateTime").value_or(Date{}),
      .notificationUpdateTimeStamp = date("notificationUpdateTimeStamp"),
      .notificationUpdateType = coder.decodeInt32ForKey("notificationUpdateType"),
  });
}
