/*
 * Turns three calls into asynchronous messages on one server connection and hands the outcome to
 * the caller's completion. Each call first answers on the spot if it cannot be sent, then creates
 * its message, sets the application code and its own fields, and sends it with a success and a
 * failure handler. The handlers capture the completion by value and not the manager, so they do
 * not depend on the manager's lifetime.
 */
#include "app/ZuUserAssociationsManager.h"

#include <set>
#include <utility>
#include <variant>

#include "api/requests/ApplicationControlInterface.h"
#include "api/requests/ApplicationControl_CheckUserAssociationTokenMessage.h"
#include "api/requests/ApplicationControl_ModifyUserAssociationsMessage.h"
#include "api/requests/ApplicationControl_ObtainUserAssociationsMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "app/ZuUserAssociation.h"
#include "library/MapLibraryManager.h"
#include "runtime/ZuMessageSend.h"

ZuUserAssociationsManager::ZuUserAssociationsManager(std::shared_ptr<MapLibraryManager> mapLibraryManager)
    : mapLibraryManager_(std::move(mapLibraryManager)) {
  // Without a library the connection stays null, and the calls return on that before they use the
  // library pointer.
  if (!mapLibraryManager_) return;
  auto module = mapLibraryManager_->obtainModule("ServerConnection");
  // The module comes as a variant; if it holds something other than a connection, the pointer
  // stays null and later calls report a missing server connection.
  if (auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module)) connection_ = *connection;
}

void ZuUserAssociationsManager::checkUserAssociationTokenWithTokenTypeOnCheckedUserAssociationToken(
    const std::optional<std::string>& token, std::int32_t type, OnCheckedUserAssociationToken completion) {
  // Tested before the connection, so a missing token is reported as such even when there is no
  // connection either. The empty user code here differs from the absent one that the other
  // failures pass.
  if (!token || token->empty()) {
    completion(std::string(), ZuException("MissingUserAssociationToken", "userAssociationToken is mandatory"));
    return;
  }
  if (!connection_) {
    completion(std::nullopt, ZuMessageSend::noServerConnection());
    return;
  }
  auto message = connection_->ApplicationControlInterface()->createCheckUserAssociationTokenMessage();
  ZuRequestCodes::setApplicationCode(*message, mapLibraryManager_->applicationCode());
  message->setUserAssociationToken(token);
  message->setUserAssociationType(type);
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      ApplicationControl_CheckUserAssociationTokenMessage::kTransactionCheckUserAssociationToken, nullptr,
      [completion](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        // A null reply or one of another message type fails the cast and ends like a reply without
        // a user code: none, with no failure.
        auto* checked = dynamic_cast<ApplicationControl_CheckUserAssociationTokenMessage*>(reply.get());
        std::optional<std::string> userCode;
        if (checked && !checked->isNullUserCode()) userCode = checked->UserCode();
        completion(userCode, std::nullopt);
      },
      [completion](const auto&, const ZuException& exception) { completion(std::nullopt, exception); });
}

void ZuUserAssociationsManager::obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(
    const std::optional<std::string>& userCode, OnObtainedUserAssociations completion) {
  if (!connection_) {
    completion(std::nullopt, ZuMessageSend::noServerConnection());
    return;
  }
  auto message = connection_->ApplicationControlInterface()->createObtainUserAssociationsMessage();
  ZuRequestCodes::setApplicationCode(*message, mapLibraryManager_->applicationCode());
  message->setUserCode(userCode);
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      ApplicationControl_ObtainUserAssociationsMessage::kTransactionObtainUserAssociations, nullptr,
      [completion](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        // Stays empty when the reply is of another type, so the caller then gets an empty list
        // rather than a failure.
        Associations associations;
        if (auto* obtained = dynamic_cast<ApplicationControl_ObtainUserAssociationsMessage*>(reply.get())) {
          for (const auto& item : obtained->UserAssociations()) {
            std::optional<std::string> token;
            if (!item.isNullUserAssociationToken()) token = item.UserAssociationToken();
            // A null type becomes 0, the value of kEmailAddress, and a null token stays absent;
            // the item is kept in both cases.
            std::int32_t type = item.isNullUserAssociationType() ? 0 : item.UserAssociationType();
            associations.push_back(std::make_shared<ZuUserAssociation>(std::move(token), type));
          }
        }
        completion(associations, std::nullopt);
      },
      [completion](const auto&, const ZuException& exception) { completion(std::nullopt, exception); });
}

void ZuUserAssociationsManager::modifyUserAssociationsWithUserAssociationsOnModifiedUserAssociations(
    const Associations& associations, OnModifiedUserAssociations completion) {
  if (!connection_) {
    completion(ZuMessageSend::noServerConnection());
    return;
  }
  auto message = connection_->ApplicationControlInterface()->createModifyUserAssociationsMessage();
  ZuRequestCodes::setApplicationCode(*message, mapLibraryManager_->applicationCode());
  // The user is the library's current one, not a parameter as in the obtaining call.
  message->setUserCode(mapLibraryManager_->userCode());
  auto items = message->UserAssociations();
  std::set<std::int32_t> seen;
  // Walking backwards makes the first hit of a type the last one in the list. Types 0, 1, 0, 2 are
  // sent as 2, 0, 1, where the 0 is the third entry and the first entry is dropped.
  for (auto association = associations.rbegin(); association != associations.rend(); ++association) {
    // The null test must come before the type is read. The insert reports false for a type already
    // taken, which skips the older entry.
    if (!*association || !seen.insert((*association)->userAssociationType()).second) continue;
    auto item = items.append();
    item.setUserAssociationToken((*association)->userAssociationToken());
    item.setUserAssociationType((*association)->userAssociationType());
  }
  // Sent even when no item was appended, so an empty list still reaches the server as a request.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      ApplicationControl_ModifyUserAssociationsMessage::kTransactionModifyUserAssociations, nullptr,
      [completion](const auto&, const auto&) { completion(std::nullopt); },
      [completion](const auto&, const ZuException& exception) { completion(exception); });
}
