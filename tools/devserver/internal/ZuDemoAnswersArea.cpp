/*
 * Takes a form's posted answers, checks the codes and the folder document they name, and replies
 * with a record id. Two things outlive a post: the map from signature to record id, which lets a
 * repeat get its first id back, and the values of the latest post.
 */
#include "devserver/internal/ZuDemoAnswersArea.h"

#include <string>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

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
  // Cleared only after the checks above, so a refused post leaves the previous values in place; a
  // repeated post still replaces them.
  lastPostedValues_.clear();
  if (message.hasElement("DocumentPropertyValues")) {
    for (const auto& entry : message.list("DocumentPropertyValues")->items()) {
      if (!entry->hasElement("DocumentPropertyCode") || !entry->hasElement("DocumentPropertyValue")) continue;
      // Assignment lets the last of several entries with one code win, and a null value is kept as
      // empty text.
      lastPostedValues_[std::string(entry->attribute("DocumentPropertyCode")->optionalValue().value_or(""))] =
          std::string(entry->attribute("DocumentPropertyValue")->optionalValue().value_or(""));
    }
  }
  // A client that lost the reply sends the same post again; a signature
  // makes it recognisable, so it creates nothing.
  std::string signature;
  if (message.hasElement("FolderDocumentObjectSignature")) {
    signature = message.attribute("FolderDocumentObjectSignature")->optionalValue().value_or("");
  }
  std::string recordId;
  if (auto seen = recordsBySignature_.find(signature); !signature.empty() && seen != recordsBySignature_.end()) {
    recordId = seen->second;
  } else {
    recordId = "{post-" + std::to_string(state_.nextId()) + "}";
    if (signature.empty()) {
      // Unsigned posts have no key for the map, so they are counted apart; postedRecordCount()
      // adds the two.
      ++unsignedRecordCount_;
    } else {
      recordsBySignature_.emplace(signature, recordId);
    }
  }
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(recordId);
  return replyWith(request.operation, reply);
}

// None means the last post had no entry for the code, whereas an empty string means it had one
// with no text.
std::optional<std::string> ZuDemoAnswersArea::lastPostedValue(const std::string& propertyCode) const {
  auto found = lastPostedValues_.find(propertyCode);
  if (found == lastPostedValues_.end()) return std::nullopt;
  return found->second;
}
