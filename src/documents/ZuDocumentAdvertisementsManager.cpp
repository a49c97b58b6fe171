/*
 * Keeps a local archive of the documents of one folder and hands them out by type code, with an
 * optional check of frequency weights. Setting a folder id remembers it in the user defaults and
 * starts a load: a folder query, removal of archived documents the query no longer names, then a
 * load of the full documents, which are written to the archive. The getters read that archive and
 * never wait for a load, so until one finishes they return what earlier loads left. Filtering,
 * picking and counting down are passed on to the frequency weights, which keep their own files.
 */
#include "documents/ZuDocumentAdvertisementsManager.h"

#include <unordered_set>
#include <utility>

#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

const char* const kAdvertisementsFolderIdDefaultsKey = "ADVERTISEMENTS_FOLDER_ID";
// Passed to both the document files and the weight files, so a change here affects the two
// together.
constexpr int kAdvertisementsCaches = 1;

// The name is the folder document id without the version number, so a newer version of a document
// overwrites the older file instead of standing beside it. The weights get the same function, and
// removal uses it too; all of them have to agree on the name.
std::string advertisementFileName(const ZuDocument& document) { return document.folderDocumentId(); }

}  // namespace

std::shared_ptr<ZuDocumentAdvertisementsManager>
ZuDocumentAdvertisementsManager::initWithDocumentManagerFolderDocumentManager(
    std::shared_ptr<ZuDocumentManager> documentManager, std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
    Languages activeDocumentLanguages) {
  // The store has to be owned by a shared_ptr from the start: the loads take weak_from_this(),
  // which would be empty otherwise, and the query's answer would then be dropped.
  std::shared_ptr<ZuDocumentAdvertisementsManager> store(new ZuDocumentAdvertisementsManager(
      std::move(documentManager), std::move(folderDocumentManager), std::move(activeDocumentLanguages)));
  // The id of an earlier run is taken up but not loaded: the loader sets it
  // again on its next root load, and a load of its own at the app's start
  // would run beside the loader's first pass through the document store.
  store->advertisementsFolderId_ =
      NSUserDefaults::standardUserDefaults()->stringForKey(kAdvertisementsFolderIdDefaultsKey).value_or("");
  return store;
}

ZuDocumentAdvertisementsManager::ZuDocumentAdvertisementsManager(
    std::shared_ptr<ZuDocumentManager> documentManager, std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
    Languages activeDocumentLanguages)
    : documentManager_(std::move(documentManager)),
      folderDocumentManager_(std::move(folderDocumentManager)),
      activeDocumentLanguages_(std::move(activeDocumentLanguages)),
      advertisements_("ADVERTISEMENTS", kAdvertisementsCaches, ZuFiles::Keeping::kCache),
      advertisementsFrequencyWeights_(
          ZuFiles("ADVERTISEMENTS_FREQUENCY_WEIGHTS", kAdvertisementsCaches, ZuFiles::Keeping::kCache),
          advertisementFileName) {}

void ZuDocumentAdvertisementsManager::setAdvertisementsFolderId(const std::string& advertisementsFolderId) {
  setAdvertisementsFolderIdOnAdvertisementsLoaded(advertisementsFolderId, nullptr);
}

void ZuDocumentAdvertisementsManager::setAdvertisementsFolderIdOnAdvertisementsLoaded(
    const std::string& advertisementsFolderId, OnAdvertisementsLoaded onAdvertisementsLoaded) {
  // Set before the load below, which takes the folder from this member and not from a parameter.
  advertisementsFolderId_ = advertisementsFolderId;
  auto defaults = NSUserDefaults::standardUserDefaults();
  // An empty id forgets the remembered folder and starts no load. Documents already archived are
  // not touched here, so the getters go on returning them.
  if (advertisementsFolderId_.empty()) {
    if (defaults->stringForKey(kAdvertisementsFolderIdDefaultsKey)) {
      defaults->removeObjectForKey(kAdvertisementsFolderIdDefaultsKey);
    }
    return;
  }
  defaults->setObjectForKey(advertisementsFolderId_, kAdvertisementsFolderIdDefaultsKey);
  defaults->synchronize();
  loadAdvertisementsWithOnAdvertisementsLoaded(std::move(onAdvertisementsLoaded));
}

void ZuDocumentAdvertisementsManager::loadAdvertisements() { loadAdvertisementsWithOnAdvertisementsLoaded(nullptr); }

void ZuDocumentAdvertisementsManager::loadAdvertisementsWithOnAdvertisementsLoaded(
    OnAdvertisementsLoaded onAdvertisementsLoaded) {
  // Without a folder or a query manager there is nothing to ask, so the completion runs at once,
  // before this call returns.
  if (advertisementsFolderId_.empty() || !folderDocumentManager_) {
    if (onAdvertisementsLoaded) onAdvertisementsLoaded();
    return;
  }
  // Held weakly so that a query still under way does not keep the store alive.
  std::weak_ptr<ZuDocumentAdvertisementsManager> weak = weak_from_this();
  folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {advertisementsFolderId_}, activeDocumentLanguages_,
      [weak, onAdvertisementsLoaded](const FolderDocuments& queried, const auto&, const auto& error) {
        auto self = weak.lock();
        if (!self) return;
        // A failed query says nothing about what the folder holds: the
        // stored advertisements stay until a query answers.
        if (error) {
          if (onAdvertisementsLoaded) onAdvertisementsLoaded();
          return;
        }
        // Removal comes first and needs only the ids of the query. With A and B archived and a
        // query that returns B and C, A is deleted, then B is overwritten and C added once their
        // documents arrive. A successful query with no documents empties the archive.
        self->removeOldAdvertisementsWithQueriedFolderDocuments(queried);
        self->loadDocuments(queried, onAdvertisementsLoaded);
      });
}

