/*
 * Builds the user requests, sends them and turns each outcome into the arguments of the caller's
 * completion. Every request gets the application code and the user code before it goes to
 * sendWithBlock, which picks the reply or the failure lambda. The completions get a result and an
 * optional exception, except the one for a changed picture, which gets the exception alone. The
 * object may go away after a send, because the lambdas capture no member of it.
 */
#include "library/MapUserRequests.h"

#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapUser.h"
#include "runtime/ZuClassAttribute.h"

MapUserRequests::MapUserRequests(std::shared_ptr<QuorvelConnection> connection, std::string applicationCode)
    : connection_(std::move(connection)), applicationCode_(std::move(applicationCode)) {}

// Merges a null attribute and an empty text into "", so callers cannot tell the two apart.
std::string MapUserRequests::textField(ZuMessage& reply, const char* name) {
  auto attribute = reply.attribute(name);
  return attribute->isNull() ? std::string() : std::string(attribute->value());
}

// Reads the texts by attribute name from whatever message comes in, but needs the typed message
// for gender and birth date. With another message type the gender is 1 and the birth date absent.
std::shared_ptr<MapUser> MapUserRequests::userFromReply(const std::string& userCode, ZuMessage& reply) {
  auto* obtained = dynamic_cast<ApplicationControl_ObtainUserMessage*>(&reply);
  // Stands when the reply's gender is null; note that a default MapUser::Fields has 0 instead.
  std::int32_t gender = 1;
  if (obtained && !obtained->isNullUserGender()) gender = obtained->UserGender();
  // The user code comes from the request, not the reply. Configuration name and association token
  // are "" rather than absent, and the picture is absent because obtainUserPicture fetches it
  // separately.
  return std::make_shared<MapUser>(MapUser::Fields{
      .configurationName = "",
      .countryCode = textField(reply, "CountryCode"),
      .userAssociationToken = "",
      .userBirthDate = obtained && !obtained->isNullUserBirthDate() ? obtained->UserBirthDate() : std::nullopt,
      .userCode = userCode,
      .userDisplayName = textField(reply, "UserDisplayName"),
      .userEmailAddress = textField(reply, "UserEMailAddress"),
      .userFamilyName = textField(reply, "UserFamilyName"),
      .userGender = gender,
      .userGivenName = textField(reply, "UserGivenName"),
      .userInitials = textField(reply, "UserInitials"),
      .userInsertions = textField(reply, "UserInsertions"),
      .userPicture = std::nullopt,
  });
}

// Makes a new message for each call and leaves the sending to the caller, so details and display
// name share one request.
std::shared_ptr<ApplicationControl_ObtainUserMessage> MapUserRequests::obtainUserMessage(
    const MapLibraryManager::Text& userCode) const {
  auto message = connection_->ApplicationControlInterface()->createObtainUserMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  return message;
}

void MapUserRequests::obtainUser(const std::string& userCode, MapLibraryManager::OnObtainedUser onObtainedUser) const {
  using OnObtainedUser = MapLibraryManager::OnObtainedUser;
  // The user code is captured by value, as the reply arrives when the caller's string may be gone.
  // An empty completion does not stop the request from being sent.
  sendWithBlock(
      obtainUserMessage(userCode), kObtainUser, onObtainedUser,
      [userCode](const OnObtainedUser& block, ZuMessage& reply) {
        block(userFromReply(userCode, reply), std::nullopt);
      },
      [](const OnObtainedUser& block, const ZuException& exception) { block(nullptr, exception); });
}

void MapUserRequests::obtainUserDisplayName(
    const MapLibraryManager::Text& userCode,
    MapLibraryManager::OnObtainedUserDisplayName onObtainedUserDisplayName) const {
  using OnObtainedUserDisplayName = MapLibraryManager::OnObtainedUserDisplayName;
  // Without a completion nothing is sent at all, unlike in obtainUser.
  if (!onObtainedUserDisplayName) return;
  sendWithBlock(
      obtainUserMessage(userCode), kObtainUser, onObtainedUserDisplayName,
      [](const OnObtainedUserDisplayName& block, ZuMessage& reply) {
        // A null display name arrives as "" without an exception; a failure gives "" with one.
        // Only the second argument tells them apart.
        block(textField(reply, "UserDisplayName"), std::nullopt);
      },
      [](const OnObtainedUserDisplayName& block, const ZuException& exception) { block("", exception); });
}

void MapUserRequests::obtainUserPicture(const MapLibraryManager::Text& userCode,
                                        MapLibraryManager::OnObtainedUserPicture onObtainedUserPicture) const {
  using OnObtainedUserPicture = MapLibraryManager::OnObtainedUserPicture;
  auto message = connection_->ApplicationControlInterface()->createObtainUserPictureMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  sendWithBlock(
      message, "ObtainUserPicture", onObtainedUserPicture,
      [](const OnObtainedUserPicture& block, ZuMessage& reply) {
        auto* obtained = dynamic_cast<ApplicationControl_ObtainUserPictureMessage*>(&reply);
        // Stays empty when the user has no picture, so the completion then gets two empty
        // optionals: a success without a picture.
        std::optional<Bytes> picture;
        if (obtained && !obtained->isNullUserPicture()) picture = obtained->UserPicture();
        block(picture, std::nullopt);
      },
      [](const OnObtainedUserPicture& block, const ZuException& exception) { block(std::nullopt, exception); });
}

void MapUserRequests::modifyUserPicture(const MapLibraryManager::Text& userCode, const std::optional<Bytes>& picture,
                                        MapLibraryManager::OnFailure onModifiedUserPicture) const {
  using OnFailure = MapLibraryManager::OnFailure;
  auto message = connection_->ApplicationControlInterface()->createModifyUserPictureMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode_);
  message->setUserCode(userCode);
  // Without a picture the field is left unset in the message, and the request still goes out.
  if (picture) message->setUserPicture(*picture);
  // The reply's content is ignored; its arrival alone means success, reported as an empty
  // optional.
  sendWithBlock(
      message, "ModifyUserPicture", onModifiedUserPicture,
      [](const OnFailure& block, ZuMessage&) { block(std::nullopt); },
      [](const OnFailure& block, const ZuException& exception) { block(exception); });
}
