/*
 * Keeps documents as archived files and answers lookups by folder document id, code, type, folder
 * and language from those files. A loaded document sits in loadedDocuments_ under its folder
 * document id and under a name built from its code, and one with a folder has a further copy in
 * that folder's own store; the write methods keep these in step. Queried documents wait in
 * queriedDocuments_ until processQueriedDocuments() compares their versions and asks for the stale
 * ones. Server traffic, media, outbox, inbox, history and visibility are handed to helper classes,
 * many of which receive this manager as a shared pointer.
 */
#include "documents/ZuDocumentManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <unicode/locid.h>
#include <utility>

#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentConverter.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentFrequencyWeight.h"
#include "documents/ZuDocumentFrequencyWeights.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentType.h"
#include "documents/ZuHistoricDocument.h"
#include "documents/internal/ZuDocumentGraphImage.h"
#include "documents/internal/ZuDocumentHistory.h"
#include "documents/internal/ZuDocumentInbox.h"
#include "documents/internal/ZuDocumentMediaLoader.h"
#include "documents/internal/ZuDocumentOutbox.h"
#include "documents/internal/ZuDocumentSynchronisation.h"
#include "documents/internal/ZuDocumentUserSettings.h"
#include "documents/internal/ZuDocumentVisibleContent.h"
#include "library/MapLibraryManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuRandomSource.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "runtime/ZuIdStoreName.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The directory number shared by the stores here. getOutboxDocumentCount() builds its own ZuFiles
// from it, so that count and outboxDocuments_ look at the same folder only while both use this
// number.
constexpr int kCaches = 1;
constexpr const char* kLastUpdateTimeKey = "DocumentsLastUpdateTime";
constexpr const char* kAdvertisementsFolderIdKey = "AdvertisementsFolderId";

// A missing text and an empty one become the same, so a file name built for no folder equals the
// one built for the folder "".
std::string textOf(const std::optional<std::string>& text) { return text.value_or(""); }

// The size test comes first because the subtraction is unsigned: for "ab" and ".acme", 2 - 5 would
// wrap to a huge position instead of giving false.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

constexpr auto kAdvertisementsKept = std::chrono::minutes(60);

// A document without a language passes whatever the list holds. With {1}, documents of language 1
// and those without a language stay; with an empty list only those without a language do.
bool inLanguages(const ZuDocument& document, const std::vector<std::int32_t>& languages) {
  const std::int32_t language = document.documentLanguage();
  return language == ZuDocument::kNoLanguage ||
         std::find(languages.begin(), languages.end(), language) != languages.end();
}

// Only the document's side is lowered here, so the caller must pass the type code already in lower
// case. "News" as the second argument would match nothing.
bool ofType(const ZuDocument& document, const std::string& lowerTypeCode) {
  return NSString::lowercaseString(document.documentTypeCode()) == lowerTypeCode;
}

// Folder "{F1}" and code "Offer" give "{F1}.Offer". The version is not part of the name, so a
// newer version of a document goes on with the weight file of the one before.
std::string frequencyWeightFileName(const ZuDocument& document) {
  return document.documentFolderId() + "." + document.documentCode();
}

std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

}  // namespace

// The folder names given here are the link to what earlier runs stored: a changed name starts with
// an empty folder. The frequency weights, archived documents, outbox documents and draft ids are
// opened without Keeping::kCache, unlike the stores for types, loaded and queried documents, media
// and folder documents. The weights get a function for their file names, so that their class need
// not know how a name is built.
ZuDocumentManager::ZuDocumentManager(std::shared_ptr<MapLibraryManager> library,
                                     std::shared_ptr<ZuFileManager> fileManager, std::string organisationCode)
    : mapLibraryManager_(std::move(library)),
      fileManager_(std::move(fileManager)),
      organisationCode_(std::move(organisationCode)),
      documentTypes_("DocumentsDocumentTypes", kCaches, ZuFiles::Keeping::kCache),
      loadedDocuments_(ZuFiles("DocumentsLoadedDocuments", kCaches, ZuFiles::Keeping::kCache),
                       ZuFiles("DocumentsLoadedDocumentsIndex", kCaches, ZuFiles::Keeping::kCache)),
      queriedDocuments_("DocumentsQueriedDocuments", kCaches, ZuFiles::Keeping::kCache),
      frequencyWeights_(ZuFiles("DocumentElementFrequencyWeights", kCaches),
                        [](const ZuDocument& document) { return frequencyWeightFileName(document); }),
      loadedImages_("DocumentsLoadedImages", kCaches, ZuFiles::Keeping::kCache),
      loadedAudio_("DocumentAudio", kCaches, ZuFiles::Keeping::kCache),
      loadedVideos_("DocumentVideos", kCaches, ZuFiles::Keeping::kCache),
      archivedDocuments_("DocumentsArchivedDocuments", kCaches),
      folderDocuments_("FolderDocuments", kCaches, ZuFiles::Keeping::kCache),
      outboxDocuments_("OutboxDocuments", kCaches),
      draftDocumentIds_("DraftDocumentIds", kCaches) {
  // Drafts whose removal the last run did not finish.
  ZuFiles::removeLeftoversInDirectory(kCaches);
  // Without a library the connection and the object manager stay unset, while the file lookups
  // still work. std::get throws when the library answers "ServerConnection" with another kind of
  // module. An empty organisation code is passed on as no code at all.
  if (mapLibraryManager_) {
    connection_ = std::get<MapLibraryManager::ConnectionModule>(mapLibraryManager_->obtainModule("ServerConnection"));
    folderDocumentObjectManager_ = std::make_shared<ZuFolderDocumentObjectManager>(
        mapLibraryManager_, organisationCode_.empty() ? std::nullopt : std::optional<std::string>(organisationCode_));
  }
  // A stored value that is not a date is ignored, which leaves lastUpdateTime_ unset just as on a
  // first start.
  if (auto stored = defaults()->objectForKey(kLastUpdateTimeKey)) {
    if (const time_point* date = stored->getIf<ZuValue::Date>()) lastUpdateTime_ = *date;
  }
  advertisementsFolderId_ = defaults()->stringForKey(kAdvertisementsFolderIdKey);
}

// ---- State

void ZuDocumentManager::setOrganisationCode(std::string organisationCode) {
  {
    // The lock covers the text alone and is released before lastUpdateTime_ is reset.
    // organisationCode() copies under the same mutex, so a reader on another thread gets the old
    // code or the new one, not a string that is being replaced.
    std::lock_guard lock(organisationCodeMutex_);
    organisationCode_ = std::move(organisationCode);
  }
  lastUpdateTime_.reset();
}

std::string ZuDocumentManager::organisationCode() const {
  // Returned by value on purpose: a reference would outlive the lock and could be read while
  // setOrganisationCode() replaces the text.
  std::lock_guard lock(organisationCodeMutex_);
  return organisationCode_;
}

// Written to the defaults as well as to the member, because the constructor reads the id back from
// there at the next start. The text is moved only after the defaults have received it.
void ZuDocumentManager::setAdvertisementFolderId(std::string advertisementsFolderId) {
  defaults()->setObjectForKey(advertisementsFolderId, kAdvertisementsFolderIdKey);
  advertisementsFolderId_ = std::move(advertisementsFolderId);
}

