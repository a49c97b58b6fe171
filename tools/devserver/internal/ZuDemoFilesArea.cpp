/*
 * Answers folder listings and single-file requests from records loaded once by the constructor.
 * folders_ holds the folder records, and files_ shares the file entries inside those same records,
 * so that a file can be found without its folder. Names and versions come from the records, while
 * sizes and contents are read from disk at each request. An id missing from these maps raises a
 * ZuException.
 */
#include "devserver/internal/ZuDemoFilesArea.h"


#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSData.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

constexpr const char* kDownloadableFile = "1";

}  // namespace

ZuDemoFilesArea::ZuDemoFilesArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state), documents_(folder / "documents") {
  for (const auto& record : loadData(folder, "files.xml")->list("Folders")->items()) {
    folders_[text(*record, "FolderId")] = record;
    for (const auto& entry : record->list("Files")->items()) {
      // Other entry types still appear in a folder's listing but are not indexed, so asking for
      // one by its code raises "UnknownFile". If a code occurs twice, the later entry wins.
      if (text(*entry, "FileType") == kDownloadableFile) files_[text(*entry, "FileCode")] = entry;
    }
  }
}

void ZuDemoFilesArea::serveOn(const Serve& serve) {
  serve(kFileControl, "Query", handler(this, &ZuDemoFilesArea::query));
  serve(kFileControl, "ReadInfo", handler(this, &ZuDemoFilesArea::readInfo));
  serve(kFileControl, "Read", handler(this, &ZuDemoFilesArea::read));
}

ZuDevServer::Response ZuDemoFilesArea::query(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  // A request without FolderId means the root folder, which is stored under the empty id.
  const std::string folderId = field(*request.message, "FolderId").value_or("");
  auto folder = folders_.find(folderId);
  if (folder == folders_.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  ZuClass reply("Message");
  for (const char* name : {"FolderHeaderDocumentCode", "FolderHeaderDocumentVersionNumber"}) {
    if (auto value = field(*folder->second, name)) reply.attribute(name)->setValue(*value);
  }
  ZuDemoArea::Items entries;
  for (const auto& entry : folder->second->list("Files")->items()) {
    auto copy = copyOf(*entry, "Files");
    if (text(*entry, "FileType") == kDownloadableFile) {
      // The size is set only when the file has a copy on disk; otherwise this step leaves the
      // entry's own fields as they were copied.
      if (auto bytes = bytesOfFile(text(*entry, "FileCode"))) {
        copy->attribute("FileSize")->setValue(std::to_string(bytes->size()));
      }
    }
    entries.push_back(copy);
  }
  reply.list("Files")->setItems(entries);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoFilesArea::readInfo(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  ZuClass reply("Message");
  // The record returned by fileData lives until the end of this statement, long enough for its
  // elements to be handed over.
  reply.class_("File")->setElements(fileData(required(*request.message, "FileId"))->elements());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoFilesArea::read(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  const std::string fileId = required(*request.message, "FileId");
  auto file = fileData(fileId);
  // The bytes travel as hex text, two digits for each byte. A known file without a copy on disk is
  // answered with no bytes and a FileSize of 0 instead of an error.
  file->attribute("FileData")->setValue(NSData::dataToHex(bytesOfFile(fileId).value_or(Bytes{})));
  ZuClass reply("Message");
  reply.class_("File")->setElements(file->elements());
  return replyWith(request.operation, reply);
}

const std::shared_ptr<ZuClass>& ZuDemoFilesArea::fileWithId(const std::string& fileId) const {
  auto file = files_.find(fileId);
  if (file == files_.end()) throw ZuException("UnknownFile", "There is no file '" + fileId + "'");
  return file->second;
}

std::optional<Bytes> ZuDemoFilesArea::bytesOfFile(const std::string& fileId) const {
  // The ids of files.xml name files inside documents/; a request's id is
  // looked up there first.
  if (!files_.count(fileId)) return std::nullopt;
  // The map is searched with the id exactly as given, but the file on disk is named without
  // braces: "{F1}" is read from documents/F1.
  return NSData::dataWithContentsOfFile(documents_ / NSString::stringByStrippingBrackets(fileId));
}

std::shared_ptr<ZuClass> ZuDemoFilesArea::fileData(const std::string& fileId) const {
  const auto& entry = fileWithId(fileId);
  auto file = std::make_shared<ZuClass>("File");
  // A field that the entry lacks is left out of the answer rather than sent empty.
  for (const char* name : {"FileName", "FileCreateTime", "FileVersionNumber"}) {
    if (auto value = field(*entry, name)) file->attribute(name)->setValue(*value);
  }
  // Measured from the same bytes that read sends, so the size follows the file on disk and not a
  // number in files.xml.
  file->attribute("FileSize")->setValue(std::to_string(bytesOfFile(fileId).value_or(Bytes{}).size()));
  return file;
}
