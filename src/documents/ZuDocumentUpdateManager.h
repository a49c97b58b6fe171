#pragma once
// ZuDocumentUpdateManager: a registry of listeners and the announcements made
// to them. The document store owns one for its listeners
// (ZuDocumentUpdateHandler); each document viewer container owns one for the
// listeners of its viewer events (ZuDocumentViewerUpdateHandler).
//
//   ZuDocumentUpdateManager registry;
//   registry.registerUpdateHandlerViewer(listScreen, false);
//   registry.fireDocumentLoadingFinished();       // listScreen hears it
//
// A listener is kept once, strongly, until it unregisters: an object that
// owns the registry (or something that owns it) registers a weak forwarder,
// not itself. An announcement walks a copy of the list in registration
// order, so a listener that registers or unregisters listeners meanwhile
// (itself included) changes the list for the next announcement only.
// Listeners of the other protocol are passed over. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/ZuDocumentViewerUpdateHandler.h"

class ZuDocumentUpdateManager {
 public:
  using Handler = ZuDocumentUpdateHandler;

  // Appends `listener` unless it is registered. With `viewer` NO it must
  // adopt ZuDocumentUpdateHandler, else "ZuDocumentUpdateHandlerRequired" is
  // raised; with YES ZuDocumentViewerUpdateHandler, else
  // "ZuDocumentViewerUpdateHandlerRequired". A failed registration adds
  // nothing.
  template <class Listener>
  void registerUpdateHandlerViewer(const std::shared_ptr<Listener>& listener, bool viewer) {
    registerEntry(entryOf(listener), viewer);
  }
  // Removes `listener`; nothing when it is not registered.
  template <class Listener>
  void unregisterUpdateHandler(const std::shared_ptr<Listener>& listener) {
    unregisterEntry(entryOf(listener));
  }
  // The number of registered listeners.
  std::size_t updateHandlerCount() const { return entries_.size(); }

  void fireQueryDocumentTypesReady(bool success);
  void fireQueryDocumentsReadyDocumentCount(bool success, std::int32_t documentCount);
  void fireLoadDocumentReady(bool success);
  void fireLoadDocumentsReady(bool success);
  void fireQueryDocumentVersionsException(const std::optional<Handler::Versions>& versions,
                                          const Handler::Error& exception);
  void fireLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Handler::Documents>& documents,
                                                         const std::optional<Handler::Ids>& folderDocumentIds,
                                                         const Handler::Error& exception);
  void fireLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document);
  void fireLoadMediaReadyWithFolderId(bool success, const std::string& folderId);
  void fireLoadMediaReadyWithFolderDocuments(bool success, const Handler::Documents& folderDocuments);
  void fireNewVersionAvailableForDocumentWithCode(const std::string& documentCode);
  void fireDocumentLoadingFinishedForOrganisationWithCode(const std::string& organisationCode);
  void fireDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                         const std::string& folderId, bool success);
  void fireDocumentLoadingFinished();
  void fireSetDocumentElementInputAnswersReady(bool success);

  void fireUIRefreshFinished();
  void fireDidSelectMusicAlbum();
  void fireDidSelectMusicTrack();
  void fireDidSelectVideo();
  void fireDidSelectPhoto();

 private:
  // One listener seen through each protocol it adopts; `identity` is the
  // whole object, so that both views of it are one listener.
  struct Entry {
    std::shared_ptr<ZuDocumentUpdateHandler> document;
    std::shared_ptr<ZuDocumentViewerUpdateHandler> viewer;
    const void* identity = nullptr;
  };

  template <class Listener>
  static Entry entryOf(const std::shared_ptr<Listener>& listener) {
    return {std::dynamic_pointer_cast<ZuDocumentUpdateHandler>(listener),
            std::dynamic_pointer_cast<ZuDocumentViewerUpdateHandler>(listener),
            listener ? dynamic_cast<const void*>(listener.get()) : nullptr};
  }
  void registerEntry(Entry entry, bool viewer);
  void unregisterEntry(const Entry& entry);
  template <typename Call>
  void announce(Call call);
  template <typename Call>
  void announceToViewers(Call call);

  std::vector<Entry> entries_;
};
