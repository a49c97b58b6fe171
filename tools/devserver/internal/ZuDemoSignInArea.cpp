/*
 * Answers the requests about sign-in, devices and user accounts. serveOn binds the operation names
 * to handlers, which read their fields from the message, work on the users and devices in the
 * shared ZuDemoState and report refusals as ZuException. Signing in means linking a device code to
 * a user code; registering an account does not do that by itself. The profile and the gateways are
 * held apart from the state, loaded at construction and adjustable afterwards through the setters.
 */
#include "devserver/internal/ZuDemoSignInArea.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// The server's fault for a logon it refuses.
const char* const kRefusedLogon = "Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword";

// Fields of a user that only the server sees and no request may change.
const char* const kPrivateUserFields[] = {"UserPasswordMD5", "RootFolderId", "UserForcePasswordReset", "UserPicture",
                                         "UserActivationCodeMD5"};

// obtainUser and modifyUser share this test, so a field hidden from replies is also closed to
// general changes. A new secret field of a user has to be added to the list above.
bool isPrivateUserField(const std::string& name) {
  return std::any_of(std::begin(kPrivateUserFields), std::end(kPrivateUserFields),
                     [&](const char* hidden) { return name == hidden; });
}

}  // namespace

ZuDemoSignInArea::ZuDemoSignInArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state),
      modules_(loadData(folder, "profile.xml")->list("Modules")),
      gateways_(loadData(folder, "gateways.xml")->list("Gateways")) {}

void ZuDemoSignInArea::serveOn(const Serve& serve) {
  serve(kApplicationControl, "RegisterAnonymousUser", handler(this, &ZuDemoSignInArea::registerAnonymousUser));
  serve(kApplicationControl, "ActivateUser", handler(this, &ZuDemoSignInArea::activateUser));
  serve(kApplicationControl, "UnlinkDevice", handler(this, &ZuDemoSignInArea::unlinkDevice));
  serve(kApplicationControl, "LinkDevice", handler(this, &ZuDemoSignInArea::linkDevice));
  serve(kApplicationControl, "TouchDevice", handler(this, &ZuDemoSignInArea::touchDevice));
  serve(kApplicationControl, "ObtainProfile", handler(this, &ZuDemoSignInArea::obtainProfile));
  serve(kApplicationControl, "ObtainGateways", handler(this, &ZuDemoSignInArea::obtainGateways));
  serve(kApplicationControl, "CheckUserCode", handler(this, &ZuDemoSignInArea::checkUserCode));
  serve(kApplicationControl, "CheckUserEMailAddress", handler(this, &ZuDemoSignInArea::checkUserEMailAddress));
  serve(kApplicationControl, "VerifyUser", handler(this, &ZuDemoSignInArea::verifyUser));
  serve(kApplicationControl, "ObtainUser", handler(this, &ZuDemoSignInArea::obtainUser));
  serve(kApplicationControl, "ModifyUser", handler(this, &ZuDemoSignInArea::modifyUser));
  // This operation and the next share one handler, which picks the field by the operation's name.
  // Another operation bound to it would change the e-mail address.
  serve(kApplicationControl, "ModifyUserDisplayName", handler(this, &ZuDemoSignInArea::modifyUserField));
  serve(kApplicationControl, "ModifyUserEMailAddress", handler(this, &ZuDemoSignInArea::modifyUserField));
  serve(kApplicationControl, "ChangeUserPassword", handler(this, &ZuDemoSignInArea::changeUserPassword));
  serve(kApplicationControl, "ResetUserPassword", handler(this, &ZuDemoSignInArea::resetUserPassword));
  serve(kApplicationControl, "RegisterUser", handler(this, &ZuDemoSignInArea::registerUser));
  serve(kApplicationControl, "ObtainUserPicture", handler(this, &ZuDemoSignInArea::obtainUserPicture));
  serve(kApplicationControl, "ModifyUserPicture", handler(this, &ZuDemoSignInArea::modifyUserPicture));
  serve(kApplicationControl, "ObtainUserAssociations", handler(this, &ZuDemoSignInArea::obtainUserAssociations));
  serve(kApplicationControl, "ModifyUserAssociations", handler(this, &ZuDemoSignInArea::modifyUserAssociations));
  serve(kApplicationControl, "CheckUserAssociationToken", handler(this, &ZuDemoSignInArea::checkUserAssociationToken));
}

