/*
 * Carries out the document store's exchanges with the server and the checks of its cached
 * versions. A full synchronisation is a chain: refresh asks for the document types, their reply
 * asks for the matching documents, and each loaded batch either hands over to the store's
 * processQueriedDocuments or ends the run. Loads on demand and version queries stand apart from
 * that chain and answer through a callback or an event. The functions keep no state themselves: it
 * lives in the store, which pending replies hold weakly. Replies to loads and version queries are
 * converted on the background queue, and their results are announced on the main loop.
 */
#include "documents/internal/ZuDocumentSynchronisation.h"

#include <algorithm>
#include <chrono>

#include "api/data/ZuFieldValue.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentType.h"
#include "documents/ZuDocumentConverter.h"
#include "documents/internal/ZuDocumentSend.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/NSString.h"
#include "runtime/ZuMessage.h"

namespace {

using Sync = ZuDocumentSynchronisation;
using Weak = std::weak_ptr<ZuDocumentManager>;

constexpr std::int32_t kLoggedOff = 0;
// 1 January 2001 00:00:00 UTC, in seconds since 1970.
constexpr std::int64_t kReferenceDate = 978307200;

std::shared_ptr<NSRunLoop> mainLoop() { return NSRunLoop::mainRunLoop(); }

void logException(const std::string& transaction, const ZuException& failure) {
  ZuSystemLog::write("[ZuDocumentManager] Exception: " + transaction + " - " + ZuMessage::describeFailure(failure));
}

using ZuDocumentSend::send;

// Runs `work` on the background queue, then `reply` with its result on the
// main loop; neither runs once the store is gone. The reply message is held
// until the work is done. A reply the work cannot read fails its request
// (`failed`), as one the transport could not read.
template <typename R>
void inBackground(const Weak& weak, std::function<R(ZuDocumentManager&)> work,
                  std::function<void(ZuDocumentManager&, R)> reply, std::function<void(const ZuException&)> failed) {
  // The optional tells "the store is gone" from a real result. With R as bool, work that returns
  // false gives an optional holding false, so the reply still runs; only an empty optional skips
  // it. The store is locked once for each half, because it may go away between them.
  mainLoop()->postBackgroundTaskAndReplyWithResult<std::optional<R>>(
      [weak, work = std::move(work)]() -> std::optional<R> {
        auto store = weak.lock();
        if (!store) return std::nullopt;
        return work(*store);
      },
      [weak, reply = std::move(reply)](std::optional<R> result) {
        auto store = weak.lock();
        if (store && result) reply(*store, std::move(*result));
      },
      std::move(failed));
}

// Converts each record; a record that cannot be read is left out, and the
// log names the first such record's failure and how many there were, once.
template <typename List, typename Convert>
auto convertEach(const List& records, const std::string& transaction, Convert convert) {
  // The element type is taken from what the converter returns. The expression inside decltype is
  // never run, so an empty list is fine here.
  std::vector<decltype(convert(*records.begin()))> converted;
  std::optional<ZuException> first;
  std::size_t unread = 0;
  for (auto record : records) {
    // Only ZuException is caught for a single record. Any other exception leaves the loop and
    // gives up the whole conversion.
    try {
      converted.push_back(convert(record));
    } catch (const ZuException& failure) {
      if (!first) first = failure;
      ++unread;
    }
  }
  if (first) {
    // The first failure is named in the log entry itself, so the count covers the rest: three
    // unread records give "and 2 more", a single one adds nothing.
    const std::string more = unread > 1 ? " (and " + std::to_string(unread - 1) + " more records left out)" : "";
    logException(transaction, ZuException(first->name(), first->reason() + more, first->userInfo()));
  }
  return converted;
}

// No count of attempts is kept. A retried request that fails again comes back here through its own
// failure handler and plans the next attempt.
void retryLater(const std::shared_ptr<ZuDocumentManager>& store, std::function<void(ZuDocumentManager&)> retry) {
  mainLoop()->performAfterDelay<ZuDocumentManager>(store, std::chrono::seconds(Sync::kRetrySeconds),
                                                   std::move(retry));
}

// Retries and background work receive the store as a reference, while the requests take a shared
// pointer. This needs a store that is already owned by a shared pointer.
std::shared_ptr<ZuDocumentManager> strongOf(ZuDocumentManager& store) { return store.shared_from_this(); }

}  // namespace

