#pragma once
// MapUserRequests: the library's requests about a user that answer a
// completion: the user's details, display name and picture, and a change of
// the picture; the one way such a request calls its completion; and the one
// "ObtainUser" request, which the user client of the screens sends too.
//
//   MapUserRequests(connection, "App").obtainUserPicture("U1", [](const auto& picture, const auto& failure) { ... });
//
// A completion runs once, on the main loop; an empty one is not called.

#include <memory>
#include <optional>
#include <string>

#include "library/MapLibraryManager.h"
#include "runtime/ZuMessage.h"

class ApplicationControl_ObtainUserMessage;
class QuorvelConnection;

class MapUserRequests {
 public:
  static constexpr const char* kObtainUser = "ObtainUser";

  MapUserRequests(std::shared_ptr<QuorvelConnection> connection, std::string applicationCode);

  // Calls `block` once with the outcome of a send: `onReply` turns the reply
  // into the block's arguments; a failure gives `onFailure`.
  template <class Block, class OnReply, class OnFailure>
  static void sendWithBlock(const std::shared_ptr<ZuMessage>& message, const char* transactionId, Block block,
                            OnReply onReply, OnFailure onFailure) {
    message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
        transactionId, nullptr,
        [block, onReply](const auto&, const std::shared_ptr<ZuMessage>& reply) {
          if (block) onReply(block, *reply);
        },
        [block, onFailure](const auto&, const ZuException& exception) {
          if (block) onFailure(block, exception);
        });
  }
  // The reply's text attribute, "" when it is null.
  static std::string textField(ZuMessage& reply, const char* name);
  // The user of an "ObtainUser" reply.
  static std::shared_ptr<MapUser> userFromReply(const std::string& userCode, ZuMessage& reply);

  // The request for a user's details under this application code.
  std::shared_ptr<ApplicationControl_ObtainUserMessage> obtainUserMessage(const MapLibraryManager::Text& userCode) const;
  void obtainUser(const std::string& userCode, MapLibraryManager::OnObtainedUser onObtainedUser) const;
  void obtainUserDisplayName(const MapLibraryManager::Text& userCode,
                             MapLibraryManager::OnObtainedUserDisplayName onObtainedUserDisplayName) const;
  void obtainUserPicture(const MapLibraryManager::Text& userCode,
                         MapLibraryManager::OnObtainedUserPicture onObtainedUserPicture) const;
  // No picture removes it.
  void modifyUserPicture(const MapLibraryManager::Text& userCode, const std::optional<Bytes>& picture,
                         MapLibraryManager::OnFailure onModifiedUserPicture) const;

 private:
  std::shared_ptr<QuorvelConnection> connection_;
  std::string applicationCode_;
};
