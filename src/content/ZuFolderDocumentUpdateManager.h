#pragma once
// ZuFolderDocumentUpdateManager: the folder store's registry of handlers
// that hear the results of folder and document queries made without a
// completion. The folder store owns the one registry, forwards
// registrations to it and is the only caller of its announcements.
//
//   registry.registerUpdateHandler(loaderQueue);
//   registry.fireQueryFoldersFolderIdsException(folders, folderIds, std::nullopt);
//
// On success the list is there and the failure absent; on failure the list
// is absent and the failure is "QueryFolders.Failed" or
// "QueryDocuments.Failed". Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuHandlerList.h"

class ZuFolderDocument;
class ZuFolderInfo;

class ZuFolderDocumentUpdateHandler {
 public:
  using Folders = std::optional<std::vector<std::shared_ptr<ZuFolderInfo>>>;
  using Documents = std::optional<std::vector<std::shared_ptr<ZuFolderDocument>>>;
  using FolderIds = std::optional<std::vector<std::string>>;

  virtual ~ZuFolderDocumentUpdateHandler() = default;
  // Folders were queried; `folderIds` are the request's.
  virtual void onQueryFoldersFolderIdsException(const Folders& /*folders*/, const FolderIds& /*folderIds*/,
                                                const std::optional<ZuException>& /*exception*/) {}
  // Folder documents were queried.
  virtual void onQueryDocumentsFolderIdsException(const Documents& /*documents*/, const FolderIds& /*folderIds*/,
                                                  const std::optional<ZuException>& /*exception*/) {}
};

class ZuFolderDocumentUpdateManager {
 public:
  using Handler = ZuFolderDocumentUpdateHandler;

  // Raises "ZuFolderDocumentUpdateHandlerRequired" for no handler; a handler
  // is kept once, strongly.
  void registerUpdateHandler(const std::shared_ptr<Handler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<Handler>& handler);
  // A copy of the list, in registration order.
  std::vector<std::shared_ptr<Handler>> getUpdateHandlers() const { return updateHandlers_.handlers(); }

  // Tell every handler, in registration order. A handler that registers or
  // unregisters meanwhile changes the list for the next announcement only.
  void fireQueryFoldersFolderIdsException(const Handler::Folders& folders, const Handler::FolderIds& folderIds,
                                          const std::optional<ZuException>& exception);
  void fireQueryDocumentsFolderIdsException(const Handler::Documents& documents, const Handler::FolderIds& folderIds,
                                            const std::optional<ZuException>& exception);

  // The handler being told during an announcement; empty otherwise.
  const std::shared_ptr<Handler>& updateHandler() const { return updateHandler_; }

 private:
  template <typename Call>
  void announce(Call call);

  ZuHandlerList<Handler> updateHandlers_{"ZuFolderDocumentUpdateHandlerRequired", "ZuFolderDocumentUpdateHandler"};
  std::shared_ptr<Handler> updateHandler_;
};
