#pragma once
// ZuDemoSharingArea: the shared folders. Each share (the application's own,
// without a record id, or a record's, by its FolderDocumentObjectId) lists
// its items by item path; a file item names its bytes in documents/ by
// `ItemFileId`, which is never sent back. Loads sharing.xml.
//
//   ZuDemoSharingArea sharing(folder, state);
//   sharing.serveOn(serve);                                   // FolderControl QueryItems
//   auto id = sharing.fileIdOfItem("", "\\\\Plans\\floor.pdf");  // for the Documents service

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoSharingArea : public ZuDemoArea {
 public:
  static constexpr const char* kFolderControl = "Moltrix.Sharing.Generic.FolderControl";

  ZuDemoSharingArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

  // The documents/ file of the file item at `itemPath` (its folder's path,
  // a backslash and its name) of the share of `recordId` (braces dropped,
  // "" for the application's); none for an unknown item.
  std::optional<std::string> fileIdOfItem(const std::string& recordId, const std::string& itemPath) const;

 private:
  Response queryItems(const Request& request);

  // The items by (record id without braces, item path).
  std::map<std::pair<std::string, std::string>, Items> items_;
};
