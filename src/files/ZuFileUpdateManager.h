#pragma once
// ZuFileUpdateManager: the file store's registry of handlers, in
// registration order, each once. Main loop only.
//
//   updates.registerUpdateHandler(viewer);
//   updates.fireQueryFilesWithFolder(folder);   // viewer->onQueryFilesWithFolder(folder)

#include <memory>
#include <vector>

#include "files/ZuFileUpdateHandler.h"
#include "platform/foundation/ZuHandlerList.h"

class ZuFileUpdateManager {
 public:
  // Raises "ZuFileUpdateHandlerRequired" for no handler.
  void registerUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler) { handlers_.add(handler); }
  void unregisterUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler) { handlers_.remove(handler); }
  // A copy, so that a handler may register or unregister while being told.
  std::vector<std::shared_ptr<ZuFileUpdateHandler>> getUpdateHandlers() const { return handlers_.handlers(); }

  void fireQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) const {
    for (const auto& handler : handlers_.handlers()) handler->onQueryFilesWithFolder(folder);
  }
  void fireQueryFilesFailedWithFolderIdError(const std::string& folderId, const ZuException& error) const {
    for (const auto& handler : handlers_.handlers()) handler->onQueryFilesFailedWithFolderIdError(folderId, error);
  }
  void fireReadFile() const {
    for (const auto& handler : handlers_.handlers()) handler->onReadFile();
  }

 private:
  ZuHandlerList<ZuFileUpdateHandler> handlers_{"ZuFileUpdateHandlerRequired", "ZuFileUpdateHandler"};
};