// ---- Requests

std::shared_ptr<DocumentControlInterface> ZuDocumentSynchronisation::documentControl(const ZuDocumentManager& store) {
  // Null here means that no request can be made. Callers then leave their message null, and send
  // turns that into a posted "NoServerConnection" failure, so being offline takes the same path as
  // a failed request.
  if (!store.mapLibraryManager_ || !store.connection_) return nullptr;
  return store.connection_->DocumentControlInterface();
}

std::shared_ptr<FolderDocumentControlInterface> ZuDocumentSynchronisation::folderDocumentControl(
    const ZuDocumentManager& store) {
  if (!store.mapLibraryManager_ || !store.connection_) return nullptr;
  return store.connection_->FolderDocumentControlInterface();
}

// Reads mapLibraryManager_ without a check of its own. Callers must first have obtained a control
// interface, which documentControl and folderDocumentControl give only when the library manager is
// set.
template <typename Message>
std::shared_ptr<Message> ZuDocumentSynchronisation::withCodes(const ZuDocumentManager& store,
                                                              std::shared_ptr<Message> message,
                                                              const std::string& organisationCode) {
  const auto& library = *store.mapLibraryManager_;
  ZuRequestCodes::setCodes(*message, library.applicationCode(), library.deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(*message, organisationCode, ZuRequestCodes::Organisation::kWhenPresent);
  return message;
}

// Runs report between the local log entry and the library's trace, and before it returns, which is
// why callers may capture their locals by reference. The library manager is tested after report,
// so the test sees the store as the listeners left it.
void ZuDocumentSynchronisation::reportFailure(ZuDocumentManager& store, const std::string& transaction,
                                              const ZuException& failure, const std::function<void()>& report) {
  logException(transaction, failure);
  report();
  if (store.mapLibraryManager_) {
    store.mapLibraryManager_->logTraceWithCodeSourceText(transaction, failure.name(),
                                                         ZuMessage::describeFailure(failure));
  }
}

// ---- The full synchronisation

void ZuDocumentSynchronisation::refresh(const Store& store) {
  // A refresh during a running synchronisation does nothing. The failure handlers of the chain do
  // not clear this flag themselves, since their planned retry carries on the same run.
  if (store->documentsLoading_) return;
  queryDocumentTypes(store);
}

void ZuDocumentSynchronisation::queryDocumentTypes(const Store& store) {
  // Set here and not in refresh, because a retry enters at this method directly; through refresh
  // it would be stopped by the flag its own run had set.
  store->documentsLoading_ = true;
  std::shared_ptr<DocumentControl_QueryDocumentTypesMessage> message;
  if (auto documents = documentControl(*store)) {
    message = withCodes(*store, documents->createQueryDocumentTypesMessage(), store->organisationCode());
  }
  Weak weak = store;
  send<DocumentControl_QueryDocumentTypesMessage>(
      message, "QueryDocumentTypes",
      [weak](const std::shared_ptr<DocumentControl_QueryDocumentTypesMessage>& reply) {
        auto self = weak.lock();
        if (!self) return;
        // Read every record before the stored types change: one that cannot
        // be read fails the request and keeps them.
        DocumentTypes types;
        for (DocumentGenericDocumentTypeClass record : reply->DocumentTypes()) {
          // A record that converts to null is left out, while one that raises goes to the failure
          // handler and is asked for again later.
          if (auto type = ZuDocumentConverter::documentTypeOf(record)) types.push_back(std::move(type));
        }
        self->documentTypes_.removeAllFiles();
        for (const auto& type : types) self->documentTypes_.archiveObjectToFile(type, type->documentTypeCode());
        // The next request is on its way before listeners hear that the types are ready. If there
        // is no connection, its failure is posted and so still comes after this event.
        queryDocumentsWithDocumentTypeFilter(self, self->getDocumentTypes());
        self->updateManager_.fireQueryDocumentTypesReady(true);
      },
      [weak](const ZuException& failure) {
        auto self = weak.lock();
        if (!self) return;
        reportFailure(*self, "QueryDocumentTypes", failure, [&] {
          // The retry is planned before the event, so the chain goes on whatever the listeners do
          // with the failure.
          retryLater(self, [](ZuDocumentManager& again) { queryDocumentTypes(strongOf(again)); });
          self->updateManager_.fireQueryDocumentTypesReady(false);
        });
      });
}

void ZuDocumentSynchronisation::queryDocumentsWithDocumentTypeFilter(const Store& store,
                                                                     const std::optional<DocumentTypes>& filter) {
  // Kept for the failure handler, which repeats the query with the same types. An absent filter is
  // stored as an empty one, and both send a request that names no types.
  store->tempFilterDocumentTypes_ = filter.value_or(DocumentTypes{});
  std::shared_ptr<DocumentControl_QueryDocumentsMessage> message;
  if (auto documents = documentControl(*store)) {
    message = withCodes(*store, documents->createQueryDocumentsMessage(), store->organisationCode());
    if (filter && !filter->empty()) {
      auto types = message->FilterDocumentTypes();
      for (const auto& type : *filter) types.append().setDocumentTypeCode(type->documentTypeCode());
    }
  }
  Weak weak = store;
  send<DocumentControl_QueryDocumentsMessage>(
      message, "QueryDocuments",
      [weak](const std::shared_ptr<DocumentControl_QueryDocumentsMessage>& reply) {
        auto self = weak.lock();
        if (!self) return;
        // All records are converted before the queried files are removed. One unreadable record
        // thus fails the whole query and leaves the earlier set in place, unlike the loads below,
        // which skip such a record.
        Documents queried;
        for (DocumentGenericDocumentForQueryClass record : reply->Documents()) {
          DocumentGenericDocumentClass document(record.classTarget());
          queried.push_back(ZuDocumentConverter::shortDocumentOf(document, false));
        }
        self->queriedDocuments_.removeAllFiles();
        // The document code serves as the file name, and the loads rely on it later to take
        // finished documents out of this folder by code.
        for (const auto& document : queried) self->queriedDocuments_.archiveObjectToFile(document, document->documentCode());
        self->processQueriedDocuments();
        self->tempFilterDocumentTypes_.clear();
        // Counted after processQueriedDocuments has worked on the new set, so the event gives the
        // number of documents left there, not the number the server sent.
        auto left = self->queriedDocuments_.contentsOfFolder().value_or(Ids{});
        self->updateManager_.fireQueryDocumentsReadyDocumentCount(true, static_cast<std::int32_t>(left.size()));
      },
      [weak](const ZuException& failure) {
        auto self = weak.lock();
        if (!self) return;
        reportFailure(*self, "QueryDocuments", failure, [&] {
          // Copied now, because another query may replace the member before the delay is over.
          DocumentTypes filter = self->tempFilterDocumentTypes_;
          retryLater(self, [filter](ZuDocumentManager& again) {
            queryDocumentsWithDocumentTypeFilter(strongOf(again), filter);
          });
          self->updateManager_.fireQueryDocumentsReadyDocumentCount(false, 0);
        });
      });
}

// Loads one batch of the queried documents. The queriedDocuments_ folder is the work list of the
// run: each reply takes its batch out, and the run goes on until the folder is empty. The batch is
// also kept in tempDocuments_, from which a failure repeats it unchanged.
void ZuDocumentSynchronisation::loadDocumentsWithDocuments(const Store& store, const Documents& documents) {
  store->tempDocuments_ = documents;
  std::shared_ptr<DocumentControl_LoadDocumentsMessage> message;
  if (auto control = documentControl(*store)) {
    message = withCodes(*store, control->createLoadDocumentsMessage(), store->organisationCode());
    auto requests = message->DocumentRequests();
    for (const auto& document : documents) requests.append().setDocumentCode(document->documentCode());
  }
  Weak weak = store;
  // The codes are copied for the background work, which then needs neither the document objects
  // nor tempDocuments_ while the main loop may be using them.
  Ids asked;
  for (const auto& document : documents) asked.push_back(document->documentCode());
  // One handler serves both a failed request and a reply that the background work could not
  // process. Listeners are told that loading has finished even though a retry is planned, so they
  // may hear of several endings in one run.
  const auto failed = [weak](const ZuException& failure) {
    auto self = weak.lock();
    if (!self) return;
    reportFailure(*self, "LoadDocuments", failure, [&] {
      Documents again = self->tempDocuments_;
      retryLater(self, [again](ZuDocumentManager& store) { loadDocumentsWithDocuments(strongOf(store), again); });
      self->updateManager_.fireLoadDocumentsReady(false);
      self->updateManager_.fireDocumentLoadingFinished();
      self->updateManager_.fireDocumentLoadingFinishedForOrganisationWithCode(self->organisationCode());
    });
  };
  send<DocumentControl_LoadDocumentsMessage>(
      message, "LoadDocuments",
      [weak, asked, failed](const std::shared_ptr<DocumentControl_LoadDocumentsMessage>& message) {
        inBackground<bool>(
            weak,
            [message, asked](ZuDocumentManager& self) {
              auto loaded = convertEach(message->Documents(), "LoadDocuments", [](DocumentGenericDocumentClass record) {
                return ZuDocumentConverter::shortDocumentOf(record, true);
              });
              for (const auto& document : loaded) {
                self.loadedDocuments_.archiveDocumentToFile(
                    document, self.getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(document->documentCode(),
                                                                                            "", true));
              }
              // The test is on the records sent, not on those converted. A reply without records
              // clears the whole work list and so ends the run, while a reply whose records were
              // all unreadable takes out only its own batch.
              if (message->Documents().count() == 0) {
                self.queriedDocuments_.removeAllFiles();
              } else {
                // Removes what actually came, which covers a document returned under a code that
                // was not asked for.
                for (const auto& document : loaded) self.queriedDocuments_.removeFile(document->documentCode());
                // What was asked leaves the batch too, answered or not, so a
                // document the server leaves out is not asked for again and again.
                for (const auto& code : asked) self.queriedDocuments_.removeFile(code);
              }
              // This decides between another batch and the end: with 10 documents queried and 4 of
              // them asked for and answered, 6 files stay and the result is true. A folder that
              // cannot be listed counts as empty.
              return !self.queriedDocuments_.contentsOfFolder().value_or(Ids{}).empty();
            },
            [](ZuDocumentManager& self, bool more) {
              // The batch is done, so there is nothing left to repeat. This comes before
              // processQueriedDocuments, so that a batch started from there does not lose its own
              // list.
              self.tempDocuments_.clear();
              if (more) {
                self.updateManager_.fireLoadDocumentReady(true);
                self.processQueriedDocuments();
              } else {
                self.endSynchronisation();
              }
            },
            failed);
      },
      failed);
}

// ---- Loads on demand

void ZuDocumentSynchronisation::loadDocumentsWithDocumentCodesFolderIdOrganisationCode(
    const Store& store, const Ids& documentCodes, const std::optional<std::string>& folderId,
    const std::string& organisationCode) {
  const std::string folder = folderId.value_or("");
  Ids stale;
  for (const std::string& item : documentCodes) {
    // Each item has the form version, bar, code. An item without a bar cannot be compared and is
    // passed over, so it is never asked for.
    auto versioned = versionedCodeOf(item);
    if (!versioned) continue;
    auto copy = store->getDocumentWithDocumentCodeFolderIdOrganisationCode(versioned->second, folderId, organisationCode);
    // For the item "7|ABC", a missing copy or one of version 6 is stale, while a copy of version 7
    // or 8 is kept. Only stale codes go into the request.
    if (!isCurrent(copy ? std::optional(copy->documentVersionNumber()) : std::nullopt, versioned->first)) {
      stale.push_back(versioned->second);
    }
  }
  // Nothing has to be fetched, so the events are fired before this method returns; listeners must
  // be registered before the call.
  if (stale.empty()) {
    store->updateManager_.fireLoadDocumentsReady(true);
    store->updateManager_.fireDocumentLoadingFinished();
    store->updateManager_.fireDocumentLoadingFinishedForOrganisationWithCode(store->organisationCode());
    return;
  }
  std::shared_ptr<DocumentControl_LoadDocumentsMessage> message;
  if (auto control = documentControl(*store)) {
    message = withCodes(*store, control->createLoadDocumentsMessage(), organisationCode);
    if (!folder.empty()) message->setFolderId(folder);
    auto requests = message->DocumentRequests();
    for (const auto& code : stale) requests.append().setDocumentCode(code);
  }
  Weak weak = store;
  const auto failed = [weak, folder, organisationCode](const ZuException& failure) {
    auto self = weak.lock();
    if (!self) return;
    // No retry is planned for a load on demand. The event names the organisation and folder, so a
    // listener can tell which of several loads failed and decide what to do.
    reportFailure(*self, "LoadDocuments", failure, [&] {
      self->updateManager_.fireDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode,
                                                                                            folder, false);
    });
  };
  send<DocumentControl_LoadDocumentsMessage>(
      message, "LoadDocuments",
      [weak, folder, organisationCode, failed](const std::shared_ptr<DocumentControl_LoadDocumentsMessage>& message) {
        inBackground<bool>(
            weak,
            [message, folder, organisationCode](ZuDocumentManager& self) {
              auto loaded = convertEach(message->Documents(), "LoadDocuments",
                                        [&](DocumentGenericDocumentClass record) {
                                          // Capturing by reference is sound because convertEach
                                          // calls the converter only before it returns, while the
                                          // captured values still exist.
                                          return ZuDocumentConverter::documentOf(record, folder, organisationCode);
                                        });
              for (const auto& document : loaded) {
                self.loadedDocuments_.archiveDocumentToFile(
                    document, self.getFileNameForDocumentWithCodeFolderIdOrganisationCode(document->documentCode(),
                                                                                         folder, organisationCode));
              }
              // The value carries no information; inBackground merely needs one to pass on.
              // Success is reported even when single records were unreadable and left out.
              return true;
            },
            [folder, organisationCode](ZuDocumentManager& self, bool) {
              self.updateManager_.fireDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode,
                                                                                                    folder, true);
            },
            failed);
      },
      failed);
}

