#pragma once
// ZuMessageSend: sends a request and hands the reply to `onReply` as the
// request's own message type. A failure, a reply of another type
// ("InvalidReply") or anything `onReply` raises reaches `onFailed`, once.
//
//   ZuMessageSend::send<GetMessage>(message, GetMessage::kTransaction,
//       [](const std::shared_ptr<GetMessage>& reply) { ... }, [](const ZuException& failure) { ... });

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuMessage.h"

namespace ZuMessageSend {

// The failure of a request that has no server connection to go through.
inline ZuException noServerConnection() {
  return ZuException("NoServerConnection", "The library has no server connection");
}

template <typename Message>
void send(const std::shared_ptr<Message>& message, const std::string& transaction,
          std::function<void(const std::shared_ptr<Message>&)> onReply,
          std::function<void(const ZuException&)> onFailed) {
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      transaction, nullptr,
      [onReply = std::move(onReply)](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        auto typed = std::dynamic_pointer_cast<Message>(reply);
        if (!typed) throw ZuException("InvalidReply", "The reply is not the request's message");
        onReply(typed);
      },
      [onFailed = std::move(onFailed)](const auto&, const ZuException& failure) { onFailed(failure); });
}

}  // namespace ZuMessageSend
