#pragma once
// ZuDemoFilesArea: the file interface. A folder's entries (sub-folders,
// files and documents) and header document, and the information and bytes
// of a single file; the bytes are those the Documents service answers for
// the file's id, from the data folder's documents/ folder. Loads files.xml.
//
//   ZuDemoFilesArea files(folder, state);
//   files.serveOn(serve);   // FileControl Query, ReadInfo and Read

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "devserver/internal/ZuDemoArea.h"
#include "platform/foundation/Bytes.h"

class ZuDemoFilesArea : public ZuDemoArea {
 public:
  static constexpr const char* kFileControl = "Moltrix.Document.Generic.FileControl";

  ZuDemoFilesArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

 private:
  Response query(const Request& request);
  Response readInfo(const Request& request);
  Response read(const Request& request);
  // The entry of file type 1 with that FileCode; raises "UnknownFile".
  const std::shared_ptr<ZuClass>& fileWithId(const std::string& fileId) const;
  // The bytes of the file's copy in documents/; none when there is none.
  std::optional<Bytes> bytesOfFile(const std::string& fileId) const;
  // The File record of ReadInfo and Read: name, creation time, version and
  // the size of its bytes.
  std::shared_ptr<ZuClass> fileData(const std::string& fileId) const;

  std::filesystem::path documents_;
  std::map<std::string, std::shared_ptr<ZuClass>> folders_;  // by FolderId, "" the root
  std::map<std::string, std::shared_ptr<ZuClass>> files_;    // by FileCode, files only
};
