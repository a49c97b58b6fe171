#include "devserver/internal/ZuDemoAnswersArea.h"

#include <string>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"

void ZuDemoAnswersArea::serveOn(const Serve& serve) {
  serve(kDocumentControl, "Post", handler(this, &ZuDemoAnswersArea::postDocument));
}

ZuDevServer::Response ZuDemoAnswersArea::postDocument(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  required(message, "DeviceCode");
  std::string id = required(message, "FolderDocumentId");
  if (!state_.folderDocument(id))
    throw ZuException("UnknownFolderDocument", "There is no folder document '" + id + "'");
  checkValueCodes(message);
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue("{post-" + std::to_string(state_.nextId()) + "}");
  return replyWith(request.operation, reply);
}