// Converts the loaded folder documents, stores each in its folder and returns them. Runs as
// background work for both folder document loads. withCompletion is true when the caller gave a
// callback; it selects the name used in the log and whether the folder entry's read mark is taken
// over.
ZuDocumentSynchronisation::Documents ZuDocumentSynchronisation::keepFolderDocuments(
    ZuDocumentManager& store, DocumentControl_LoadDocumentsMessage& reply, bool withCompletion) {
  const std::string organisationCode = store.organisationCode();
  const std::string transaction = withCompletion ? "LoadFolderDocuments" : "LoadFolderDocumentsWithVersions";
  auto loaded = convertEach(reply.Documents(), transaction, [&](DocumentGenericDocumentClass record) {
    std::string folderDocumentId = record.FolderDocumentId();
    // Read once: it gives the folder and the read mark.
    auto entry = store.folderDocuments_.unarchiveObjectFromFile(folderDocumentId).objectOfClass<ZuFolderDocument>();
    auto document = ZuDocumentConverter::documentOf(record, entry ? entry->folderId() : std::string(), organisationCode);
    // Both loads replace the stored copy: the share must not depend on which came last.
    document->setFileSharingObjectId(record.isNullFolderDocumentObjectId() ? "" : record.FolderDocumentObjectId());
    // The converted document replaces the stored copy, so a document already read in its folder is
    // marked as opened here before it is stored.
    if (withCompletion && entry && entry->folderDocumentIsRead()) document->setDocumentUserOpened(true);
    return document;
  });
  // Storing begins only after every record has been through the converter, so an exception that
  // ends the conversion leaves the stored copies untouched.
  for (const auto& document : loaded) store.storeDocumentInItsFolder(document);
  return loaded;
}

