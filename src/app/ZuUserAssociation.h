#pragma once
// ZuUserAssociation: a user's identity at a sign-in service: the e-mail
// address (type 0), the Facebook user id (type 1) or the LinkedIn user id
// (type 2). Archived under "_userAssociationToken" and "_userAssociationType".
//
//   ZuUserAssociation association("someone@example.org", ZuUserAssociation::kEmailAddress);
//   if (association.isValidUserAssociationToken()) send(association);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuUserAssociation : public NSCoding {
 public:
  // The types, as on the wire and as the library's login type.
  static constexpr std::int32_t kEmailAddress = 0;
  static constexpr std::int32_t kFacebook = 1;
  static constexpr std::int32_t kLinkedIn = 2;

  ZuUserAssociation(std::optional<std::string> userAssociationToken, std::int32_t userAssociationType);

  // YES when the token is present and not empty.
  bool isValidUserAssociationToken() const;
  const std::optional<std::string>& userAssociationToken() const { return userAssociationToken_; }
  void setUserAssociationToken(std::optional<std::string> token) { userAssociationToken_ = std::move(token); }
  std::int32_t userAssociationType() const { return userAssociationType_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuUserAssociation"; }
  // A missing token reads as none, a missing type as 0.
  static std::shared_ptr<ZuUserAssociation> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::optional<std::string> userAssociationToken_;
  std::int32_t userAssociationType_;
};
