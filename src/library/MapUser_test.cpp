/*
 * Checks that users and user properties survive a trip through the keyed archive, and that they
 * are stored under the expected keys. Each test archives an object, reads it back as its own class
 * and compares the fields; a search in the raw archive bytes then covers the key names, which a
 * round trip alone would not show.
 */
#include "library/MapUser.h"

#include <gtest/gtest.h>

#include <string>

#include "library/MapAppConfig.h"
#include "library/MapUserProperty.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Whether the archive of `object` names `key` (keys are texts in the table).
bool archiveHasKey(const ZuValue& object, const std::string& key) {
  // A plain, case-sensitive substring search over the bytes, so a longer key that contains the
  // wanted one counts as well.
  Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(object);
  return std::string(archive.begin(), archive.end()).find(key) != std::string::npos;
}

TEST(MapUserTest, AUserReadBackKeepsItsFieldsAndLeavesAbsentOnesAbsent) {
  // 631152000 seconds after the Unix epoch is 1 January 1990, 00:00 UTC. Whole seconds keep the
  // comparison free of rounding.
  auto birth = std::chrono::system_clock::time_point(std::chrono::seconds(631152000));
  auto user = std::make_shared<MapUser>(MapUser::Fields{.countryCode = "NL",
                                                        .userBirthDate = birth,
                                                        .userCode = "demo",
                                                        .userDisplayName = "Demo User",
                                                        .userGender = 2,
                                                        .userPicture = Bytes{1, 2, 3}});

  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(user))
                  .objectOfClass<MapUser>();

  // ASSERT ends the test here on a null result, before the lines below dereference it.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userCode(), "demo");
  EXPECT_EQ(back->countryCode(), "NL");
  EXPECT_EQ(back->userDisplayName(), "Demo User");
  EXPECT_EQ(back->userGender(), 2);
  EXPECT_EQ(back->userBirthDate(), birth);
  EXPECT_EQ(back->userPicture(), (Bytes{1, 2, 3}));
  // Fields left out above must come back as empty optionals, not as "".
  EXPECT_FALSE(back->userAssociationToken());
  EXPECT_FALSE(back->userFamilyName());
  EXPECT_TRUE(archiveHasKey(user, "_userGender"));
}

TEST(MapUserTest, UserPropertiesUseCapitalisedKeysAndTheAppOptionsStartLocationUpdates) {
  auto property = MapUserProperty::userPropertyWithCodeValue("Language", "nl");
  // The capital first letter matters: a key spelled "userPropertyCode" would not match.
  EXPECT_TRUE(archiveHasKey(property, "UserPropertyCode"));
  EXPECT_TRUE(archiveHasKey(property, "UserPropertyValue"));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(property))
                  .objectOfClass<MapUserProperty>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userPropertyCode(), "Language");
  EXPECT_EQ(back->userPropertyValue(), "nl");

  // Independent of the property above; it reads only the default configuration.
  EXPECT_TRUE(MapAppConfig::defaultConfig()->autoStartLocationManager());
}

}  // namespace