void ZuDocumentSynchronisation::loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
    const Store& store, const Ids& folderDocumentIds, OnLoadFolderDocuments onLoadFolderDocuments) {
  // The shortcut holds only with a callback. Without one, an empty list still sends a request, one
  // that names no folder documents.
  if (folderDocumentIds.empty() && onLoadFolderDocuments) {
    // Nothing to ask: no request, and the answer comes as a reply would.
    mainLoop()->postTask([onLoadFolderDocuments] { onLoadFolderDocuments({}, std::nullopt); });
    return;
  }
  std::shared_ptr<DocumentControl_LoadDocumentsMessage> message;
  if (auto control = documentControl(*store)) {
    message = withCodes(*store, control->createLoadDocumentsMessage(), store->organisationCode());
    if (!folderDocumentIds.empty()) {
      auto requests = message->FolderDocumentRequests();
      for (const auto& id : folderDocumentIds) requests.append().setFolderDocumentId(id);
    }
  }
  Weak weak = store;
  const bool withCompletion = static_cast<bool>(onLoadFolderDocuments);
  const auto failed = [weak, folderDocumentIds, onLoadFolderDocuments](const ZuException& failure) {
    // A callback takes the failure alone: nothing is logged here, no event is fired, and it is
    // called even when the store is gone. After a successful request it is different, since
    // inBackground drops the reply once the store is gone.
    if (onLoadFolderDocuments) {
      onLoadFolderDocuments({}, failure);
      return;
    }
    auto self = weak.lock();
    if (!self) return;
    reportFailure(*self, "LoadFolderDocuments", failure, [&] {
      self->updateManager_.fireLoadFolderDocumentsFolderDocumentIdsException(
          std::nullopt, folderDocumentIds, ZuException("LoadFolderDocuments.Failed", failure.reason()));
    });
  };
  send<DocumentControl_LoadDocumentsMessage>(
      message, "LoadFolderDocuments",
      [weak, withCompletion, folderDocumentIds,
       onLoadFolderDocuments, failed](const std::shared_ptr<DocumentControl_LoadDocumentsMessage>& message) {
        inBackground<Documents>(
            weak,
            [message, withCompletion](ZuDocumentManager& self) {
              return keepFolderDocuments(self, *message, withCompletion);
            },
            [folderDocumentIds, onLoadFolderDocuments](ZuDocumentManager& self, Documents documents) {
              if (onLoadFolderDocuments) {
                onLoadFolderDocuments(documents, std::nullopt);
              } else {
                self.updateManager_.fireLoadFolderDocumentsFolderDocumentIdsException(documents, folderDocumentIds,
                                                                                       std::nullopt);
              }
            },
            failed);
      },
      failed);
}

