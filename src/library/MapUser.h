#pragma once
// MapUser: a user as fetched from the server.
//
//   auto user = std::make_shared<MapUser>(MapUser::Fields{.userCode = "demo", .userGender = 1});
//   user->userCode();   // "demo"
//
// Immutable; archived under the field names with a leading "_" ("_userCode",
// "_userGender" as an integer, ...). An absent text, date or picture reads
// back absent.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapUser : public NSCoding {
 public:
  using Text = std::optional<std::string>;

  // The thirteen fields in their order.
  struct Fields {
    Text configurationName{};
    Text countryCode{};
    Text userAssociationToken{};
    std::optional<std::chrono::system_clock::time_point> userBirthDate{};
    Text userCode{};
    Text userDisplayName{};
    Text userEmailAddress{};
    Text userFamilyName{};
    std::int32_t userGender = 0;
    Text userGivenName{};
    Text userInitials{};
    Text userInsertions{};
    std::optional<Bytes> userPicture{};
  };

  explicit MapUser(Fields fields);

  const Text& configurationName() const { return fields_.configurationName; }
  const Text& countryCode() const { return fields_.countryCode; }
  const Text& userAssociationToken() const { return fields_.userAssociationToken; }
  const std::optional<std::chrono::system_clock::time_point>& userBirthDate() const { return fields_.userBirthDate; }
  const Text& userCode() const { return fields_.userCode; }
  const Text& userDisplayName() const { return fields_.userDisplayName; }
  const Text& userEmailAddress() const { return fields_.userEmailAddress; }
  const Text& userFamilyName() const { return fields_.userFamilyName; }
  std::int32_t userGender() const { return fields_.userGender; }
  const Text& userGivenName() const { return fields_.userGivenName; }
  const Text& userInitials() const { return fields_.userInitials; }
  const Text& userInsertions() const { return fields_.userInsertions; }
  const std::optional<Bytes>& userPicture() const { return fields_.userPicture; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapUser> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
};