// Covers document types, queried documents, images, loaded documents and frequency weights. The
// stores of single folders, audio, videos, folder documents, archived documents, the outbox and
// the drafts are left alone, so getDocumentsWithFolderId() can still answer afterwards.
void ZuDocumentManager::clearCache() {
  for (const ZuFiles* store :
       {&documentTypes_, &queriedDocuments_, &loadedImages_}) {
    store->removeAllFiles();
  }
  // Goes through the index object and not through files(): removing the files behind its back
  // would leave their names and types in the index.
  loadedDocuments_.removeAllFiles();
  frequencyWeights_.reset();
}

// ---- File names

std::string ZuDocumentManager::getFileNameForDocumentWithCodeFolderIdOrganisationCode(
    const std::string& documentCode, const std::optional<std::string>& folderId,
    const std::string& organisationCode) const {
  // Code "Welcome" without a folder and organisation "ACME" give "|Welcome.acme"; with folder
  // "{F1}" it is "{F1}|Welcome.acme". Only the organisation is lowered, so the code and the folder
  // id must be given in the case they were stored with.
  return textOf(folderId) + "|" + documentCode + "." + NSString::lowercaseString(organisationCode);
}

std::string ZuDocumentManager::getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(
    const std::string& documentCode, const std::optional<std::string>& folderId, bool addOrganisationCode) const {
  // One copy serves both the test and the name. Asking twice could see two different codes if
  // another thread changed the organisation in between. Without an organisation, or when none is
  // wanted, the name ends after the code: "|Welcome".
  const std::string organisation = organisationCode();
  if (organisation.empty() || !addOrganisationCode) return textOf(folderId) + "|" + documentCode;
  return getFileNameForDocumentWithCodeFolderIdOrganisationCode(documentCode, folderId, organisation);
}

// ---- Reads

ZuFiles ZuDocumentManager::folderStore(const std::string& folderId) const {
  // Readers and writers of a folder's copies both come through here, which is what keeps them on
  // the same store name for the same folder id.
  return ZuFiles(ZuIdStoreName::forFolderId(folderId), kCaches, ZuFiles::Keeping::kCache);
}

// Null stands for a file that gave no document, and the callers take it as absent: they skip the
// name or try the next one.
std::shared_ptr<ZuDocument> ZuDocumentManager::readDocument(const ZuFiles& store, const std::string& fileName) const {
  return store.unarchiveObjectFromFile(fileName).objectOfClass<ZuDocument>();
}

// Names that give no document are skipped, so the result can be shorter than the list of names and
// positions in the two do not correspond. The order of the names is kept.
ZuDocumentManager::Documents ZuDocumentManager::readDocuments(const ZuFiles& store, const Ids& fileNames) const {
  Documents documents;
  for (const std::string& name : fileNames) {
    if (auto document = readDocument(store, name)) documents.push_back(std::move(document));
  }
  return documents;
}

ZuDocumentManager::Documents ZuDocumentManager::readDistinctDocuments(const Ids& fileNames) const {
  // A document is kept under its folder document id and its code file name.
  // Changes in its folder rewrite only the first, so that file stands for it.
  Documents documents;
  // Maps a folder document id to the place its document took in the result, so that a better copy
  // found later can take over that place.
  std::map<std::string, std::size_t> positions;
  for (const std::string& name : fileNames) {
    auto document = readDocument(loadedDocuments_.files(), name);
    if (!document) continue;
    const std::string& id = document->folderDocumentId();
    // Without an id there is nothing to recognise a second copy by, so such a document is kept for
    // each file it was read from.
    if (id.empty()) {
      documents.push_back(std::move(document));
      continue;
    }
    // emplace() leaves an existing entry as it is and points to it. The size is taken before the
    // document is appended, so it is the index the document is about to get.
    const auto [at, added] = positions.emplace(id, documents.size());
    if (added) {
      documents.push_back(std::move(document));
    } else if (name == id) {
      // The file named by the id wins wherever it comes in the list. If "|Welcome.acme" was read
      // first into place 0 and "{W}" follows with the same id, "{W}" replaces it at place 0. In
      // the opposite order the code copy fails this test and is dropped.
      documents[at->second] = std::move(document);
    }
  }
  return documents;
}

ZuDocumentManager::Documents ZuDocumentManager::getDocuments() const {
  return readDistinctDocuments(loadedDocuments_.files().contentsOfFolder().value_or(Ids{}));
}

// No code gives no list, an empty code gives the distinct documents of every organisation, and
// "ACME" gives the files whose names end in ".acme" in any case. The match is on the file name, so
// files are opened only once their names fit. Copies are not merged here: a document stored under
// two code file names with this ending appears twice.
std::optional<ZuDocumentManager::Documents> ZuDocumentManager::getDocumentsForOrganisationWithCode(
    const std::optional<std::string>& organisationCode) const {
  if (!organisationCode) return std::nullopt;
  if (organisationCode->empty()) return getDocuments();
  const std::string end = "." + NSString::lowercaseString(*organisationCode);
  Ids names;
  // value_or() yields a vector that belongs to this loop, so the names can be moved out of it
  // without touching the store.
  for (std::string& name : loadedDocuments_.files().contentsOfFolder().value_or(Ids{})) {
    if (endsWith(NSString::lowercaseString(name), end)) names.push_back(std::move(name));
  }
  return readDocuments(loadedDocuments_.files(), names);
}

ZuDocumentManager::Documents ZuDocumentManager::getDocumentsWithFolderId(
    const std::optional<std::string>& folderId) const {
  // A missing or empty id ends here, since it names no folder whose store could be opened.
  if (!folderId || folderId->empty()) return {};
  return getDocumentsWithFolderIds({*folderId});
}

ZuDocumentManager::Documents ZuDocumentManager::getDocumentsWithFolderIds(const Ids& folderIds) const {
  return getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(folderIds, 1, 0, 0, 0);
}

