#pragma once
// ZuFolder: a folder as the file interface lists it: its entries in the
// server's order, header document, list settings and whether its entries
// have been stored from a reply. The file manager creates and archives it
// (every field under its own name, the entries as one archive of their own,
// so that reading the settings does not decode them); the folder of the
// organisation's tree with its counters is ZuFolderInfo. Copies share their
// entries.
//
//   auto folder = std::make_shared<ZuFolder>("{F1}", "", 0, false, 1, entries, false, false);
//   folder->folderLoaded();   // false until the file manager marks it

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/ZuFile.h"
#include "files/ZuFolderEntries.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolder : public NSCoding {
 public:
  using Files = ZuFolderEntries::Files;

  ZuFolder(std::string folderId, std::string folderHeaderDocumentCode,
           std::int32_t folderHeaderDocumentVersionNumber, bool folderTypeListAdvertisementsVisible,
           std::int32_t folderTypeListImageFormat, Files folderFiles, bool folderTypePreloadDocuments,
           bool folderTypePreloadMediaData);

  const std::string& folderId() const { return folderId_; }
  // "" and 0 when the server names no header document.
  const std::string& folderHeaderDocumentCode() const { return folderHeaderDocumentCode_; }
  void setFolderHeaderDocumentCode(std::string code) { folderHeaderDocumentCode_ = std::move(code); }
  std::int32_t folderHeaderDocumentVersionNumber() const { return folderHeaderDocumentVersionNumber_; }
  void setFolderHeaderDocumentVersionNumber(std::int32_t number) { folderHeaderDocumentVersionNumber_ = number; }
  bool folderTypeListAdvertisementsVisible() const { return folderTypeListAdvertisementsVisible_; }
  void setFolderTypeListAdvertisementsVisible(bool visible) { folderTypeListAdvertisementsVisible_ = visible; }
  // 0 no image, 1 wide, 2 square, 3 circular.
  std::int32_t folderTypeListImageFormat() const { return folderTypeListImageFormat_; }
  void setFolderTypeListImageFormat(std::int32_t format) { folderTypeListImageFormat_ = format; }
  // Decoded from the stored record when first asked for.
  const Files& folderFiles() const { return folderFiles_->files(); }
  void setFolderFiles(Files files) { folderFiles_ = std::make_shared<ZuFolderEntries>(std::move(files)); }
  bool folderLoaded() const { return folderLoaded_; }
  void setFolderLoaded(bool loaded) { folderLoaded_ = loaded; }
  bool folderTypePreloadDocuments() const { return folderTypePreloadDocuments_; }
  bool folderTypePreloadMediaData() const { return folderTypePreloadMediaData_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolder"; }
  // A missing or mistyped key reads as "", 0, NO or no entries; records
  // that keep their entries as a list of objects read too.
  static std::shared_ptr<ZuFolder> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string folderId_;
  std::string folderHeaderDocumentCode_;
  std::int32_t folderHeaderDocumentVersionNumber_;
  bool folderTypeListAdvertisementsVisible_;
  std::int32_t folderTypeListImageFormat_;
  std::shared_ptr<const ZuFolderEntries> folderFiles_;
  bool folderLoaded_ = false;
  bool folderTypePreloadDocuments_;
  bool folderTypePreloadMediaData_;
};
