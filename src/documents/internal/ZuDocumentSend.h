#pragma once
// ZuDocumentSend: sends one request of the document store and hands the
// reply, as the request's own message type, to `onReply`; a failure, or
// anything `onReply` raises, reaches `onFailure`. Without a message (no
// server connection) the failure "NoServerConnection" is posted on the main
// loop, never given synchronously.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuMessageSend.h"

namespace ZuDocumentSend {

template <typename Message>
void send(const std::shared_ptr<Message>& message, const std::string& transaction,
          std::function<void(const std::shared_ptr<Message>&)> onReply,
          std::function<void(const ZuException&)> onFailure) {
  if (!message) {
    NSRunLoop::mainRunLoop()->postTask([onFailure] { onFailure(ZuMessageSend::noServerConnection()); });
    return;
  }
  ZuMessageSend::send(message, transaction, std::move(onReply), std::move(onFailure));
}

}  // namespace ZuDocumentSend