ZuDocumentManager::Documents
ZuDocumentManager::getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountDocumentTagIds(
    const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
    std::int32_t skipRowCount, const Ids& /*documentTagIds*/) const {
  // An unknown order gives an empty result before any file is read. 0 sorts by publish time, 1 by
  // code, 2 by name.
  if (sortOrder < 0 || sortOrder > 2) return {};
  Documents documents;
  for (const std::string& folderId : folderIds) {
    const ZuFiles store = folderStore(folderId);
    Documents folder = readDocuments(store, store.contentsOfFolder().value_or(Ids{}));
    documents.insert(documents.end(), folder.begin(), folder.end());
  }
  // Sorting happens after the documents of all given folders have been joined, so the order runs
  // across folders. Being stable, it leaves documents with equal keys in the order they were read.
  std::stable_sort(documents.begin(), documents.end(), [sortOrder](const auto& a, const auto& b) {
    if (sortOrder == 0) return a->documentVersionPublishTime() < b->documentVersionPublishTime();
    if (sortOrder == 1) return a->documentCode() < b->documentCode();
    return a->documentName() < b->documentName();
  });
  // The sort above is ascending and direction 1 turns it round, so order 0 with direction 1 puts
  // the newest first. Documents with equal keys change places too and come out in the reverse of
  // the order they were read in.
  if (sortDirection == 1) std::reverse(documents.begin(), documents.end());
  // Skipping comes before the limit: of 10 documents, skip 2 and at most 3 gives the third to the
  // fifth. The skip is cut to the size, so skip 12 of 10 leaves an empty list instead of running
  // past the end.
  if (skipRowCount > 0) {
    documents.erase(documents.begin(), documents.begin() + std::min<std::size_t>(static_cast<std::size_t>(skipRowCount),
                                                                                 documents.size()));
  }
  // Zero or a negative count means no limit. The sign is tested before the cast, which would turn
  // a negative number into a huge one.
  if (maxRowCount > 0 && documents.size() > static_cast<std::size_t>(maxRowCount)) {
    documents.resize(static_cast<std::size_t>(maxRowCount));
  }
  return documents;
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithFolderDocumentId(
    const std::string& folderDocumentId) const {
  return readDocument(loadedDocuments_.files(), folderDocumentId);
}

ZuDocumentManager::Documents ZuDocumentManager::getDocumentsWithFolderDocumentIds(
    const std::optional<Ids>& folderDocumentIds) const {
  if (!folderDocumentIds) return {};
  return readDocuments(loadedDocuments_.files(), *folderDocumentIds);
}

// The load does not change the result of this call: the document was read before the request, so
// the caller gets null now and has to ask again after the load.
std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithFolderDocumentIdLoadWhenUnavailable(
    const std::string& folderDocumentId, bool loadWhenUnavailable) {
  auto document = getDocumentWithFolderDocumentId(folderDocumentId);
  if (!document && loadWhenUnavailable) loadDocumentsWithFolderDocumentId(folderDocumentId);
  return document;
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithDocumentCode(const std::string& documentCode) const {
  return getDocumentWithDocumentCodeFolderId(documentCode, std::string());
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithDocumentCodeFolderId(
    const std::string& documentCode, const std::optional<std::string>& folderId) const {
  // Every copy kept in a folder is kept under its code file name too.
  const std::string folder = textOf(folderId);
  // From the most specific name to the least. For code "FAQ", folder "{F1}" and organisation
  // "ACME" these are "{F1}|FAQ.acme", "{F1}|FAQ", "|FAQ.acme", "|FAQ" and "FAQ". A document of the
  // folder thus wins over one stored without a folder.
  const Ids names = {getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(documentCode, folder, true),
                     getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(documentCode, folder, false),
                     getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(documentCode, "", true),
                     getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(documentCode, "", false), documentCode};
  for (const std::string& name : names) {
    if (auto document = readDocument(loadedDocuments_.files(), name)) {
      // The copy found by code serves only to learn the id. The document returned is read from the
      // file named by that id, which is the one rewritten when the document changes in its folder.
      // The first hit decides: if the id's file is absent the result is null and later names are
      // not tried.
      return getDocumentWithFolderDocumentId(document->folderDocumentId());
    }
  }
  return nullptr;
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithDocumentCodeFolderIdOrganisationCode(
    const std::optional<std::string>& documentCode, const std::optional<std::string>& folderId,
    const std::optional<std::string>& organisationCode) {
  return getDocumentWithDocumentCodeFolderIdOrganisationCodeLoadWhenUnavailable(documentCode, folderId,
                                                                                organisationCode, false);
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithDocumentCodeFolderIdOrganisationCodeLoadWhenUnavailable(
    const std::optional<std::string>& documentCode, const std::optional<std::string>& folderId,
    const std::optional<std::string>& organisationCode, bool loadWhenUnavailable) {
  if (!documentCode || documentCode->empty() || !organisationCode || organisationCode->empty()) return nullptr;
  std::string code = *documentCode;
  // Accepts a whole code file name as well as a plain code, keeping the part between the first bar
  // and the second or the end: "{F1}|FAQ" gives "FAQ", "A|B|C" gives "B", and a code without a bar
  // stays as it is.
  if (const std::size_t bar = code.find('|'); bar != std::string::npos) {
    const std::size_t next = code.find('|', bar + 1);
    code = code.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  }
  auto document = readDocument(
      loadedDocuments_.files(), getFileNameForDocumentWithCodeFolderIdOrganisationCode(code, folderId, *organisationCode));
  // The folder's own copy is tried first, then the one stored without a folder. Unlike
  // getDocumentWithDocumentCodeFolderId(), this returns the code copy itself and does not go on to
  // the file named by the folder document id.
  if (!document) {
    document = readDocument(loadedDocuments_.files(),
                            getFileNameForDocumentWithCodeFolderIdOrganisationCode(code, "", *organisationCode));
  }
  // The request carries the code as the caller gave it, not the part cut out above. The result of
  // this call stays null; a later call can find what the load has stored.
  if (!document && loadWhenUnavailable) {
    loadDocumentsWithDocumentCodesFolderIdOrganisationCode({*documentCode}, folderId, *organisationCode);
  }
  return document;
}

std::string ZuDocumentManager::getFolderIdForDocumentWithFolderDocumentId(const std::string& folderDocumentId) const {
  auto folderDocument = folderDocuments_.unarchiveObjectFromFile(folderDocumentId).objectOfClass<ZuFolderDocument>();
  return folderDocument ? folderDocument->folderId() : std::string();
}

// writeArchiveInItsFolder() names the files of a folder store by folder document id, so the
// listing alone gives the ids and no document is read.
ZuDocumentManager::Ids ZuDocumentManager::getFolderDocumentIdsForFolderWithId(const std::string& folderId) const {
  return folderStore(folderId).contentsOfFolder().value_or(Ids{});
}

// Takes the ids from the folder's store but the documents from loadedDocuments_. A document
// removed by removeDocumentsWithFolderDocumentIds() is therefore missing here, while
// getDocumentsWithFolderId(), which reads the folder's own copies, still returns it.
ZuDocumentManager::Documents ZuDocumentManager::getFolderDocumentsForFolderWithId(const std::string& folderId) const {
  return getDocumentsWithFolderDocumentIds(getFolderDocumentIdsForFolderWithId(folderId));
}

std::vector<std::shared_ptr<ZuDocumentType>> ZuDocumentManager::getDocumentTypes() const {
  std::vector<std::shared_ptr<ZuDocumentType>> types;
  for (const std::string& name : documentTypes_.contentsOfFolder().value_or(Ids{})) {
    if (auto type = documentTypes_.unarchiveObjectFromFile(name).objectOfClass<ZuDocumentType>()) {
      types.push_back(std::move(type));
    }
  }
  return types;
}

ZuDocumentManager::Documents ZuDocumentManager::getDocumentsWithTypeCodeDocumentLanguagesFolderId(
    const std::string& documentTypeCode, const std::optional<std::vector<std::int32_t>>& documentLanguages,
    const std::optional<std::string>& folderId) const {
  const std::string type = NSString::lowercaseString(documentTypeCode);
  const std::vector<std::int32_t> languages = documentLanguages.value_or(std::vector<std::int32_t>{});
  // Without a folder the index names the type's files, so only they are read.
  Documents documents = !folderId || folderId->empty()
                            ? readDistinctDocuments(loadedDocuments_.fileNamesOfType(type))
                            : getDocumentsWithFolderIds({*folderId});
  // Both tests read the document itself, because a folder's listing is not narrowed by type or
  // language beforehand. No list of languages counts as an empty one, which keeps only documents
  // without a language.
  std::erase_if(documents,
                [&](const auto& document) { return !inLanguages(*document, languages) || !ofType(*document, type); });
  return documents;
}

// Returns a reference to the cached member, so the names are good until a later call lists them
// again. Only names are cached: the documents are read anew for each request, and a file removed
// meanwhile simply drops out.
const ZuDocumentManager::Ids& ZuDocumentManager::advertisementFileNames() {
  const time_point now = NSRunLoop::mainRunLoop()->wallNow();
  // Names listed at 10:00 are reused until just before 11:00; at exactly 60 minutes the test fails
  // and they are listed again. A document stored in between joins the list at that next listing.
  if (advertisementDocumentsLastUpdateTime_ && now - *advertisementDocumentsLastUpdateTime_ < kAdvertisementsKept) {
    return advertisementFileNames_;
  }
  // Without a folder for advertisements every loaded file is a candidate, including the second
  // copy under the code file name, which is why the callers read the names through
  // readDistinctDocuments().
  advertisementFileNames_ = !advertisementsFolderId_ || advertisementsFolderId_->empty()
                                ? loadedDocuments_.fileNames()
                                : getFolderDocumentIdsForFolderWithId(*advertisementsFolderId_);
  advertisementDocumentsLastUpdateTime_ = now;
  return advertisementFileNames_;
}

ZuDocumentManager::Documents ZuDocumentManager::getAdvertisementDocuments() {
  return readDistinctDocuments(advertisementFileNames());
}

ZuDocumentManager::Documents ZuDocumentManager::advertisementDocumentsOfType(const std::string& documentTypeCode) {
  const Ids& names = advertisementFileNames();
  // The index picks the names of the wanted type out of the candidates, so files of other types
  // are not opened. It works for a folder's names too, since a folder document id is also the file
  // name in loadedDocuments_. The type is lowered because the index keeps its types in lower case.
  return readDistinctDocuments(loadedDocuments_.fileNamesOfTypeAmong(NSString::lowercaseString(documentTypeCode), names));
}

ZuDocumentManager::Documents ZuDocumentManager::getDocumentsWithTypeCodeCheckFrequencyWeightDocumentLanguages(
    const std::string& documentTypeCode, bool checkFrequencyWeight,
    const std::vector<std::int32_t>& documentLanguages) {
  // The type is settled before this call; frequency weights and languages are left to
  // frequencyWeights_. getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages() passes the
  // same candidates to pick() to get a single document.
  return frequencyWeights_.eligible(advertisementDocumentsOfType(documentTypeCode), documentTypeCode,
                                    checkFrequencyWeight, documentLanguages);
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithTypeCodeCheckFrequencyWeight(
    const std::string& documentTypeCode, bool checkFrequencyWeight) {
  return getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages(documentTypeCode, checkFrequencyWeight,
                                                                      {ZuDocument::kNoLanguage});
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages(
    const std::string& documentTypeCode, bool checkFrequencyWeight,
    const std::vector<std::int32_t>& documentLanguages) {
  return frequencyWeights_.pick(advertisementDocumentsOfType(documentTypeCode), documentTypeCode,
                                checkFrequencyWeight, documentLanguages);
}

std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> ZuDocumentManager::getCurrentFrequencyWeights() const {
  return frequencyWeights_.getCurrentFrequencyWeights();
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getDeviceLanguageDocumentWithTypeCodeFolderId(
    const std::string& documentTypeCode, const std::string& folderId) const {
  const std::string type = NSString::lowercaseString(documentTypeCode);
  Documents documents = getFolderDocumentsForFolderWithId(folderId);
  std::erase_if(documents, [&](const auto& document) { return !ofType(*document, type); });
  constexpr std::int32_t kEnglish = 1;
  // The languages form the outer loop, so a better language wins however late its document is
  // listed. On a German device the order is 2, then 1, then no language. A folder with documents
  // of other languages alone gives null.
  for (const std::int32_t language : {getDeviceLanguageNumber(), kEnglish, ZuDocument::kNoLanguage}) {
    for (const auto& document : documents) {
      if (document->documentLanguage() == language) return document;
    }
  }
  return nullptr;
}

// Maps the default locale to the number documents use for their language: "de" becomes "DE" and
// then 2. A language that is not in the table, such as "fr", gets 1, the same as English.
std::int32_t ZuDocumentManager::getDeviceLanguageNumber() {
  static constexpr std::pair<std::string_view, std::int32_t> kLanguages[] = {
      {"NL", 0}, {"EN", 1}, {"DE", 2}, {"ES", 4}, {"BG", 8}, {"RO", 9}, {"PL", 10}};
  std::string language = icu::Locale::getDefault().getLanguage();
  // The table holds upper-case codes while ICU gives the language in lower case. The unsigned char
  // parameter matters because std::toupper is undefined for negative values other than EOF.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [code, number] : kLanguages) {
    if (language == code) return number;
  }
  return 1;
}

std::shared_ptr<ZuDocumentFrequencyWeight> ZuDocumentManager::getCurrentFrequencyWeightForDocument(
    const std::shared_ptr<ZuDocument>& document) const {
  return frequencyWeights_.getCurrentFrequencyWeightForDocument(document);
}

std::int32_t ZuDocumentManager::getMaxFrequencyWeightForDocument(const std::shared_ptr<ZuDocument>& document) {
  return ZuDocumentFrequencyWeights::getMaxFrequencyWeightForDocument(document);
}

void ZuDocumentManager::decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document) {
  frequencyWeights_.decreaseFrequencyWeight(document);
}

ZuDocumentManager::Documents ZuDocumentManager::getArchivedDocuments() const {
  // Archived documents are filed by document id and have a store of their own, so clearCache() and
  // the removal of loaded documents leave them readable.
  return readDocuments(archivedDocuments_, archivedDocuments_.contentsOfFolder().value_or(Ids{}));
}

// ---- Writes

void ZuDocumentManager::setDocumentFolderId(const std::shared_ptr<ZuDocument>& document,
                                            const std::optional<std::string>& folderId) {
  if (!document) return;
  // The given folder id goes only into the code file name. The document is not changed, and its
  // own documentFolderId() still decides which folder store receives a copy.
  if (const auto archive = ZuFiles::archiveOf(document)) writeArchiveWithFolderId(*document, *archive, folderId);
}

// Rewrites the two files named by the folder document id and leaves the code file as it was. This
// is why lookups that start from the code file go on to the id's file for the current state.
void ZuDocumentManager::setFolderDocument(const std::shared_ptr<ZuDocument>& document) {
  if (!document || document->documentFolderId().empty()) return;
  if (const auto archive = ZuFiles::archiveOf(document)) writeArchiveInItsFolder(*document, *archive);
}

// Writes up to three files from one archive. Code "FAQ", id "{D1}", own folder "{F1}",
// organisation "acme" and an empty folderId give "|FAQ.acme" and "{D1}" in loadedDocuments_ and
// "{D1}" in the store of "{F1}". A document without a folder of its own gets just the code file
// here.
void ZuDocumentManager::writeArchiveWithFolderId(const ZuDocument& document, const Bytes& archive,
                                                 const std::optional<std::string>& folderId) {
  loadedDocuments_.writeArchiveToFile(
      document, archive, getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(document.documentCode(), folderId, true));
  writeArchiveInItsFolder(document, archive);
}

void ZuDocumentManager::writeArchiveInItsFolder(const ZuDocument& document, const Bytes& archive) {
  if (document.documentFolderId().empty()) return;
  const std::string& name = document.folderDocumentId();
  folderStore(document.documentFolderId()).writeArchiveToFile(archive, name);
  // Goes through the index with the document beside its archive, not straight to files(), so that
  // the entry's type, language and version follow the file. A write past the index would leave the
  // old version in storedVersionOf().
  loadedDocuments_.writeArchiveToFile(document, archive, name);
}

void ZuDocumentManager::setUserOpenedForDocument(const std::shared_ptr<ZuDocument>& document) {
  if (!document) return;
  // The mark is set on the caller's own object and then stored, so it is there in memory at once
  // and still there when the document is next read from its files.
  document->setUserOpened();
  storeDocumentInItsFolder(document);
}

// Looks for the same files that storeDocumentInItsFolder() writes: the id's file, the code file
// and, for a document with a folder, the copy in that folder's store. It tests that they exist,
// not which version they hold. A change to the names on one side has to be made on the other.
bool ZuDocumentManager::isStoredInItsFolder(const ZuDocument& document) const {
  const std::string& folder = document.documentFolderId();
  if (!loadedDocuments_.files().hasFile(document.folderDocumentId()) ||
      !loadedDocuments_.files().hasFile(
          getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(document.documentCode(), folder, true))) {
    return false;
  }
  return folder.empty() || folderStore(folder).hasFile(document.folderDocumentId());
}

void ZuDocumentManager::storeDocumentInItsFolder(const std::shared_ptr<ZuDocument>& document) {
  if (!document) return;
  // One archive serves every file the document is kept in.
  const auto archive = ZuFiles::archiveOf(document);
  // If no archive can be made nothing is written, and the files stored earlier stay as they are.
  if (!archive) return;
  writeArchiveWithFolderId(*document, *archive, document->documentFolderId());
  // writeArchiveInItsFolder() returns early for a document without a folder, so its id file has to
  // be written here. With a folder that file has been written by the call above.
  if (document->documentFolderId().empty()) loadedDocuments_.writeArchiveToFile(*document, *archive, document->folderDocumentId());
}

void ZuDocumentManager::removeDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  removeDocumentsWithFolderDocumentIds({folderDocumentId});
}

void ZuDocumentManager::removeDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds) {
  // Removes the id's file alone; the code file and the copy in the folder's store stay.
  // getDocumentWithDocumentCodeFolderId() then gives null, because it goes on from the code file
  // to the missing id file.
  for (const std::string& id : folderDocumentIds) loadedDocuments_.removeFile(id);
}

// Filed under the document id, so archiving the same document again replaces its file, and
// unarchiveDocument() needs nothing but a document with that id.
void ZuDocumentManager::archiveDocument(const std::shared_ptr<ZuDocument>& document) {
  if (document) archivedDocuments_.archiveObjectToFile(document, document->documentId());
}

void ZuDocumentManager::unarchiveDocument(const std::shared_ptr<ZuDocument>& document) {
  if (document) archivedDocuments_.removeFile(document->documentId());
}

void ZuDocumentManager::processQueriedDocuments() {
  // The time is set when the comparison starts, before it is known whether anything has to be
  // loaded, and is saved so that the next start can read it back.
  lastUpdateTime_ = NSRunLoop::mainRunLoop()->wallNow();
  defaults()->setObjectForKey(*lastUpdateTime_, kLastUpdateTimeKey);
  // Each folder is listed once; the batches walk the listing.
  const Ids names = queriedDocuments_.contentsOfFolder().value_or(Ids{});
  const bool nothingLoaded = !loadedDocuments_.files().hasAnyFile();
  // The batches limit how many documents are in memory at once. With a batch size of 100, 250
  // names would be read as 0 to 99, 100 to 199 and 200 to 249. The first batch that needs a load
  // ends the call; the following batches have to wait for a later one.
  for (std::size_t start = 0;; start += kQueriedBatchSize) {
    const std::size_t end = std::min(names.size(), start + kQueriedBatchSize);
    const Ids batchNames(names.begin() + static_cast<std::ptrdiff_t>(std::min(start, end)),
                         names.begin() + static_cast<std::ptrdiff_t>(end));
    const Documents batch = readDocuments(queriedDocuments_, batchNames);
    // With an empty store there is no version to compare with, so the whole batch is requested.
    // Its queried files stay in place, and a later call compares them with what has been stored by
    // then.
    if (nothingLoaded) {
      loadDocumentsWithDocuments(batch);
      return;
    }
    Documents stale;
    for (const auto& queried : batch) {
      // The version comes from the index, without reading the stored document. The name is built
      // without a folder, so it is the general code file that counts here and not a copy named
      // after a folder.
      const auto stored = loadedDocuments_.storedVersionOf(
          getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(queried->documentCode(), "", true));
      // A document that is not stored counts as stale, as does one stored as version 3 and queried
      // as version 4. Equal versions, or a newer stored one, need no load.
      if (!stored || *stored < queried->documentVersionNumber()) {
        updateManager_.fireNewVersionAvailableForDocumentWithCode(queried->documentCode());
        stale.push_back(queried);
      }
    }
    // Returning keeps the queried files of this batch, so a later call compares the same documents
    // again and goes on once their stored versions have caught up.
    if (!stale.empty()) {
      loadDocumentsWithDocuments(stale);
      return;
    }
    if (end == names.size()) break;
    // By the names read, so that an unreadable file or one named otherwise
    // than its code cannot be compared for ever.
    for (const std::string& name : batchNames) queriedDocuments_.removeFile(name);
  }
  endSynchronisation();
}

// The order is visible to listeners. During fireLoadDocumentsReady() documentsLoaded_ is already
// true and documentsLoading_ has not been cleared yet; it is false by the time the two finished
// events go out. Moving the assignments would change what a listener sees if it asks the manager
// from its callback.
void ZuDocumentManager::endSynchronisation() {
  documentsLoaded_ = true;
  updateManager_.fireLoadDocumentsReady(true);
  documentsLoading_ = false;
  updateManager_.fireDocumentLoadingFinished();
  updateManager_.fireDocumentLoadingFinishedForOrganisationWithCode(organisationCode());
}

// ---- Persisted document configuration values

void ZuDocumentManager::setPersistedDocumentConfigValueWithCodeValue(const std::optional<std::string>& code,
                                                                     const std::optional<std::string>& value) {
  // Both parts must be present. A missing value does not erase the stored one; it leaves it
  // untouched.
  if (code && value) ZuDocumentUserSettings::setPersistedValue(*code, *value);
}

void ZuDocumentManager::addPersistedDocumentConfigValueKey(const std::string& code) {
  ZuDocumentUserSettings::addPersistedKey(code);
}

std::string ZuDocumentManager::getPersistedDocumentConfigValueWithCode(const std::string& code) const {
  return ZuDocumentUserSettings::persistedValue(code);
}

std::map<std::string, std::string> ZuDocumentManager::getPersistedDocumentConfigValues() const {
  return ZuDocumentUserSettings::persistedValues();
}

// ---- The user-defaults document

std::optional<Bytes> ZuDocumentManager::getImageWithDocumentElementId(const std::string& documentElementId) const {
  const ZuValue stored = loadedImages_.unarchiveObjectFromFile(documentElementId);
  // The bytes are copied out because stored is local to this call. A file that is missing or holds
  // something other than bytes gives no image.
  if (const Bytes* bytes = stored.getIf<Bytes>()) return *bytes;
  return std::nullopt;
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getUserDefaultsDocument() {
  return ZuDocumentUserSettings::userDefaultsDocument();
}

void ZuDocumentManager::setUserDefaultsDocument(const std::shared_ptr<ZuDocument>& document) {
  ZuDocumentUserSettings::setUserDefaultsDocument(document);
}

// ---- Server synchronisation (documents/internal/ZuDocumentSynchronisation.cpp)

using Sync = ZuDocumentSynchronisation;

// The helper gets a shared pointer, so it can keep the manager alive while a request is running.
// This requires the manager to be owned by a std::shared_ptr: without one shared_from_this()
// throws, and in the constructor it cannot be used yet.
void ZuDocumentManager::refresh() { Sync::refresh(shared_from_this()); }

void ZuDocumentManager::queryDocumentTypes() { Sync::queryDocumentTypes(shared_from_this()); }

void ZuDocumentManager::queryDocumentsWithDocumentTypeFilter(const std::optional<DocumentTypes>& documentTypes) {
  Sync::queryDocumentsWithDocumentTypeFilter(shared_from_this(), documentTypes);
}

void ZuDocumentManager::loadDocumentsWithDocuments(const Documents& documents) {
  Sync::loadDocumentsWithDocuments(shared_from_this(), documents);
}

void ZuDocumentManager::loadDocumentsWithDocumentCodesFolderId(const Ids& documentCodes,
                                                               const std::optional<std::string>& folderId) {
  // Fills in the organisation set at the moment of the call. Changing it later does not alter a
  // request that has already been handed over.
  loadDocumentsWithDocumentCodesFolderIdOrganisationCode(documentCodes, folderId, organisationCode());
}

void ZuDocumentManager::loadDocumentsWithDocumentCodesFolderIdOrganisationCode(
    const Ids& documentCodes, const std::optional<std::string>& folderId, const std::string& organisationCode) {
  Sync::loadDocumentsWithDocumentCodesFolderIdOrganisationCode(shared_from_this(), documentCodes, folderId,
                                                               organisationCode);
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentId(const std::string& folderDocumentId) {
  // The four ways to load by folder document id, for one id or several and with or without a
  // callback, end in the same method. A null callback stands for a caller that wants no answer.
  loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments({folderDocumentId}, nullptr);
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds) {
  loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(folderDocumentIds, nullptr);
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(
    const std::string& folderDocumentId, OnLoadFolderDocuments onLoadFolderDocuments) {
  loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments({folderDocumentId}, std::move(onLoadFolderDocuments));
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
    const Ids& folderDocumentIds, OnLoadFolderDocuments onLoadFolderDocuments) {
  Sync::loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(shared_from_this(), folderDocumentIds,
                                                                std::move(onLoadFolderDocuments));
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentVersions(const Versions& versions) {
  // The loads by version meet in the longest form in the same way. An empty list stands for folder
  // documents the caller does not have.
  loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(versions, {}, nullptr);
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentVersionsOnLoadFolderDocuments(
    const Versions& versions, OnLoadFolderDocuments onLoadFolderDocuments) {
  loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(versions, {},
                                                                              std::move(onLoadFolderDocuments));
}

void ZuDocumentManager::loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
    const Versions& versions, const FolderDocuments& folderDocuments, OnLoadFolderDocuments onLoadFolderDocuments) {
  Sync::loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      shared_from_this(), versions, folderDocuments, std::move(onLoadFolderDocuments));
}

void ZuDocumentManager::queryDocumentVersionsWithFolderDocumentIds(const Ids& folderDocumentIds) {
  queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(folderDocumentIds, nullptr);
}

void ZuDocumentManager::queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
    const Ids& folderDocumentIds, OnQueryDocumentVersions onQueryDocumentVersions) {
  Sync::queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(shared_from_this(), folderDocumentIds,
                                                                          std::move(onQueryDocumentVersions));
}

ZuDocumentManager::Ids ZuDocumentManager::getUnavailableFolderDocumentIdsWithFolderDocumentVersions(
    const std::optional<Versions>& versions) const {
  // The questions about availability get the manager by reference, unlike the loads, which receive
  // a shared pointer to it.
  return Sync::getUnavailableFolderDocumentIdsWithFolderDocumentVersions(*this, versions);
}

bool ZuDocumentManager::hasDocumentsAvailableWithFolderDocumentVersions(const std::optional<Versions>& versions) const {
  return Sync::hasDocumentsAvailableWithFolderDocumentVersions(*this, versions);
}

bool ZuDocumentManager::hasDocumentsAvailableWithDocumentCodesFolderId(const Ids& documentCodes,
                                                                      const std::optional<std::string>& folderId) const {
  return Sync::hasDocumentsAvailableWithDocumentCodesFolderId(*this, documentCodes, folderId);
}

bool ZuDocumentManager::hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(
    const Ids& documentCodes, const std::optional<std::string>& folderId) {
  return Sync::hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(*this, documentCodes, folderId);
}

std::string ZuDocumentManager::getObjectSignature() { return Sync::getObjectSignature(); }

// ---- Visibility rules of converted documents

ZuDocumentManager::Expressions ZuDocumentManager::getVisibilityExpressionsWithDocumentVisibilityExpressions(
    const DocumentGenericExpressionClassList& expressions) {
  return ZuDocumentConverter::expressionsOf(expressions);
}

ZuDocumentManager::ExpressionCodes ZuDocumentManager::getAvailableVisibilityExpressions(const ZuDocument& document) {
  return ZuDocumentConverter::availableVisibilityExpressionsOf(document);
}

ZuDocumentManager::ExpressionCodes ZuDocumentManager::getAvailableVisibilityExpressionsWithExpressionsCurrentExpressions(
    const Expressions& expressions, std::optional<ExpressionCodes> currentExpressions) {
  // Starts from the codes the caller already has and adds to them, so results for several lists of
  // expressions can be gathered by passing each result into the next call. Moving from the
  // optional avoids a copy of the codes.
  ExpressionCodes codes = std::move(currentExpressions).value_or(ExpressionCodes{});
  ZuDocumentConverter::addVisibilityExpressionCodes(expressions, codes);
  return codes;
}

void ZuDocumentManager::loadImagesForDocument(const std::shared_ptr<ZuDocument>& document) {
  loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(document, 0, 0, nullptr);
}

void ZuDocumentManager::loadImagesForDocumentOnDocumentImagesLoaded(const std::shared_ptr<ZuDocument>& document,
                                                                    OnDocumentImagesLoaded onDocumentImagesLoaded) {
  loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(document, 0, 0, std::move(onDocumentImagesLoaded));
}

void ZuDocumentManager::loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(
    const std::shared_ptr<ZuDocument>& document, float width, float height,
    OnDocumentImagesLoaded onDocumentImagesLoaded) {
  // Without a document there is no id to load by, so the call ends here and the callback is not
  // run.
  if (!document) return;
  // Passes the document along with its id, whereas the variant by file name has nothing but the
  // name to give. The shorter forms pass 0 for width and height.
  ZuDocumentMediaLoader::loadDocument(*this, document->folderDocumentId(), width, height,
                                      std::move(onDocumentImagesLoaded), document);
}

void ZuDocumentManager::loadImagesForDocumentWithFileNameWidthHeightOnDocumentImagesLoaded(
    const std::string& fileName, float width, float height, OnDocumentImagesLoaded onDocumentImagesLoaded) {
  ZuDocumentMediaLoader::loadDocument(*this, fileName, width, height, std::move(onDocumentImagesLoaded));
}

void ZuDocumentManager::loadMediaForFolderWithId(const std::string& folderId) {
  ZuDocumentMediaLoader::loadFolder(*this, folderId);
}

void ZuDocumentManager::loadMediaForFolderDocuments(const Documents& documents) {
  ZuDocumentMediaLoader::loadDocuments(*this, documents);
}

void ZuDocumentManager::
    loadGraphDataWithElementFolderDocumentObjectPropertyValuesGraphBackgroundColorGraphForegroundColorGraphWidthGraphHeightOnDidLoadGraphImage(
        const ZuDocumentElement& element, const PropertyValues& folderDocumentObjectPropertyValues,
        const std::shared_ptr<UIColor>& graphBackgroundColor, const std::shared_ptr<UIColor>& graphForegroundColor,
        float graphWidth, float graphHeight, OnDidLoadGraphImage onDidLoadGraphImage) {
  ZuDocumentGraphImage::load(getDocumentServiceDeviceParameters(), element, folderDocumentObjectPropertyValues,
                             graphBackgroundColor, graphForegroundColor, graphWidth, graphHeight,
                             std::move(onDidLoadGraphImage));
}

void ZuDocumentManager::setOrganisationManagerFolderDocumentManager(
    const std::shared_ptr<ZuOrganisationManager>& organisationManager,
    const std::shared_ptr<ZuFolderDocumentManager>& folderDocumentManager) {
  // Both are kept as weak references and locked at each use, so this manager does not keep them
  // alive. Until they are set, or once they are gone, isAppFormDocument() answers false and
  // getFolderTypeListImageFormat() its default.
  organisationManager_ = organisationManager;
  folderDocumentManager_ = folderDocumentManager;
}

bool ZuDocumentManager::isAppFormDocument(const std::string& folderDocumentId) const {
  const auto organisations = organisationManager_.lock();
  // The organisation comes from the app's settings, not from organisationCode(), so
  // setOrganisationCode() on this manager does not influence the answer.
  const auto organisation =
      organisations ? organisations->getOrganisationWithCode(ZuVapraSettings::getOrganisationCode().value_or(""))
                    : nullptr;
  if (!organisation) return false;
  // The normal and the anonymous folders count alike: a match with the header document of either
  // kind is enough. A list that is not set is treated as empty, and null folders are passed over.
  for (const auto* folders : {&organisation->organisationAppFolders, &organisation->organisationAppAnonymousFolders}) {
    for (const auto& folder : folders->value_or(ZuOrganisation::FolderInfos{})) {
      if (folder && folder->folderHeaderDocumentId == folderDocumentId) return true;
    }
  }
  return false;
}

std::int32_t ZuDocumentManager::getFolderTypeListImageFormat(const std::string& folderId) const {
  constexpr std::int32_t kDefaultListImageFormat = 1;
  if (folderId.empty()) return kDefaultListImageFormat;
  const auto folders = folderDocumentManager_.lock();
  const auto info = folders ? folders->getFolderInfoForFolderWithId(folderId) : nullptr;
  // An empty id, a folder manager that is gone and an unknown folder all end in the same default,
  // so callers need no case of their own for them.
  return info ? info->folderTypeListImageFormat : kDefaultListImageFormat;
}

ZuDocumentServices::Parameters ZuDocumentManager::getDocumentServiceDeviceParameters() const {
  std::string applicationCode;
  std::string deviceCode;
  if (mapLibraryManager_) {
    applicationCode = mapLibraryManager_->applicationCode();
    deviceCode = mapLibraryManager_->deviceIdentifier().value_or("");
  }
  // Both keys are present even without a library; their values are then empty texts.
  return {{"ApplicationCode", applicationCode}, {"DeviceCode", deviceCode}};
}

// ---- Answers: visible content and answer folders

ZuDocumentManager::VisibleContent
ZuDocumentManager::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
    const std::shared_ptr<ZuDocument>& document, const InsertProperties& insertProperties,
    const std::shared_ptr<ZuDocumentAnswerStore>& answerStore, std::int32_t topicIndex) const {
  if (!document) return {};
  // No answer store counts as a form without answers, so the rules are still applied, with nothing
  // filled in.
  return ZuDocumentVisibleContent::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswersTopicIndex(
      *document, insertProperties, answerStore ? answerStore->getAnswers() : InputAnswers{}, topicIndex);
}

ZuDocumentManager::VisibleContent
ZuDocumentManager::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStore(
    const std::shared_ptr<ZuDocument>& document, const InsertProperties& insertProperties,
    const std::shared_ptr<ZuDocumentAnswerStore>& answerStore) const {
  // -1 takes the place of a topic index when the caller has not named one.
  return getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(document, insertProperties,
                                                                                             answerStore, -1);
}

ZuDocumentManager::VisibleContent
ZuDocumentManager::getVisibleDocumentTopicsAndElementsForDocumentFolderDocumentObjectIdInsertProperties(
    const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderDocumentObjectId,
    const InsertProperties& insertProperties) {
  if (!document) return {};
  auto answerStore =
      ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
          document->folderDocumentId(), folderDocumentObjectId, std::nullopt, shared_from_this());
  // The store is given the document before its answers are asked for in the call below. This
  // variant finds the store itself, from the document's id and the object id, for callers that do
  // not hold one.
  answerStore->setDocument(document);
  return getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStore(document, insertProperties,
                                                                                   answerStore);
}

bool ZuDocumentManager::isVisibleElementInputAnswersInsertProperties(const std::shared_ptr<ZuDocumentElement>& element,
                                                                     const InputAnswers& inputAnswers,
                                                                     const InsertProperties& insertProperties) {
  // A null element counts as not visible, and the test keeps it from being dereferenced.
  return element && ZuDocumentVisibleContent::isVisibleElementInputAnswersInsertProperties(*element, inputAnswers,
                                                                                           insertProperties);
}

ZuFiles ZuDocumentManager::getDraftAnswerStoreForFolderDocument(const std::string& folderDocumentId) {
  return getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(folderDocumentId, std::nullopt);
}

ZuFiles ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(
    const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId) {
  // The draft's name passes the same check as an identifier from the outbox, so both kinds of
  // answer store are opened in one place.
  return getOutboxAnswerStoreForFolderDocument(
      ZuDocumentAnswerStore::draftAnswerStoreName(folderDocumentId, folderDocumentObjectId));
}

ZuFiles ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(const std::string& answerStoreIdentifier) {
  // An id from outside never opens a folder elsewhere or one of the store's own.
  constexpr int kNoDirectory = -1;
  // A name that fails the check still yields a ZuFiles object, with -1 as its directory, so the
  // refusal does not reach the caller as an error or an exception.
  return ZuFiles(answerStoreIdentifier,
                 ZuDocumentAnswerStore::isAnswerStoreName(answerStoreIdentifier) ? kCaches : kNoDirectory);
}

// ---- Posting answers and the outbox

void ZuDocumentManager::setDocumentElementInputAnswersWithAnswersFolderDocumentId(const InputAnswers& answers,
                                                                                  const std::string& folderDocumentId) {
  // The empty file name and false mark a post that does not come from the outbox. The forms
  // without a signature meet in the longest one, with null for a callback that was not given.
  setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSetDocumentElementInputAnswers(
      answers, folderDocumentId, "", false, nullptr);
}

void ZuDocumentManager::setDocumentElementInputAnswersWithAnswersFolderDocumentIdOnSetDocumentElementInputAnswers(
    const InputAnswers& answers, const std::string& folderDocumentId, OnSetDocumentElementInputAnswers onSet) {
  setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSetDocumentElementInputAnswers(
      answers, folderDocumentId, "", false, std::move(onSet));
}

void ZuDocumentManager::
    setDocumentElementInputAnswersWithAnswersFolderDocumentIdSignatureOnSetDocumentElementInputAnswers(
        const InputAnswers& answers, const std::string& folderDocumentId, const std::string& signature,
        OnSetDocumentElementInputAnswers onSet) {
  // A signed post goes to a separate entry of the outbox class, again with no file name and not
  // from the outbox, because the shared long form has no parameter for a signature.
  ZuDocumentOutbox::postWithSignature(shared_from_this(), answers, folderDocumentId, "", signature, false,
                                      std::move(onSet));
}

void ZuDocumentManager::setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutbox(
    const InputAnswers& answers, const std::string& folderDocumentId, const std::string& fileName, bool fromOutbox) {
  setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSetDocumentElementInputAnswers(
      answers, folderDocumentId, fileName, fromOutbox, nullptr);
}

void ZuDocumentManager::
    setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSetDocumentElementInputAnswers(
        const InputAnswers& answers, const std::string& folderDocumentId, const std::string& fileName, bool fromOutbox,
        OnSetDocumentElementInputAnswers onSet) {
  ZuDocumentOutbox::setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSet(
      shared_from_this(), answers, folderDocumentId, fileName, fromOutbox, std::move(onSet));
}

ZuDocumentManager::PropertyValues
ZuDocumentManager::getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(const InputAnswers& answers) {
  return ZuDocumentOutbox::getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(answers);
}

ZuDocumentManager::PropertyValues ZuDocumentManager::getFolderDocumentObjectPropertyValuesWithInputAnswer(
    const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
  return ZuDocumentOutbox::getFolderDocumentObjectPropertyValuesWithInputAnswer(answer);
}

bool ZuDocumentManager::addDocumentElementInputAnswersToOutboxWithAnswersDocument(
    const InputAnswers& answers, const std::shared_ptr<ZuDocument>& document) {
  return ZuDocumentOutbox::addDocumentElementInputAnswersToOutboxWithAnswersDocument(shared_from_this(), answers,
                                                                                    document);
}

ZuDocumentManager::Documents ZuDocumentManager::getOutboxDocuments() const {
  return ZuDocumentOutbox::getOutboxDocuments(*this);
}

std::shared_ptr<ZuDocument> ZuDocumentManager::getOutboxDocumentWithFileName(const std::string& fileName) const {
  return readDocument(outboxDocuments_, fileName);
}

std::size_t ZuDocumentManager::getOutboxDocumentCount() {
  // Static, so it cannot use outboxDocuments_ and opens the folder by name. Name and directory
  // must stay equal to those in the constructor, or the count would be taken from another folder.
  // It counts files without reading them.
  return ZuFiles("OutboxDocuments", kCaches).contentsOfFolder().value_or(Ids{}).size();
}

void ZuDocumentManager::removeFromOutboxWithFileName(const std::string& fileName) {
  // The queue entry goes only when the file was removed, so a document that is still on disk also
  // stays in the queue. The answers are not touched here.
  if (outboxDocuments_.removeFile(fileName)) outboxQueue_.remove(fileName);
}

// The file name is also the identifier of the answer store. The document goes first: if it cannot
// be removed, the queue and the answers stay as they are, and the item is still complete. The
// result is true only if the answers were removed as well.
bool ZuDocumentManager::removeFromOutboxWithAnswersFileName(const std::string& fileName) {
  if (!outboxDocuments_.removeFile(fileName)) return false;
  outboxQueue_.remove(fileName);
  return getOutboxAnswerStoreForFolderDocument(fileName).removeAllFiles();
}

void ZuDocumentManager::checkOutboxQueue() { ZuDocumentOutbox::checkOutboxQueue(shared_from_this()); }

void ZuDocumentManager::outboxItemSentWithFileNameFolderDocumentObjectId(
    const std::string& fileName, const std::optional<std::string>& folderDocumentObjectId) {
  ZuDocumentOutbox::outboxItemSentWithFileNameFolderDocumentObjectId(shared_from_this(), fileName,
                                                                     folderDocumentObjectId);
}

void ZuDocumentManager::outboxItemSendFailedWithFileNameException(const std::string& fileName,
                                                                  const ZuException& exception) {
  ZuDocumentOutbox::outboxItemSendFailedWithFileNameException(shared_from_this(), fileName, exception);
}

void ZuDocumentManager::scheduleFirstOutboxCheck() {
  ZuDocumentOutbox::scheduleCheck(shared_from_this(), ZuDocumentOutbox::kFirstCheckSeconds);
}

// ---- Inbox and drafts

std::string ZuDocumentManager::getFileIdWithFolderDocumentIdFolderDocumentObjectId(
    const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId) {
  return ZuDocumentInbox::fileIdOf(folderDocumentId, folderDocumentObjectId);
}

void ZuDocumentManager::addToInboxWithDocument(const std::shared_ptr<ZuDocument>& document) {
  if (document) inbox_.add(document);
}

void ZuDocumentManager::didReadInboxDocument(const std::shared_ptr<ZuDocument>& document) {
  if (!document) return;
  // The mark is made in memory, and adding the document to the inbox again hands the marked state
  // to the inbox.
  document->setUserOpened();
  addToInboxWithDocument(document);
}

void ZuDocumentManager::removeFromInboxWithFolderDocumentId(const std::string& folderDocumentId) {
  removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, std::nullopt);
}

void ZuDocumentManager::removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(
    const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId) {
  inbox_.remove(folderDocumentId, folderDocumentObjectId);
}

ZuDocumentManager::Ids ZuDocumentManager::getInboxFolderDocumentIds() const { return inbox_.fileIds(); }

ZuDocumentManager::Documents ZuDocumentManager::getInboxDocuments() const { return inbox_.documents(); }

std::size_t ZuDocumentManager::getInboxUnreadCount() { return ZuDocumentInbox::unreadCount(); }

void ZuDocumentManager::addToDraftsWithFolderDocumentId(const std::string& folderDocumentId) {
  // The id is both the content and the file name, so adding a draft twice leaves one file, and
  // getDraftFolderDocumentIds() can list the drafts from the names without opening anything.
  draftDocumentIds_.archiveObjectToFile(folderDocumentId, folderDocumentId);
}

void ZuDocumentManager::removeFromDraftsWithFolderDocumentId(const std::string& folderDocumentId) {
  removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, std::nullopt);
}

void ZuDocumentManager::removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(
    const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId) {
  // The id goes first, so the draft is off the list before its answers are removed. The entry is
  // kept per document: it goes even when the object id selects the answers of just one object.
  draftDocumentIds_.removeFile(folderDocumentId);
  // Whole or not at all: a draft in part would be sent in part.
  getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(folderDocumentId, folderDocumentObjectId)
      .removeAllFilesAtOnce();
}

ZuDocumentManager::Ids ZuDocumentManager::getDraftFolderDocumentIds() const {
  return draftDocumentIds_.contentsOfFolder().value_or(Ids{});
}

ZuDocumentManager::Documents ZuDocumentManager::getDraftDocuments() const {
  // A draft whose document is no longer among the loaded ones is left out, so this list can be
  // shorter than the list of ids.
  return getDocumentsWithFolderDocumentIds(getDraftFolderDocumentIds());
}

// ---- History of sent and saved forms

ZuDocumentManager::HistoricDocuments ZuDocumentManager::getHistoricDocuments() { return history_.records(); }

std::shared_ptr<ZuHistoricDocument> ZuDocumentManager::getHistoricDocumentWithHistoricDocumentId(
    const std::string& historicDocumentId) const {
  return history_.record(historicDocumentId);
}

void ZuDocumentManager::removeHistoricDocumentWithHistoricDocumentId(const std::string& historicDocumentId) {
  history_.removeRecord(historicDocumentId);
}

std::shared_ptr<ZuHistoricDocument> ZuDocumentManager::
    setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
        const std::optional<std::string>& historicDocumentId, std::int32_t historicDocumentState,
        const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderDocumentObjectId,
        const InputAnswers& answers) {
  return history_.setRecord(historicDocumentId, historicDocumentState, document, folderDocumentObjectId, answers);
}