// obtainProfile reads modules_ anew for each request, so the new profile shows from the next reply
// on.
void ZuDemoSignInArea::setProfile(ZuClass& profile) { modules_ = profile.list("Modules"); }

// An unknown user code is ignored. The state set here is what checkUserCode then answers, in place
// of its own "1".
void ZuDemoSignInArea::setUserCodeState(const std::string& userCode, const std::string& state) {
  auto user = state_.users.find(userCode);
  if (user != state_.users.end()) user->second->attribute("UserCodeState")->setValue(state);
}

void ZuDemoSignInArea::setGatewayAddress(const std::string& address) {
  for (const auto& gateway : gateways_->items()) {
    // Only gateways without a host name are filled in, so those named in the data keep theirs.
    // Once filled, a gateway is not changed by a second call with another address.
    if (text(*gateway, "ProcessingAreaHostName").empty()) {
      gateway->attribute("ProcessingAreaHostName")->setValue(address);
    }
  }
}

// The common start of handlers that work on one user: both codes are mandatory, and the
// application code is checked for presence only.
std::shared_ptr<ZuClass> ZuDemoSignInArea::requestedUser(ZuClass& message) const {
  required(message, "ApplicationCode");
  return state_.userFor(required(message, "UserCode"));
}

// Without a type any association with the token counts. Users are searched in the order of their
// codes, and the first match is returned; nullptr means nobody has it.
std::shared_ptr<ZuClass> ZuDemoSignInArea::userWithAssociation(const std::string& token,
                                                               std::optional<std::int64_t> type) const {
  for (const auto& [userCode, user] : state_.users) {
    for (const auto& association : items(*user, "UserAssociations")) {
      if (text(*association, "UserAssociationToken") == token &&
          (!type || text(*association, "UserAssociationType") == std::to_string(*type))) {
        return user;
      }
    }
  }
  return nullptr;
}

void ZuDemoSignInArea::link(ZuDemoState& state, const std::string& deviceCode, const std::string& userCode,
                            const std::optional<std::string>& pushToken) {
  // The lookup creates the device when its code is new, so linking is also how a device becomes
  // known to touchDevice.
  ZuDemoOrganisation::Device& device = state.devices[deviceCode];
  device.userCode = userCode;
  // A request without a push token keeps the one the device already has.
  if (pushToken) device.pushToken = pushToken;
}

bool ZuDemoSignInArea::passwordMatches(ZuClass& user, const std::string& password) {
  std::string stored = text(user, "UserPasswordMD5");
  // A user without a stored hash matches no password, not even an empty one; this is what keeps
  // anonymous users from signing in by password. It also covers a failed hash, which becomes an
  // empty text. The stored hash is lowered first, so its letter case does not matter.
  return !stored.empty() && lower(stored) == NSString::calculateMD5Hash(password).value_or("");
}

// Raises a fault that names the user. activateUser calls passwordMatches directly instead, because
// its refusal must not tell a wrong user from a wrong password.
void ZuDemoSignInArea::checkPassword(ZuClass& user, const std::string& userCode, const std::string& password) {
  if (!passwordMatches(user, password)) {
    throw ZuException("InvalidPassword", "The password is not right for user '" + userCode + "'");
  }
}

void ZuDemoSignInArea::changePassword(ZuClass& user, const std::string& userCode, const std::string& password,
                                      const std::string& newPassword) {
  // Must come before the writes below, so that a wrong current password leaves the user as it was.
  // A user without a stored password cannot get one this way.
  checkPassword(user, userCode, password);
  user.attribute("UserPasswordMD5")->setValue(NSString::calculateMD5Hash(newPassword));
  // The user has now chosen a password, so activateUser stops asking for a reset.
  user.attribute("UserForcePasswordReset")->setValue("false");
}

