#pragma once
// ZuDemoDocumentsArea: the document services beside the protocol. The
// PutWebDocument upload keeps a record's video bytes, one per record,
// content id and property code (a repeat replaces them), and answers an
// empty 200 reply. The Documents service and GetWebDocument answer a GET
// with the bytes of the file named by the asked id (braces dropped) in the
// data folder's documents/ folder; GetWebDocument answers an uploaded
// content id with its bytes first. An id that names no file gets 404. The
// Documents service answers a shared file by its ItemPath (and the record
// id of its share) with the bytes the sharing area names, 404 for an
// unknown item.
//
//   ZuDemoDocumentsArea documents(folder, state, sharing);
//   documents.serveOn(serve);   // serves kServices "PutWebDocument", ...

#include "devserver/internal/ZuDemoArea.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Bytes.h"

class ZuDemoSharingArea;

class ZuDemoDocumentsArea : public ZuDemoArea {
 public:
  // One upload as kept: the ids and code as sent, the content type and bytes.
  struct Upload {
    std::string folderDocumentObjectId;
    std::string binaryId;
    std::string binaryCode;
    std::string contentType;
    Bytes data;
  };

  // Does not take ownership of `sharing`, which outlives the area.
  ZuDemoDocumentsArea(std::filesystem::path folder, ZuDemoState& state, const ZuDemoSharingArea& sharing)
      : ZuDemoArea(state), documents_(std::move(folder) / "documents"), sharing_(sharing) {}

  void serveOn(const Serve& serve) override;

  // The uploads kept, by record id, content id and code.
  std::vector<Upload> uploads() const;

 private:
  Response putWebDocument(const Request& request);
  Response documents(const Request& request);
  Response getWebDocument(const Request& request);
  // The bytes of the file of that id in documents/, or 404.
  Response fileWithId(const std::string& id) const;

  std::filesystem::path documents_;
  const ZuDemoSharingArea& sharing_;

  std::map<std::tuple<std::string, std::string, std::string>, Upload> uploads_;
};
