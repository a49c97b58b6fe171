/*
 * Forwards the data layer's requests to two managers: record reads and writes go to the folder
 * document object manager, folder and document queries to the folder document manager. Each method
 * first checks that its manager is there and otherwise reports a failure through the completion,
 * so the caller hears an answer either way. The completion is moved into a lambda that drops the
 * manager's extra results.
 */
#include "editions/workforce/KemLumoLibraryServerOnManagers.h"

#include <utility>

#include "content/ZuFolderDocumentManager.h"
#include "records/ZuFolderDocumentObjectManager.h"

namespace {

// One failure for either missing manager, so callers handle it like a failure from the server.
ZuException noManager() { return ZuException("InvalidLibraryState", "The workforce data layer has no server."); }

}  // namespace

// Either pointer may be null; the methods that need it then fail while the others keep working.
KemLumoLibraryServerOnManagers::KemLumoLibraryServerOnManagers(
    std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
    std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager)
    : folderDocumentManager_(std::move(folderDocumentManager)),
      folderDocumentObjectManager_(std::move(folderDocumentObjectManager)) {}

void KemLumoLibraryServerOnManagers::readRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode,
                                                const Values& properties, OnRead onRead) {
  // The check comes before the completion is moved into the lambda below. On this path the
  // completion runs before readRecord returns.
  if (!folderDocumentObjectManager_) return onRead(std::nullopt, noManager());
  folderDocumentObjectManager_
      ->getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodePropertiesOnGetFolderDocumentObjectPropertyValues(
          folderDocumentObjectId, ruleCode, properties,
          [onRead = std::move(onRead)](const std::optional<Values>& values, const Error& error, bool) {
            onRead(values, error);
          });
}

void KemLumoLibraryServerOnManagers::writeRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode,
                                                 const Values& values, OnWrite onWrite) {
  if (!folderDocumentObjectManager_) return onWrite(noManager());
  // The manager's text result is dropped, so the caller learns only whether the write failed.
  folderDocumentObjectManager_
      ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
          "", folderDocumentObjectId, 0, ruleCode, values,
          [onWrite = std::move(onWrite)](const std::optional<std::string>&, const Error& error) { onWrite(error); });
}

void KemLumoLibraryServerOnManagers::queryFolders(const std::string& folderId, std::int64_t depth,
                                                  OnQueryFolders onQueryFolders) {
  if (!folderDocumentManager_) return onQueryFolders({}, noManager());
  // One folder id is passed as a list of one; the empty list after it holds the languages.
  folderDocumentManager_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      depth, {folderId}, {},
      [onQueryFolders = std::move(onQueryFolders)](const FolderInfos& folders, const auto&, const Error& error) {
        onQueryFolders(folders, error);
      });
}

void KemLumoLibraryServerOnManagers::queryDocuments(const std::string& folderId, OnQueryDocuments onQueryDocuments) {
  if (!folderDocumentManager_) return onQueryDocuments({}, noManager());
  folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {folderId}, {},
      [onQueryDocuments = std::move(onQueryDocuments)](const FolderDocuments& documents, const auto&,
                                                       const Error& error) { onQueryDocuments(documents, error); });
}
