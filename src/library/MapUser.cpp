/*
 * Writes a user into a keyed archive and builds one back from it. The constructor takes over a
 * finished set of fields; after that, encodeWithCoder and initWithCoder mirror each other key by
 * key. A key changed on one side must change on the other, and an archive written under the old
 * key would no longer yield that field.
 */
#include "library/MapUser.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Constructed during static initialisation. The name has to match what className() returns,
// because that text ties an archived object to its initWithCoder.
const NSKeyedUnarchiver::Registration kMapUserRegistration("MapUser", &MapUser::initWithCoder);

}  // namespace

MapUser::MapUser(Fields fields) : fields_(std::move(fields)) {}

void MapUser::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.configurationName, "_configurationName");
  coder.encodeObjectForKey(fields_.countryCode, "_countryCode");
  coder.encodeObjectForKey(fields_.userAssociationToken, "_userAssociationToken");
  coder.encodeObjectForKey(fields_.userBirthDate, "_userBirthDate");
  coder.encodeObjectForKey(fields_.userCode, "_userCode");
  coder.encodeObjectForKey(fields_.userDisplayName, "_userDisplayName");
  coder.encodeObjectForKey(fields_.userEmailAddress, "_userEmailAddress");
  coder.encodeObjectForKey(fields_.userFamilyName, "_userFamilyName");
  // A plain integer with no absent state: a gender that was not set is written as 0.
  coder.encodeInt32ForKey(fields_.userGender, "_userGender");
  coder.encodeObjectForKey(fields_.userGivenName, "_userGivenName");
  coder.encodeObjectForKey(fields_.userInitials, "_userInitials");
  coder.encodeObjectForKey(fields_.userInsertions, "_userInsertions");
  coder.encodeObjectForKey(fields_.userPicture, "_userPicture");
}

std::string MapUser::className() const { return "MapUser"; }

std::shared_ptr<MapUser> MapUser::initWithCoder(NSKeyedUnarchiver& coder) {
  // Gives an empty optional for an absent text, so absent and "" stay apart.
  auto text = [&](std::string_view key) { return coder.decodeObjectOfClassForKey<std::string>(key); };
  // Designated initialisers must follow the order in which Fields declares its members.
  return std::make_shared<MapUser>(Fields{
      .configurationName = text("_configurationName"),
      .countryCode = text("_countryCode"),
      .userAssociationToken = text("_userAssociationToken"),
      .userBirthDate = coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("_userBirthDate"),
      .userCode = text("_userCode"),
      .userDisplayName = text("_userDisplayName"),
      .userEmailAddress = text("_userEmailAddress"),
      .userFamilyName = text("_userFamilyName"),
      .userGender = coder.decodeInt32ForKey("_userGender"),
      .userGivenName = text("_userGivenName"),
      .userInitials = text("_userInitials"),
      .userInsertions = text("_userInsertions"),
      .userPicture = coder.decodeObjectOfClassForKey<Bytes>("_userPicture"),
  });
}