void ZuDocumentAdvertisementsManager::loadDocuments(const FolderDocuments& queried,
                                                    const OnAdvertisementsLoaded& onAdvertisementsLoaded) {
  ZuDocumentManager::Versions versions;
  for (const auto& folderDocument : queried) {
    versions.push_back(std::make_shared<ZuFolderDocumentVersion>(folderDocument->documentVersionNumber(),
                                                                 folderDocument->documentVersionPublishTime(),
                                                                 folderDocument->folderDocumentId()));
  }
  // The document store tells no completion about an empty list.
  if (versions.empty() || !documentManager_) {
    if (onAdvertisementsLoaded) onAdvertisementsLoaded();
    return;
  }
  std::weak_ptr<ZuDocumentAdvertisementsManager> weak = weak_from_this();
  documentManager_->loadDocumentsWithFolderDocumentVersionsOnLoadFolderDocuments(
      versions, [weak, onAdvertisementsLoaded](const Documents& documents, const auto& error) {
        auto self = weak.lock();
        // After a failed load nothing is written, and the documents that survived the removal stay
        // as they were. The completion runs in either case and carries no error, so a caller
        // learns the outcome only by reading the advertisements again.
        if (self && !error) {
          for (const auto& document : documents) {
            if (document) self->advertisements_.archiveObjectToFile(document, advertisementFileName(*document));
          }
        }
        if (onAdvertisementsLoaded) onAdvertisementsLoaded();
      });
}

// Reads and decodes the files on each call, so callers get fresh objects, and a change to one of
// them does not reach the archive by itself. A missing folder listing gives an empty list, and a
// file that does not yield a ZuDocument is left out.
ZuDocumentAdvertisementsManager::Documents ZuDocumentAdvertisementsManager::getAdvertisements() const {
  Documents documents;
  for (const std::string& name : advertisements_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto document = advertisements_.unarchiveObjectFromFile(name).objectOfClass<ZuDocument>()) {
      documents.push_back(std::move(document));
    }
  }
  return documents;
}

// Const because only files change, no member. Documents are matched by folder document id alone,
// so one with a new version number is kept here and replaced by the load that follows.
void ZuDocumentAdvertisementsManager::removeOldAdvertisementsWithQueriedFolderDocuments(
    const FolderDocuments& folderDocuments) const {
  std::unordered_set<std::string> queried;
  for (const auto& folderDocument : folderDocuments) {
    if (folderDocument) queried.insert(folderDocument->folderDocumentId());
  }
  for (const auto& advertisement : getAdvertisements()) {
    if (!queried.contains(advertisement->folderDocumentId())) {
      advertisements_.removeFile(advertisementFileName(*advertisement));
    }
  }
}

ZuDocumentAdvertisementsManager::Documents ZuDocumentAdvertisementsManager::getAdvertisementsWithTypeCode(
    const std::string& documentTypeCode) const {
  return getAdvertisementsWithTypeCodeCheckFrequencyWeight(documentTypeCode, false);
}

ZuDocumentAdvertisementsManager::Documents
ZuDocumentAdvertisementsManager::getAdvertisementsWithTypeCodeCheckFrequencyWeight(const std::string& documentTypeCode,
                                                                                   bool checkFrequencyWeight) const {
  return advertisementsFrequencyWeights_.eligible(getAdvertisements(), documentTypeCode, checkFrequencyWeight,
                                                  activeDocumentLanguages_);
}

std::shared_ptr<ZuDocument> ZuDocumentAdvertisementsManager::getAdvertisementWithTypeCode(
    const std::string& documentTypeCode) const {
  return getAdvertisementWithTypeCodeCheckFrequencyWeight(documentTypeCode, false);
}

std::shared_ptr<ZuDocument> ZuDocumentAdvertisementsManager::getAdvertisementWithTypeCodeCheckFrequencyWeight(
    const std::string& documentTypeCode, bool checkFrequencyWeight) const {
  auto picked = advertisementsFrequencyWeights_.pick(getAdvertisements(), documentTypeCode, checkFrequencyWeight,
                                                     activeDocumentLanguages_);
  // The mark is set on the object handed out and is not written back to the archive here; the list
  // getters do not set it.
  if (picked) picked->setDocumentIsAdvertisement(true);
  return picked;
}

std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> ZuDocumentAdvertisementsManager::getCurrentFrequencyWeights()
    const {
  return advertisementsFrequencyWeights_.getCurrentFrequencyWeights();
}

std::shared_ptr<ZuDocumentFrequencyWeight> ZuDocumentAdvertisementsManager::getCurrentFrequencyWeightForDocument(
    const std::shared_ptr<ZuDocument>& document) const {
  return advertisementsFrequencyWeights_.getCurrentFrequencyWeightForDocument(document);
}

std::int32_t ZuDocumentAdvertisementsManager::getMaxFrequencyWeightForDocument(
    const std::shared_ptr<ZuDocument>& document) {
  return ZuDocumentFrequencyWeights::getMaxFrequencyWeightForDocument(document);
}

// Picking an advertisement does not call this; a caller that wants a showing to count has to do so
// itself.
void ZuDocumentAdvertisementsManager::decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document) const {
  advertisementsFrequencyWeights_.decreaseFrequencyWeight(document);
}