// --- sign-in and devices ---

ZuDevServer::Response ZuDemoSignInArea::registerAnonymousUser(const Request& request) {
  ZuClass& message = *request.message;
  const std::string applicationCode = required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode;
  // A token signs the device in as the user who owns it; without one, or with an empty one, a new
  // anonymous user is made on each call, even for a device that is already linked.
  if (auto token = field(message, "UserAssociationToken"); token && !token->empty()) {
    // No type is given, so an association of any type will do.
    auto user = userWithAssociation(*token, std::nullopt);
    if (!user) throw ZuException("UnknownUserAssociation", "No user has this association token");
    userCode = text(*user, "UserCode");
  } else {
    // Takes its number from the same counter as registerUser; the prefixes keep the two kinds of
    // code apart.
    userCode = "anonymous-" + std::to_string(state_.nextId());
    auto user = std::make_shared<ZuClass>("User");
    user->attribute("UserCode")->setValue(userCode);
    // An edition with a tree of its own shows it before anyone signs in.
    if (auto root = state_.anonymousRoots.find(applicationCode); root != state_.anonymousRoots.end()) {
      user->attribute("RootFolderId")->setValue(root->second);
    }
    // Stored before the device is linked, so the device does not point to a code that names
    // nobody.
    state_.users[userCode] = user;
  }
  link(state_, deviceCode, userCode, field(message, "DevicePushNotificationToken"));
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::activateUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode = required(message, "UserCode");
  // A missing password becomes an empty one, so the check below covers both.
  std::string password = field(message, "UserPassword").value_or("");
  // The sign-in screens tell these two apart by their texts, the
  // onboarding screen the refusal by its name; the logon does not say
  // whether the user or the password was wrong.
  if (password.empty()) throw ZuException("MissingRequiredField", "Element 'UserPassword' is mandatory");
  auto user = state_.users.find(userCode);
  if (user == state_.users.end() || !passwordMatches(*user->second, password)) {
    throw ZuException(kRefusedLogon, "Invalid user code or password");
  }
  link(state_, deviceCode, userCode, field(message, "DevicePushNotificationToken"));
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  // Only the exact text "true" asks for a reset. A missing or different value is answered as
  // "false", so the client gets one of two texts.
  reply.attribute("UserForcePasswordReset")
      ->setValue(text(*user->second, "UserForcePasswordReset") == "true" ? "true" : "false");
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::unlinkDevice(const Request& request) {
  required(*request.message, "ApplicationCode");
  auto device = state_.devices.find(required(*request.message, "DeviceCode"));
  // An unknown device is no error here. A known one keeps its entry, push token and touch count,
  // and loses only its user.
  if (device != state_.devices.end()) device->second.userCode.reset();
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::linkDevice(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode = required(message, "UserCode");
  // Called for the lookup alone. It has to precede link, which stores whatever user code it is
  // given.
  state_.userFor(userCode);
  link(state_, deviceCode, userCode, field(message, "DevicePushNotificationToken"));
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::touchDevice(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  auto device = state_.devices.find(deviceCode);
  // Looks the device up with find and refuses an unknown one, where the index operator would
  // quietly create it.
  if (device == state_.devices.end()) throw ZuException("UnknownDevice", "There is no device '" + deviceCode + "'");
  ++device->second.touches;
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::obtainProfile(const Request& request) {
  // The list does not depend on the user or the device: each caller is shown the same modules.
  return answerList(request, {}, "Modules", [&](const Codes&) { return modules_->items(); });
}

ZuDevServer::Response ZuDemoSignInArea::obtainGateways(const Request& request) {
  return answerList(request, {}, "Gateways", [&](const Codes&) { return gateways_->items(); });
}

// --- user accounts ---

ZuDevServer::Response ZuDemoSignInArea::checkUserCode(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  // The user's set state, else 1 when the code names a user; 0: it names
  // none, and the client logs off.
  auto user = state_.users.find(required(*request.message, "UserCode"));
  std::string state = "0";
  if (user != state_.users.end()) {
    // A state set through setUserCodeState or the data is passed on as it is, even if it is "0",
    // which the client takes as an unknown user.
    state = user->second->hasElement("UserCodeState") ? text(*user->second, "UserCodeState") : "1";
  }
  reply.attribute("UserCodeState")->setValue(state);
  return replyWith(request.operation, reply);
}

// Tells whether an address belongs to a user, and checks the password too when one is sent. An
// address nobody has is not refused: the reply then simply has no UserCode.
ZuDevServer::Response ZuDemoSignInArea::checkUserEMailAddress(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string address = lower(required(message, "UserEMailAddress"));
  ZuClass reply("Message");
  for (const auto& [userCode, user] : state_.users) {
    // Both sides are lowered, so the letter case of an address does not matter, as in
    // registerUser.
    if (lower(text(*user, "UserEMailAddress")) != address) continue;
    if (auto password = field(message, "UserPassword"); password && !password->empty()) {
      // A wrong password raises and ends the request, so no user code is given out.
      checkPassword(*user, userCode, *password);
    }
    reply.attribute("UserCode")->setValue(userCode);
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::verifyUser(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string userCode = required(*request.message, "UserCode");
  // A missing password is tried as an empty one, which leads to "InvalidPassword" and not to a
  // missing field. Nothing is linked or stored.
  checkPassword(*state_.userFor(userCode), userCode, field(*request.message, "UserPassword").value_or(""));
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::obtainUser(const Request& request) {
  auto user = requestedUser(*request.message);
  ZuClass reply("Message");
  for (const auto& element : user->elements()) {
    // Only plain attributes are copied. Lists such as UserAssociations stay out and have an
    // operation of their own.
    if (!isPrivateUserField(element->name()) && element->isAttribute()) {
      reply.attribute(element->name())->setValue(text(*user, element->name()));
    }
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::modifyUser(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  for (const auto& element : message.elements()) {
    // The user code is the key of the users map, so changing it in the element alone would leave
    // the two at odds. Lists and private fields are passed over without an error, and the other
    // fields are still applied.
    bool kept = element->name() == "ApplicationCode" || element->name() == "UserCode" || !element->isAttribute() ||
                isPrivateUserField(element->name());
    // A field the user did not have yet is added, so a client can store attributes this code does
    // not know.
    if (!kept) user->attribute(element->name())->setValue(field(message, element->name()));
  }
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::modifyUserField(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  const char* name = request.operation == "ModifyUserDisplayName" ? "UserDisplayName" : "UserEMailAddress";
  // required runs before setValue, so a request without the field leaves the old value in place.
  user->attribute(name)->setValue(required(message, name));
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::changeUserPassword(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string userCode = required(message, "UserCode");
  // Read before the current password is checked, so a request without a new password is refused
  // for that reason first.
  std::string newPassword = required(message, "NewUserPassword");
  changePassword(*state_.userFor(userCode), userCode, field(message, "UserPassword").value_or(""), newPassword);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::resetUserPassword(const Request& request) {
  // Checks the codes and the user only; the stored password and the reset flag stay as they are.
  requestedUser(*request.message);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::registerUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string password = required(message, "UserPassword");
  // The address is optional, and an empty one skips the check for duplicates. Otherwise the first
  // user without an address, such as an anonymous one, would block all further registrations
  // without one.
  std::string address = field(message, "UserEMailAddress").value_or("");
  if (address.size() > kMaxCodeLength) throw ZuException("InvalidField", "UserEMailAddress is too long");
  if (!address.empty() && std::any_of(state_.users.begin(), state_.users.end(), [&](const auto& entry) {
        // Lowered on both sides, so "Ann@x" and "ann@X" count as the same address.
        return lower(text(*entry.second, "UserEMailAddress")) == lower(address);
      })) {
    throw ZuException("UserEMailAddressInUse", "Another user has the e-mail address '" + address + "'");
  }
  // Numbered only after the checks, so a refused registration uses up no number.
  std::string userCode = "user-" + std::to_string(state_.nextId());
  auto user = std::make_shared<ZuClass>("Users");
  user->attribute("UserCode")->setValue(userCode);
  user->attribute("UserPasswordMD5")->setValue(NSString::calculateMD5Hash(password));
  for (const char* name : {"UserEMailAddress", "UserDisplayName", "UserGivenName", "UserFamilyName"}) {
    // Empty fields are left out and not stored as empty texts.
    if (auto value = field(message, name); value && !value->empty()) user->attribute(name)->setValue(value);
  }
  user->attribute("UserForcePasswordReset")->setValue("false");
  // A registered user starts at the first top folder, whereas an anonymous one gets the root set
  // for its application, if there is one.
  if (!state_.topFolders.empty()) user->attribute("RootFolderId")->setValue(state_.topFolders.front());
  // Entered once complete. No device is linked here, so the client still has to call ActivateUser
  // or LinkDevice with the code it gets back.
  state_.users[userCode] = user;
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::obtainUserPicture(const Request& request) {
  auto user = requestedUser(*request.message);
  ZuClass reply("Message");
  // The picture is a private field that obtainUser leaves out, so this is the way to read it. A
  // user without one gets a reply without a picture value.
  reply.attribute("UserPicture")->setValue(field(*user, "UserPicture"));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoSignInArea::modifyUserPicture(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  // None when the field was not sent, which passes the check below and clears the picture. An
  // empty text passes too, while "FF0" fails for its odd length.
  std::optional<std::string> picture = field(message, "UserPicture");
  // Stored as sent, so it must read back as bytes: pairs of hexadecimal digits only.
  if (picture && (picture->size() % 2 != 0 ||
                  !std::all_of(picture->begin(), picture->end(), [](unsigned char c) { return std::isxdigit(c); }))) {
    throw ZuException("InvalidField", "UserPicture is not hexadecimal");
  }
  user->attribute("UserPicture")->setValue(picture);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::obtainUserAssociations(const Request& request) {
  return answerList(request, {"UserCode"}, "UserAssociations", [&](const Codes& codes) {
    // The code is looked up in the map that answerList fills from the names given above, so a name
    // used here must be listed there.
    return items(*state_.userFor(codes.at("UserCode")), "UserAssociations");
  });
}

// Replaces the whole list: associations that are not sent again are gone, and a request without
// any clears them.
ZuDevServer::Response ZuDemoSignInArea::modifyUserAssociations(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  Items associations;
  for (const auto& given : items(message, "UserAssociations")) {
    std::string token = required(*given, "UserAssociationToken");
    std::optional<std::int64_t> type = number(*given, "UserAssociationType");
    if (!type) throw ZuException("MissingRequiredField", "UserAssociationType is required");
    // Searched by token and type together, so the same token may belong to different users under
    // different types.
    auto owner = userWithAssociation(token, type);
    // Finding the user itself is fine, which lets a client send its existing associations again
    // along with new ones.
    if (owner && owner != user) throw ZuException("UserAssociationInUse", "Another user has this association");
    // Built anew from the two known fields, so anything else the client put into the element is
    // not stored.
    auto association = std::make_shared<ZuClass>("UserAssociations");
    association->attribute("UserAssociationToken")->setValue(token);
    association->attribute("UserAssociationType")->setValue(std::to_string(*type));
    associations.push_back(association);
  }
  // Set after the loop, so one refused entry leaves all the old associations in place.
  user->list("UserAssociations")->setItems(associations);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoSignInArea::checkUserAssociationToken(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string token = required(message, "UserAssociationToken");
  // A missing type is taken as 0 here and not as "any type", unlike in registerAnonymousUser.
  auto user = userWithAssociation(token, number(message, "UserAssociationType").value_or(0));
  ZuClass reply("Message");
  // An unknown token is answered with a null user code and not with a fault, so the client can
  // simply ask.
  reply.attribute("UserCode")->setValue(user ? field(*user, "UserCode") : std::nullopt);
  return replyWith(request.operation, reply);
}