// Brings a current copy in line with the folder's list without asking the server. The first
// matching entry that is read marks an unopened copy as opened now and stores it. A copy that was
// opened before keeps its date.
void ZuDocumentSynchronisation::carryReadMark(ZuDocumentManager& store, const std::shared_ptr<ZuDocument>& copy,
                                              const FolderDocuments& folderDocuments) {
  for (const auto& folderDocument : folderDocuments) {
    if (folderDocument && folderDocument->folderDocumentId() == copy->folderDocumentId() &&
        folderDocument->folderDocumentIsRead() && !copy->documentUserOpened()) {
      copy->setDocumentUserOpened(true);
      copy->setDocumentUserOpenedDate(mainLoop()->wallNow());
      store.storeDocumentInItsFolder(copy);
      return;
    }
  }
  // A current copy is written again only where it is missing.
  if (!store.isStoredInItsFolder(*copy)) store.storeDocumentInItsFolder(copy);
}

void ZuDocumentSynchronisation::loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
    const Store& store, const Versions& versions, const FolderDocuments& folderDocuments,
    OnLoadFolderDocuments onLoadFolderDocuments) {
  Documents current;
  Ids stale;
  for (const auto& version : versions) {
    if (!version) continue;
    // The index tells the stale ones; only the current copies are read.
    auto copy = isCurrent(store->loadedDocuments_.storedVersionOf(version->folderDocumentId()),
                          version->documentVersionNumber())
                    ? store->getDocumentWithFolderDocumentId(version->folderDocumentId())
                    : nullptr;
    // A copy counts as current only if it could also be fetched. When the index gives a good
    // version but no document comes back, the entry is treated as stale and loaded again.
    if (copy) {
      current.push_back(copy);
      carryReadMark(*store, copy, folderDocuments);
    } else {
      stale.push_back(version->folderDocumentId());
    }
  }
  // The wrapper adds the current copies to whatever the load brings. With 5 versions of which 2
  // are stale, the callback gets up to 2 loaded documents followed by the 3 current ones. With
  // none stale, the load posts an empty result and the 3 become all 5; on a failure the current
  // copies arrive together with the error.
  if (onLoadFolderDocuments) {
    loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
        store, stale, [current, onLoadFolderDocuments](const Documents& loaded, const Error& error) {
          Documents all = loaded;
          all.insert(all.end(), current.begin(), current.end());
          onLoadFolderDocuments(all, error);
        });
    return;
  }
  // The event is posted and not fired here, so listeners hear it after this method has returned,
  // just as they would with a reply from the server.
  if (stale.empty()) {
    Weak weak = store;
    mainLoop()->postTask([weak, current] {
      if (auto self = weak.lock()) {
        self->updateManager_.fireLoadFolderDocumentsFolderDocumentIdsException(current, std::nullopt, std::nullopt);
      }
    });
    return;
  }
  std::shared_ptr<DocumentControl_LoadDocumentsMessage> message;
  if (auto control = documentControl(*store)) {
    message = withCodes(*store, control->createLoadDocumentsMessage(), store->organisationCode());
    auto requests = message->FolderDocumentRequests();
    for (const auto& id : stale) requests.append().setFolderDocumentId(id);
  }
  Weak weak = store;
  const auto failed = [weak](const ZuException& failure) {
    auto self = weak.lock();
    if (!self) return;
    // The event carries no documents at all, not even the current copies found above; a listener
    // that wants those must take them from the store.
    reportFailure(*self, "LoadFolderDocumentsWithVersions", failure, [&] {
      self->updateManager_.fireLoadFolderDocumentsFolderDocumentIdsException(
          std::nullopt, std::nullopt, ZuException("LoadFolderDocuments.Failed", failure.reason()));
    });
  };
  send<DocumentControl_LoadDocumentsMessage>(
      message, "LoadFolderDocumentsWithVersions",
      [weak, current, failed](const std::shared_ptr<DocumentControl_LoadDocumentsMessage>& message) {
        inBackground<Documents>(
            weak, [message](ZuDocumentManager& self) { return keepFolderDocuments(self, *message, false); },
            [current](ZuDocumentManager& self, Documents documents) {
              // Loaded documents come first and cached ones after them, so the result does not
              // follow the order of the versions asked for.
              documents.insert(documents.end(), current.begin(), current.end());
              self.updateManager_.fireLoadFolderDocumentsFolderDocumentIdsException(documents, std::nullopt,
                                                                                     std::nullopt);
            },
            failed);
      },
      failed);
}

