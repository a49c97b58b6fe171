#pragma once
// ZuTestLokari: a composition root that holds only the managers a test gives
// it, and builds nothing.
//
//   ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library, recordManager));
//
// For tests only.

#include <memory>

#include "app/ZuLokari.h"

class ZuTestLokari : public ZuLokari {
 public:
  // Either may be none.
  explicit ZuTestLokari(std::shared_ptr<MapLibraryManager> library,
                        std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager = nullptr) {
    library_ = std::move(library);
    folderDocumentObjectManager_ = std::move(folderDocumentObjectManager);
  }
  void setFileManager(std::shared_ptr<ZuFileManager> fileManager) { fileManager_ = std::move(fileManager); }
  void setPayNLManager(std::shared_ptr<ZuPayNLManager> payNLManager) { payNLManager_ = std::move(payNLManager); }
  void setThreadManager(std::shared_ptr<ZuThreadManager> threadManager) { threadManager_ = std::move(threadManager); }
  bool checkForUpdates() const override { return false; }
  void refresh() override {}
  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>&) override {}
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>&) override {}
  std::shared_ptr<ZuNotificationManager> getNotificationManager() override { return nullptr; }

 private:
  void buildFirstStage() override {}
};
