#pragma once
// ZuDemoSignInArea: sign-in and devices. Anonymous and account logons, the
// device links and touches, the profile and gateways a signed-in library
// fetches, and the user accounts: checks, changes, registration, pictures and
// associations. Loads profile.xml and gateways.xml; the users are the shared
// state's.
//
//   ZuDemoSignInArea signIn(folder, state);
//   signIn.serveOn(serve);
//   signIn.setProfile(xml);    // under the organisation's lock

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuClassList;

class ZuDemoSignInArea : public ZuDemoArea {
 public:
  ZuDemoSignInArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

  // Replaces the profile with the Modules list of `profile`.
  void setProfile(ZuClass& profile);
  // The state CheckUserCode answers for a known user from now on.
  void setUserCodeState(const std::string& userCode, const std::string& state);
  // Gives the gateways without a host name the server's address.
  void setGatewayAddress(const std::string& address);

  // Raises "InvalidPassword" unless the password is the user's.
  static void checkPassword(ZuClass& user, const std::string& userCode, const std::string& password);
  // After checking the current password, gives the user the new one; a
  // reset the user was asked for is then done.
  static void changePassword(ZuClass& user, const std::string& userCode, const std::string& password,
                             const std::string& newPassword);
  // Links the device to the user, with the push token when one is given; a
  // link without one keeps the token the device has.
  static void link(ZuDemoState& state, const std::string& deviceCode, const std::string& userCode,
                   const std::optional<std::string>& pushToken);

 private:
  // Whether the password is the user's; a user without one has none.
  static bool passwordMatches(ZuClass& user, const std::string& password);
  // The user that the request names by UserCode, after checking its ApplicationCode.
  std::shared_ptr<ZuClass> requestedUser(ZuClass& message) const;
  // The user with an association of this token (and type, when given), or none.
  std::shared_ptr<ZuClass> userWithAssociation(const std::string& token, std::optional<std::int64_t> type) const;

  Response registerAnonymousUser(const Request& request);
  Response activateUser(const Request& request);
  Response unlinkDevice(const Request& request);
  Response linkDevice(const Request& request);
  Response touchDevice(const Request& request);
  Response obtainProfile(const Request& request);
  Response obtainGateways(const Request& request);
  Response checkUserCode(const Request& request);
  Response checkUserEMailAddress(const Request& request);
  Response verifyUser(const Request& request);
  Response obtainUser(const Request& request);
  Response modifyUser(const Request& request);
  // ModifyUserDisplayName and ModifyUserEMailAddress.
  Response modifyUserField(const Request& request);
  Response changeUserPassword(const Request& request);
  Response resetUserPassword(const Request& request);
  Response registerUser(const Request& request);
  Response obtainUserPicture(const Request& request);
  Response modifyUserPicture(const Request& request);
  Response obtainUserAssociations(const Request& request);
  Response modifyUserAssociations(const Request& request);
  Response checkUserAssociationToken(const Request& request);

  std::shared_ptr<ZuClassList> modules_;
  std::shared_ptr<ZuClassList> gateways_;
};