void ZuDocumentSynchronisation::queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
    const Store& store, const Ids& folderDocumentIds, OnQueryDocumentVersions onQueryDocumentVersions) {
  // While logged off, or without a library manager, the call ends here with neither callback nor
  // event, so a caller must not wait for an answer in that state.
  if (!store->mapLibraryManager_ || store->mapLibraryManager_->state() == kLoggedOff) return;
  if (folderDocumentIds.empty()) {
    store->updateManager_.fireQueryDocumentVersionsException(Versions{}, std::nullopt);
    return;
  }
  std::shared_ptr<FolderDocumentControl_QueryDocumentVersionsMessage> message;
  if (auto control = folderDocumentControl(*store)) {
    message = withCodes(*store, control->createQueryDocumentVersionsMessage(), store->organisationCode());
    auto requests = message->FolderDocumentVersions();
    for (const auto& id : folderDocumentIds) requests.append().setFolderDocumentId(id);
  }
  Weak weak = store;
  const auto failed = [weak, onQueryDocumentVersions](const ZuException& failure) {
    // As with the folder document loads, a callback replaces the log entry and the event, and it
    // does not depend on the store still being there.
    if (onQueryDocumentVersions) {
      onQueryDocumentVersions({}, failure);
      return;
    }
    auto self = weak.lock();
    if (!self) return;
    reportFailure(*self, "QueryDocumentVersions", failure, [&] {
      self->updateManager_.fireQueryDocumentVersionsException(
          std::nullopt, ZuException("QueryDocumentVersions.Failed", failure.reason()));
    });
  };
  send<FolderDocumentControl_QueryDocumentVersionsMessage>(
      message, "QueryDocumentVersions",
      [weak, onQueryDocumentVersions, failed](
          const std::shared_ptr<FolderDocumentControl_QueryDocumentVersionsMessage>& message) {
        inBackground<Versions>(
            weak,
            [message](ZuDocumentManager&) {
              // The work does not touch the store; it runs in the background only to keep the
              // conversion off the main loop. Unreadable versions are left out, so the answer may
              // be shorter than the list of identifiers.
              return convertEach(message->FolderDocumentVersions(), "QueryDocumentVersions",
                                 [](DocumentGenericFolderDocumentVersionClass record) {
                                   return ZuDocumentConverter::versionOf(record);
                                 });
            },
            [onQueryDocumentVersions](ZuDocumentManager& self, Versions versions) {
              if (onQueryDocumentVersions) {
                onQueryDocumentVersions(versions, std::nullopt);
              } else {
                self.updateManager_.fireQueryDocumentVersionsException(versions, std::nullopt);
              }
            },
            failed);
      },
      failed);
}

