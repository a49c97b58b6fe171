#pragma once
// ZuMessageDelegate: the delegate of a message's transaction, which hears the
// reply or the failure when the send was given no callbacks.
//
// A delegate adopts the operations it answers: ZuMessageReplyDelegate for
// sends without an input object, ZuMessageObjectReplyDelegate for sends with
// one (both when it makes both kinds of send). A send whose delegate lacks
// the pair it needs is refused with "InvalidSendParameters".
//
//   class FolderStore : public ZuMessageReplyDelegate { ... };
//   message->asyncSendWithAsyncDelegate("GetRoot", folderStore);
//   // later, on the main loop:
//   //   folderStore->processReplyWithMessage("GetRoot", message);

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ZuException.h"

class ZuMessage;

class ZuMessageDelegate {
 public:
  virtual ~ZuMessageDelegate() = default;
};

class ZuMessageReplyDelegate : public virtual ZuMessageDelegate {
 public:
  virtual void processReplyWithMessage(const std::optional<std::string>& transactionId,
                                       const std::shared_ptr<ZuMessage>& message) = 0;
  virtual void processExceptionWithException(const std::optional<std::string>& transactionId,
                                             const ZuException& exception) = 0;
};

class ZuMessageObjectReplyDelegate : public virtual ZuMessageDelegate {
 public:
  virtual void processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                                 const std::shared_ptr<ZuMessage>& message,
                                                 const std::any& inputObject) = 0;
  virtual void processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                                       const ZuException& exception, const std::any& inputObject) = 0;
};
