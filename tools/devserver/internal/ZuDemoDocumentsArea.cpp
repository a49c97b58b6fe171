/*
 * Keeps uploaded bytes in memory and answers requests for document bytes. An upload is stored in
 * uploads_, which getWebDocument searches before it falls back to fileWithId and the disk. The
 * Documents handler does not look at uploads_: it resolves a shared item through the sharing area
 * or takes the id from the request, and then also ends in fileWithId.
 */
#include "devserver/internal/ZuDemoDocumentsArea.h"

#include <algorithm>
#include <cctype>

#include "devserver/internal/ZuDemoSharingArea.h"
#include "platform/foundation/NSData.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"

namespace {

// The Documents service's keys that name what is asked for.
constexpr const char* kDocumentKeys[] = {"DocumentElementImageId", "DocumentElementAudioId", "DocumentElementVideoId",
                                         "DocumentTopicBackgroundImageId", "DocumentElementGraphId",
                                         "FolderDocumentObjectId", "FileId", "UserPictureId"};

// An id from a request names a file inside documents/: letters, digits,
// "-", "_" and ".", no leading dot (so no "..").
bool isDocumentFileName(const std::string& name) {
  // The test for an empty name comes first because front() must not be called on an empty string.
  return !name.empty() && name.size() <= ZuDemoArea::kMaxCodeLength && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), [](char c) {
           // The cast is needed because isalnum is undefined for a negative char, which bytes
           // above 127 can be.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
         });
}

}  // namespace

void ZuDemoDocumentsArea::serveOn(const Serve& serve) {
  serve(ZuDevServer::kServices, "PutWebDocument", handler(this, &ZuDemoDocumentsArea::putWebDocument));
  serve(ZuDevServer::kServices, "Documents", handler(this, &ZuDemoDocumentsArea::documents));
  serve(ZuDevServer::kServices, "GetWebDocument", handler(this, &ZuDemoDocumentsArea::getWebDocument));
}

std::vector<ZuDemoDocumentsArea::Upload> ZuDemoDocumentsArea::uploads() const {
  std::vector<Upload> kept;
  for (const auto& [key, upload] : uploads_) kept.push_back(upload);
  return kept;
}

ZuDevServer::Response ZuDemoDocumentsArea::putWebDocument(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  required(message, "DeviceCode");
  Upload upload{required(message, "FolderDocumentObjectId"), required(message, "FolderDocumentObjectBinaryId"),
                required(message, "FolderDocumentObjectBinaryCode"), request.contentType, request.body};
  // The key copies its three strings before the call starts, while std::move is only a cast, so
  // the upload is still whole when the key is built.
  uploads_.insert_or_assign({upload.folderDocumentObjectId, upload.binaryId, upload.binaryCode}, std::move(upload));
  return Response::reply("", false);
}

ZuDevServer::Response ZuDemoDocumentsArea::documents(const Request& request) {
  if (auto path = field(*request.message, "ItemPath")) {
    required(*request.message, "ApplicationCode");
    required(*request.message, "DeviceCode");
    // A missing record id is looked up as an empty string.
    const auto id = sharing_.fileIdOfItem(field(*request.message, "FolderDocumentObjectId").value_or(""), *path);
    return id ? fileWithId(*id) : Response::httpStatus(404, "No such shared item");
  }
  // The first key of the table that the request carries decides; later ones are ignored.
  for (const char* key : kDocumentKeys) {
    if (auto id = field(*request.message, key)) return fileWithId(NSString::stringByStrippingBrackets(*id));
  }
  return Response::httpStatus(404, "Nothing asked for");
}

ZuDevServer::Response ZuDemoDocumentsArea::getWebDocument(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  required(message, "DeviceCode");
  const std::string id = NSString::stringByStrippingBrackets(required(message, "FolderDocumentObjectBinaryId"));
  // Braces are dropped on both sides, so "{A1}" finds an upload sent as "A1". Uploads may share a
  // content id under different records or codes; the first in key order, sorted by record id,
  // answers.
  for (const auto& [key, upload] : uploads_) {
    if (NSString::stringByStrippingBrackets(upload.binaryId) == id) {
      return Response::reply(std::string(upload.data.begin(), upload.data.end()), false);
    }
  }
  return fileWithId(id);
}

ZuDevServer::Response ZuDemoDocumentsArea::fileWithId(const std::string& id) const {
  // The name must be checked before it is joined to the folder, since path's "/" operator discards
  // the left side when the right side is absolute.
  if (!isDocumentFileName(id)) return Response::httpStatus(404, "No such document");
  auto text = NSData::stringWithContentsOfFile(documents_ / id);
  if (!text) return Response::httpStatus(404, "No such document");
  return Response::reply(std::move(*text), false);
}