// ---- Version checks against the cache

bool ZuDocumentSynchronisation::isCurrent(std::optional<std::int32_t> cachedVersion, std::int32_t wantedVersion) {
  // A newer copy than the one wanted is current too: cached 5 satisfies 4 and 5 but not 6. No
  // cached version never satisfies.
  return cachedVersion && *cachedVersion >= wantedVersion;
}

// Splits an item at its first bar and ends the code at the second, if there is one: "12|ABC|x"
// gives 12 and "ABC", and "3|" gives 3 with an empty code. Without a bar there is no result, which
// callers take as "skip this item".
std::optional<std::pair<std::int32_t, std::string>> ZuDocumentSynchronisation::versionedCodeOf(
    const std::string& item) {
  auto bar = item.find('|');
  if (bar == std::string::npos) return std::nullopt;
  auto next = item.find('|', bar + 1);
  std::string code = item.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  return std::make_pair(ZuFieldValue::toInt32(item.substr(0, bar)), std::move(code));
}

ZuDocumentSynchronisation::Ids ZuDocumentSynchronisation::getUnavailableFolderDocumentIdsWithFolderDocumentVersions(
    const ZuDocumentManager& store, const std::optional<Versions>& versions) {
  Ids unavailable;
  for (const auto& version : versions.value_or(Versions{})) {
    if (!version) continue;
    // Compares against the version index alone and opens no document, so a long list can be
    // checked cheaply. A document that was never stored has no version there and is reported as
    // unavailable.
    if (!isCurrent(store.loadedDocuments_.storedVersionOf(version->folderDocumentId()),
                   version->documentVersionNumber())) {
      unavailable.push_back(version->folderDocumentId());
    }
  }
  return unavailable;
}

