#pragma once
// KemLumoLibraryServerOnManagers: the workforce data layer's server through
// the app's record manager and folder store, which the root hands out.
//
//   auto server = std::make_shared<KemLumoLibraryServerOnManagers>(
//       root->getFolderDocumentManager(), root->getFolderDocumentObjectManager());
//
// Without a manager a call fails at once with "InvalidLibraryState".

#include <memory>

#include "editions/workforce/KemLumoLibraryServer.h"

class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;

class KemLumoLibraryServerOnManagers : public KemLumoLibraryServer {
 public:
  KemLumoLibraryServerOnManagers(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                                 std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager);

  void readRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode, const Values& properties,
                  OnRead onRead) override;
  void writeRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode, const Values& values,
                   OnWrite onWrite) override;
  void queryFolders(const std::string& folderId, std::int64_t depth, OnQueryFolders onQueryFolders) override;
  void queryDocuments(const std::string& folderId, OnQueryDocuments onQueryDocuments) override;

  const std::shared_ptr<ZuFolderDocumentManager>& folderDocumentManager() const { return folderDocumentManager_; }
  const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }

 private:
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
};
