/*
 * Brings the user-defaults document and the user's record of it together in a chain of
 * asynchronous steps. A refresh either goes straight to reading the record or first lists the root
 * folder, loads the matching documents and checks them; both ways end in the same read, which
 * fills the document and stores it. The callbacks hold the loader weakly, so destroying it ends
 * the chain up to that read. The read itself depends only on the record manager and the document.
 */
#include "documents/ZuUserDefaultsDocumentLoader.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuUserDocumentObject.h"

namespace {

// A template because it is applied both to the entries of a folder listing and to loaded
// documents, which are different types. Type and code must both match.
template <typename Document>
bool isUserDefaults(const Document& document) {
  return document.documentTypeCode() == ZuUserDefaultsDocumentLoader::kDocumentTypeCode &&
         document.documentCode() == ZuUserDefaultsDocumentLoader::kDocumentCode;
}

}  // namespace

ZuUserDefaultsDocumentLoader::ZuUserDefaultsDocumentLoader(
    std::weak_ptr<ZuFolderDocumentManager> folderDocumentManager, std::weak_ptr<ZuDocumentManager> documentManager,
    std::weak_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager)
    : folderDocumentManager_(std::move(folderDocumentManager)),
      documentManager_(std::move(documentManager)),
      folderDocumentObjectManager_(std::move(folderDocumentObjectManager)) {}

void ZuUserDefaultsDocumentLoader::refreshUserDefaults(const std::vector<std::int32_t>& languages) {
  auto stored = ZuDocumentManager::getUserDefaultsDocument();
  // A stored document without a record id cannot be read directly, so it takes the longer way
  // through the folder listing.
  if (stored && !stored->folderDocumentObjectId().empty()) {
    obtainUserDefaultsWithDocumentFolderDocumentObjectId(stored, stored->folderDocumentObjectId());
    return;
  }
  auto folders = folderDocumentManager_.lock();
  auto organisation = ZuVariables::getSelectedOrganisation();
  if (!folders || !organisation) return;
  // Captured weakly so that a pending query does not keep the loader alive; each callback locks it
  // again, because it may have gone between two steps.
  std::weak_ptr<ZuUserDefaultsDocumentLoader> weak = weak_from_this();
  folders->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {organisation->organisationRootFolderId.value_or("")}, languages,
      [weak](const auto& listed, const auto&, const auto& error) {
        auto self = weak.lock();
        if (!self || error) return;
        // The listing only supplies ids; the input properties needed later come from the loaded
        // documents.
        std::vector<std::string> ids;
        for (const auto& document : listed) {
          if (document && isUserDefaults(*document)) ids.push_back(document->folderDocumentId());
        }
        auto documents = self->documentManager_.lock();
        if (ids.empty() || !documents) return;
        documents->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
            ids, [weak](const Documents& loaded, const auto&) {
              if (auto self = weak.lock()) self->checkUserDefaultsWithFolderDocuments(loaded);
            });
      });
}

void ZuUserDefaultsDocumentLoader::checkUserDefaultsWithFolderDocuments(const Documents& documents) {
  auto found = std::find_if(documents.begin(), documents.end(),
                            [](const auto& document) { return document && isUserDefaults(*document); });
  auto records = folderDocumentObjectManager_.lock();
  if (found == documents.end() || !records) return;
  // A copy of the shared pointer, captured by the callbacks below, keeps the document alive after
  // the caller's list is gone.
  std::shared_ptr<ZuDocument> document = *found;
  std::weak_ptr<ZuUserDefaultsDocumentLoader> weak = weak_from_this();
  records->obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(
      std::vector<std::string>{document->folderDocumentId()},
      [weak, document](const auto& userRecords, const auto& error) {
        auto self = weak.lock();
        // An empty answer stops here. A record is created only when the answer has an entry whose
        // record id is empty.
        if (!self || error || !userRecords || userRecords->empty()) return;
        const std::string& id = userRecords->front()->folderDocumentObjectId();
        if (!id.empty()) {
          self->obtainUserDefaultsWithDocumentFolderDocumentObjectId(document, id);
          return;
        }
        // Locked again rather than captured, as the manager may have gone while the request was
        // under way.
        auto records = self->folderDocumentObjectManager_.lock();
        if (!records) return;
        // The new record starts with the default of every input, so the read that follows normally
        // finds nothing to add.
        records->createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
            document->folderDocumentId(), document->getDocumentInputPropertiesAsFolderDocumentObjectPropertyValues(),
            [weak, document](const auto& created, const auto& createError) {
              auto self = weak.lock();
              if (self && !createError && created && !created->empty()) {
                self->obtainUserDefaultsWithDocumentFolderDocumentObjectId(document, *created);
              }
            });
      });
}

void ZuUserDefaultsDocumentLoader::obtainUserDefaultsWithDocumentFolderDocumentObjectId(
    const std::shared_ptr<ZuDocument>& document, const std::string& folderDocumentObjectId) {
  auto records = folderDocumentObjectManager_.lock();
  if (!document || !records) return;
  // The callback needs the manager only for sending back, so it holds that weakly and does not
  // hold the loader at all; the read still completes when the loader is gone.
  std::weak_ptr<ZuFolderDocumentObjectManager> weakRecords = records;
  records->getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
      folderDocumentObjectId, [weakRecords, document, folderDocumentObjectId](const auto& values, const auto&, bool) {
        // Missing values end the step before the document is touched, so the one stored before
        // stays.
        if (!values) return;
        // The record's values, with the defaults of the inputs it lacks.
        std::set<std::string> codes;
        for (const auto& value : *values) {
          if (value) codes.insert(value->documentPropertyCode());
        }
        // The record's own values come first and are never overwritten. With Theme=Dark in the
        // record and inputs Theme and Language, only Language's default is appended.
        auto completed = *values;
        for (const auto& input : document->getDocumentInputPropertiesAsFolderDocumentObjectPropertyValues()) {
          if (!codes.count(input->documentPropertyCode())) completed.push_back(input);
        }
        // The document is changed in place, so every holder of this pointer sees the new values.
        // It is stored before anything is sent, which makes the completed values available locally
        // whatever the server answers.
        document->setFolderDocumentObjectId(folderDocumentObjectId);
        document->setFolderDocumentObjectPropertyValues(completed);
        ZuDocumentManager::setUserDefaultsDocument(document);
        // Values are only ever appended, so equal sizes mean that the record lacked nothing and no
        // request is needed.
        if (completed.size() == values->size()) return;
        auto records = weakRecords.lock();
        if (!records) return;
        records
            ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
                document->folderDocumentId(), folderDocumentObjectId, document->documentVersionNumber(), completed,
                [](const auto&, const auto& error) {
                  // A failure is only logged: the stored document keeps the added defaults, and
                  // the next read adds them again if the record still lacks them.
                  if (error) {
                    ZuSystemLog::write(
                        "[ZuLokariFolderDocumentManager] setFolderDocumentObjectPropertyValues exception: " +
                        error->reason());
                  }
                });
      });
}