// Answers as soon as one version is missing or too old. An absent or empty list gives true, since
// nothing is lacking.
bool ZuDocumentSynchronisation::hasDocumentsAvailableWithFolderDocumentVersions(
    const ZuDocumentManager& store, const std::optional<Versions>& versions) {
  for (const auto& version : versions.value_or(Versions{})) {
    if (!version) continue;
    if (!isCurrent(store.loadedDocuments_.storedVersionOf(version->folderDocumentId()),
                   version->documentVersionNumber())) {
      return false;
    }
  }
  return true;
}

bool ZuDocumentSynchronisation::hasDocumentsAvailableWithDocumentCodesFolderId(
    const ZuDocumentManager& store, const Ids& documentCodes, const std::optional<std::string>& folderId) {
  for (const auto& code : documentCodes) {
    // Looks only for a file under the expected name; the version of the stored copy plays no part.
    // Use the variant with versions when an outdated copy must not count.
    if (!store.loadedDocuments_.files().hasFile(store.getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(code, folderId, true))) {
      return false;
    }
  }
  return true;
}

bool ZuDocumentSynchronisation::hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(
    ZuDocumentManager& store, const Ids& documentCodes, const std::optional<std::string>& folderId) {
  const std::string organisationCode = store.organisationCode();
  for (const auto& item : documentCodes) {
    auto versioned = versionedCodeOf(item);
    if (!versioned) continue;
    // The version is read from the document itself, so each item costs a lookup of the copy, and
    // the loop stops at the first one that is missing or too old. Items without a bar are skipped
    // and cannot make the answer false.
    auto copy = store.getDocumentWithDocumentCodeFolderIdOrganisationCode(versioned->second, folderId, organisationCode);
    if (!isCurrent(copy ? std::optional(copy->documentVersionNumber()) : std::nullopt, versioned->first)) return false;
  }
  return true;
}

// Joins a GUID without braces, the whole seconds since the reference date, a dot and the app
// version. One minute after that date, with version 4.2.1, the GUID is followed by "60.4-2-1".
std::string ZuDocumentSynchronisation::getObjectSignature() {
  std::string guid = NSString::createGUID();
  std::erase(guid, '{');
  std::erase(guid, '}');
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(mainLoop()->wallNow().time_since_epoch()).count() -
                 kReferenceDate;
  std::string version;
  // Without a version in the bundle, or with one that is not text, the version part stays empty
  // and the signature ends with the dot.
  if (auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString")) {
    if (const auto* text = value->getIf<std::string>()) version = *text;
  }
  // The version's own dots become dashes, so they cannot be confused with the dot that separates
  // the version from the seconds.
  std::replace(version.begin(), version.end(), '.', '-');
  return guid + std::to_string(seconds) + "." + version;
}
