/*
 * Keeps one ordered list of listeners and passes each event to those that adopt the matching
 * protocol. The registration templates in the header turn a listener into an Entry, which
 * registerEntry and unregisterEntry use to change the list. Each fire method wraps one handler
 * call in a lambda and hands it to announce or announceToViewers, which run it at once over a copy
 * of the list. The list is the only state, and nothing here locks it.
 */
#include "documents/ZuDocumentUpdateManager.h"

#include <algorithm>
#include <utility>

// Both checks come before the list is touched, so a refused listener leaves no entry. `viewer`
// only selects the check and isn't stored: a listener adopting both protocols hears both kinds of
// events whichever value it registered with. A null listener has neither view and is refused
// either way.
void ZuDocumentUpdateManager::registerEntry(Entry entry, bool viewer) {
  if (viewer && !entry.viewer) {
    ZuException::throwExceptionWithNameReason(
        "ZuDocumentViewerUpdateHandlerRequired",
        "The target handler must implement the ZuDocumentViewerUpdateHandler protocol.");
  }
  if (!viewer && !entry.document) {
    ZuException::throwExceptionWithNameReason(
        "ZuDocumentUpdateHandlerRequired", "The target handler must implement the ZuDocumentUpdateHandler protocol.");
  }
  // Identity is the address of the whole object, so a second registration is dropped and the
  // listener keeps its first place in the order.
  const bool registered =
      std::any_of(entries_.begin(), entries_.end(), [&](const Entry& held) { return held.identity == entry.identity; });
  if (!registered) entries_.push_back(std::move(entry));
}

// Entries are matched by identity alone, so a pointer to either protocol will do. A null listener
// removes nothing, as registerEntry never lets a null identity in.
void ZuDocumentUpdateManager::unregisterEntry(const Entry& entry) {
  std::erase_if(entries_, [&](const Entry& held) { return held.identity == entry.identity; });
}

template <typename Call>
void ZuDocumentUpdateManager::announce(Call call) {
  // The copy keeps the loop valid when a callback registers or unregisters, which may reallocate
  // or shift entries_. It also holds shared pointers, so a listener removed midway stays alive and
  // is still called in this round. An announcement fired from a callback takes its own copy and
  // finishes before this one goes on.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries) {
    if (entry.document) call(*entry.document);
  }
}

template <typename Call>
void ZuDocumentUpdateManager::announceToViewers(Call call) {
  // Copied for the same reasons as in announce.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries) {
    if (entry.viewer) call(*entry.viewer);
  }
}

void ZuDocumentUpdateManager::fireQueryDocumentTypesReady(bool success) {
  // Capturing by reference is enough because announce calls the lambda before it returns and
  // doesn't keep it.
  announce([&](Handler& handler) { handler.onQueryDocumentTypesReady(success); });
}

void ZuDocumentUpdateManager::fireQueryDocumentsReadyDocumentCount(bool success, std::int32_t documentCount) {
  announce([&](Handler& handler) { handler.onQueryDocumentsReadyDocumentCount(success, documentCount); });
}

void ZuDocumentUpdateManager::fireLoadDocumentReady(bool success) {
  announce([&](Handler& handler) { handler.onLoadDocumentReady(success); });
}

void ZuDocumentUpdateManager::fireLoadDocumentsReady(bool success) {
  announce([&](Handler& handler) { handler.onLoadDocumentsReady(success); });
}

void ZuDocumentUpdateManager::fireQueryDocumentVersionsException(const std::optional<Handler::Versions>& versions,
                                                                 const Handler::Error& exception) {
  // Listeners get references to the caller's own optionals, with no copy made for each of them.
  announce([&](Handler& handler) { handler.onQueryDocumentVersionsException(versions, exception); });
}

void ZuDocumentUpdateManager::fireLoadFolderDocumentsFolderDocumentIdsException(
    const std::optional<Handler::Documents>& documents, const std::optional<Handler::Ids>& folderDocumentIds,
    const Handler::Error& exception) {
  announce([&](Handler& handler) {
    handler.onLoadFolderDocumentsFolderDocumentIdsException(documents, folderDocumentIds, exception);
  });
}

void ZuDocumentUpdateManager::fireLoadDocumentImagesReadyWithDocument(bool success,
                                                                      const std::shared_ptr<ZuDocument>& document) {
  announce([&](Handler& handler) { handler.onLoadDocumentImagesReadyWithDocument(success, document); });
}

void ZuDocumentUpdateManager::fireLoadMediaReadyWithFolderId(bool success, const std::string& folderId) {
  announce([&](Handler& handler) { handler.onLoadMediaReadyWithFolderId(success, folderId); });
}

void ZuDocumentUpdateManager::fireLoadMediaReadyWithFolderDocuments(bool success,
                                                                    const Handler::Documents& folderDocuments) {
  announce([&](Handler& handler) { handler.onLoadMediaReadyWithFolderDocuments(success, folderDocuments); });
}

void ZuDocumentUpdateManager::fireNewVersionAvailableForDocumentWithCode(const std::string& documentCode) {
  announce([&](Handler& handler) { handler.onNewVersionAvailableForDocumentWithCode(documentCode); });
}

void ZuDocumentUpdateManager::fireDocumentLoadingFinishedForOrganisationWithCode(const std::string& organisationCode) {
  announce([&](Handler& handler) { handler.onDocumentLoadingFinishedForOrganisationWithCode(organisationCode); });
}

void ZuDocumentUpdateManager::fireDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(
    const std::string& organisationCode, const std::string& folderId, bool success) {
  announce([&](Handler& handler) {
    handler.onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode, folderId, success);
  });
}

void ZuDocumentUpdateManager::fireDocumentLoadingFinished() {
  announce([](Handler& handler) { handler.onDocumentLoadingFinished(); });
}

void ZuDocumentUpdateManager::fireSetDocumentElementInputAnswersReady(bool success) {
  announce([&](Handler& handler) { handler.onSetDocumentElementInputAnswersReady(success); });
}

// From here on the events go to the viewer protocol; a listener with only the document view stays
// silent even though it is in the same list.
void ZuDocumentUpdateManager::fireUIRefreshFinished() {
  announceToViewers([](ZuDocumentViewerUpdateHandler& handler) { handler.onUIRefreshFinished(); });
}

void ZuDocumentUpdateManager::fireDidSelectMusicAlbum() {
  announceToViewers([](ZuDocumentViewerUpdateHandler& handler) { handler.onDidSelectMusicAlbum(); });
}

void ZuDocumentUpdateManager::fireDidSelectMusicTrack() {
  announceToViewers([](ZuDocumentViewerUpdateHandler& handler) { handler.onDidSelectMusicTrack(); });
}

void ZuDocumentUpdateManager::fireDidSelectVideo() {
  announceToViewers([](ZuDocumentViewerUpdateHandler& handler) { handler.onDidSelectVideo(); });
}

void ZuDocumentUpdateManager::fireDidSelectPhoto() {
  announceToViewers([](ZuDocumentViewerUpdateHandler& handler) { handler.onDidSelectPhoto(); });
}
